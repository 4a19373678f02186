#pragma once

#include "progression/Prize.h"

#include <vector>

namespace bulwark {

/// A bundle: each child prize is paid and shown in its own prize slot, in order.
class CompositePrize final : public Prize {
public:
    /// Claims every child in array order at the same points.
    void Claim(const PrizeClaimPoints& at) override;
    /// Child k fills slot k; the slots past the children are hidden. A composite inside a
    /// composite has no look of its own (its slot stays as the base leaves it).
    void UpdateGraphic(IPrizeDisplay& display) const override;

    std::vector<std::shared_ptr<Prize>> prizes;

protected:
    void ReadFields(const engine::JsonReader& reader) override;
};

} // namespace bulwark
