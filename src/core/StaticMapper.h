#pragma once

#include "engine/scene/Component.h"

namespace bulwark {

/// An empty generic component that marks an object in the scene; it has no behaviour.
template <typename T>
class StaticMapper : public engine::Component {};

} // namespace bulwark
