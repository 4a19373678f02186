#pragma once

#include "enemies/ZombieEnums.h"

#include <cstdint>

namespace engine {
class JsonReader;
}

namespace bulwark {

/// The designer record of an enemy type, shared by ordinary zombies and bosses. Read-only at run time.
struct MobInfoBase {
    /// Health at spawn; also the base of the head and arm pools. [Limit: > 0]
    std::int32_t maxHealth = 100;
    /// Navigation speed, world units per second; above 2 counts as fast for the walk. [Limit: >= 0]
    std::int32_t moveSpeed = 1;
    /// Money paid for the kill. [Limit: >= 0]
    std::int32_t killReward = 0;
    /// Damage to the base per blow, and when passing the border. [Limit: >= 0]
    std::int32_t damage = 1;
    /// Flat reductions of head, body and leg hits.
    std::int32_t headDefence = 0;
    std::int32_t bodyDefence = 0;
    std::int32_t legDefence = 0;
    /// Height of the health bar above the enemy's origin, world units.
    float zombieHeight = 2.0f;
    HealthBarColor healthBarColor = HealthBarColor::GREEN;

protected:
    /// Reads and checks the shared fields; errors name the file and the field.
    static void ReadBase(const engine::JsonReader& reader, MobInfoBase& info);
};

} // namespace bulwark
