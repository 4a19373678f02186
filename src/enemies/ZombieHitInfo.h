#pragma once

#include "enemies/ZombieEnums.h"

#include "engine/math/Math.h"

#include <cstdint>

namespace bulwark {

class TraceWriter;

/// One hit on an enemy (Zombie::ZombieHitInfo): passed by value, and the payload of "ZOMBIE_HIT".
struct ZombieHitInfo {
    ZombieHitInfo() = default;
    ZombieHitInfo(std::int32_t damageIn, BodyPart bodyPartIn, const engine::Vec3& hitPointIn, bool isCharIn)
        : damage(damageIn), bodyPart(bodyPartIn), hitPoint(hitPointIn), isChar(isCharIn) {}

    /// Raw damage on the way in; the damage dealt after all reductions on the way out.
    std::int32_t damage = 0;
    /// The part of the collider that was hit; the enemy leaves it unchanged.
    BodyPart bodyPart = BodyPart::UPPER_BODY;
    /// World point of the hit.
    engine::Vec3 hitPoint{0.0f};
    /// True for the player's weapon, false for turrets and their projectiles.
    bool isChar = false;
};

/// Trace form: {"damage":..,"bodyPart":..,"hitPoint":[x,y,z],"isChar":..}.
void WriteTraceValue(TraceWriter& writer, const ZombieHitInfo& hitInfo);

} // namespace bulwark
