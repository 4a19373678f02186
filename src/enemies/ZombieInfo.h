#pragma once

#include "enemies/MobInfoBase.h"
#include "enemies/ZombieType.h"

#include <cstdint>

namespace engine {
class JsonReader;
}

namespace bulwark {

/// The data asset of an ordinary zombie type ("Zombies/" in the resources, one file per type).
struct ZombieInfo : MobInfoBase {
    ZombieType zombieType = ZombieType::WEAKEST;
    /// The range [min, max) of visual models this type may wear (indices into the zombie's models).
    std::int32_t minZombieModelIntervalIndex = 0;
    std::int32_t maxZombieModelIntervalIndex = 1;
    /// Drives the animation parameter "IsRunning".
    bool isRunning = false;

    /// Reads one record; the model range must be non-empty and start at 0 or above.
    [[nodiscard]] static ZombieInfo FromJson(engine::JsonReader& reader);
};

} // namespace bulwark
