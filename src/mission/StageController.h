#pragma once

#include "engine/scene/Component.h"

namespace bulwark {

/// Stage data and the mapping of waves to stages. A registry entry for now; the subsystem that owns it builds the rest.
class StageController final : public engine::Component {
public:
    /// Looks up and keeps the stage map's UI elements.
    void CacheUIElements();
};

} // namespace bulwark
