/*
 * Numbers the effect kinds and gives each a text name. The number is used as an array index by the
 * effect players and the library, and the name becomes part of the path of the impact's data file.
 * The enum, the name table and the data files therefore have to change together.
 */
#pragma once

#include "engine/resources/EnumNames.h"

#include <cstdint>

namespace bulwark {

/// The kinds of impact and presentation effect. The value is the effect's index inside every
/// multi-effect player (hit effects, cartridges).
enum class ParticleSystem : std::int32_t {
    // Values run from 0 without gaps, because loops from 0 to PARTICLE_SYSTEM_COUNT cast each
    // index back to a kind.
    SOFT_BODY = 0,
    DIRT_IMPACT = 1,
    WOOD_IMPACT = 2,
    METAL_IMPACT = 3,
    EXPLOSION = 4,
    CONSTRUCTION = 5,
    AUTOMATIC_GUN_V1_IMPACT = 6,
    AUTOMATIC_GUN_V2_IMPACT = 7,
    TANK_CANNON_V1_IMPACT = 8,
    TANK_CANNON_V2_IMPACT = 9,
    GAUSS_V1_IMPACT = 10,
    BLUE_SMALL_PLASMA_V1_IMPACT = 11,
    BLUE_BIG_PLASMA_V1_IMPACT = 12,
    RED_MIDDLE_PLASMA_V1_IMPACT = 13,
    VIOLET_BIG_PLASMA_V1_IMPACT = 14,
    EPC_V1_IMPACT = 15,
    CONCRETE_IMPACT = 16,
    // Holds an index like the others but has no data file: the library leaves its list empty and
    // HitEffectsManager returns without playing it.
    NO_IMPACT = 17,
    DUST_EXPLOSION = 18,
    BLOOD_SCATTER = 19,
    SMALL_DUST_EXPLOSION = 20,
    // Has to stay one above the highest kind, here 20 + 1, since arrays are sized by it and range
    // checks reject it.
    COUNT = 21,
};

/// Number of effect kinds (the length of every multi-effect player's effect list).
inline constexpr int PARTICLE_SYSTEM_COUNT = static_cast<int>(ParticleSystem::COUNT);

} // namespace bulwark

// METAL_IMPACT, for example, is looked up here to load "Impacts/METAL_IMPACT.json", so renaming an
// entry means renaming its file too.
template <>
struct engine::EnumNames<bulwark::ParticleSystem> {
    using E = bulwark::ParticleSystem;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"SOFT_BODY", E::SOFT_BODY},
        {"DIRT_IMPACT", E::DIRT_IMPACT},
        {"WOOD_IMPACT", E::WOOD_IMPACT},
        {"METAL_IMPACT", E::METAL_IMPACT},
        {"EXPLOSION", E::EXPLOSION},
        {"CONSTRUCTION", E::CONSTRUCTION},
        {"AUTOMATIC_GUN_V1_IMPACT", E::AUTOMATIC_GUN_V1_IMPACT},
        {"AUTOMATIC_GUN_V2_IMPACT", E::AUTOMATIC_GUN_V2_IMPACT},
        {"TANK_CANNON_V1_IMPACT", E::TANK_CANNON_V1_IMPACT},
        {"TANK_CANNON_V2_IMPACT", E::TANK_CANNON_V2_IMPACT},
        {"GAUSS_V1_IMPACT", E::GAUSS_V1_IMPACT},
        {"BLUE_SMALL_PLASMA_V1_IMPACT", E::BLUE_SMALL_PLASMA_V1_IMPACT},
        {"BLUE_BIG_PLASMA_V1_IMPACT", E::BLUE_BIG_PLASMA_V1_IMPACT},
        {"RED_MIDDLE_PLASMA_V1_IMPACT", E::RED_MIDDLE_PLASMA_V1_IMPACT},
        {"VIOLET_BIG_PLASMA_V1_IMPACT", E::VIOLET_BIG_PLASMA_V1_IMPACT},
        {"EPC_V1_IMPACT", E::EPC_V1_IMPACT},
        {"CONCRETE_IMPACT", E::CONCRETE_IMPACT},
        {"NO_IMPACT", E::NO_IMPACT},
        {"DUST_EXPLOSION", E::DUST_EXPLOSION},
        {"BLOOD_SCATTER", E::BLOOD_SCATTER},
        {"SMALL_DUST_EXPLOSION", E::SMALL_DUST_EXPLOSION},
        {"COUNT", E::COUNT}};
};
