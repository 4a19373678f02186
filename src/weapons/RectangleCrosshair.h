#pragma once

#include "weapons/RifleCrosshair.h"

namespace bulwark {

/// Four corners: left (−s, −s), right (+s, −s), top (−s, +s), bottom (+s, +s).
class RectangleCrosshair final : public RifleCrosshair {
public:
    void AdjustParts(float multiplier) override;
};

} // namespace bulwark
