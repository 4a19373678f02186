#pragma once

#include "engine/scene/Component.h"

namespace bulwark {

/// Free dragging of the view. A registry entry for now; the subsystem that owns it builds the rest.
class UnconstraintedDragManager final : public engine::Component {
};

} // namespace bulwark
