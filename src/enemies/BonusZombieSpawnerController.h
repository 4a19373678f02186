#pragma once

#include "engine/scene/Component.h"

namespace bulwark {

/// The spawners of the bonus stages. A registry entry for now; the subsystem that owns it builds the rest.
class BonusZombieSpawnerController final : public engine::Component {
};

} // namespace bulwark
