#pragma once

#include "engine/scene/Component.h"

namespace bulwark {

/// Impact effects of shots. A registry entry for now; the subsystem that owns it builds the rest.
class HitEffectsManager final : public engine::Component {
};

} // namespace bulwark
