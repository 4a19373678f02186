/*
 * Defines the turret enums with fixed numeric values, and the name tables that let data files
 * spell them as text. Values double as indices and COUNT, one past the last, gives the number of
 * real values, so they must stay consecutive from 0. Each table lists COUNT as well, which is why
 * TurretInfo::FromJson has to reject it by hand. A new enumerator needs its value, a raised COUNT
 * and its table entry.
 */
#pragma once

#include "engine/resources/EnumNames.h"

#include <cstdint>

namespace bulwark {

/// Turret family; groups the catalogue's levels for the per-type statistics.
enum class TurretType : std::int32_t { AUTOMATIC_GUN = 0, AUTOMATIC_CANNON = 1, PROPELLED_GUN = 2, ROCKET = 3, COUNT = 4 };

// LinkUpgrades accepts an upgrade only when its level value is exactly one higher, as from TWO (1)
// to THREE (2), so the numbers must follow the order of the levels.
enum class TurretLevel : std::int32_t { ONE = 0, TWO = 1, THREE = 2, FOUR = 3, FIVE = 4, COUNT = 5 };

/// How a turret fires; on a slot also the index of the turret object it uses.
enum class FireType : std::int32_t { CONTINUOUS = 0, DISCRETE = 1, COMPOUND = 2, COUNT = 3 };

/// Kinds of pooled particle bolts; the pool keeps one list per kind.
enum class ProjectileParticleType : std::int32_t {
    SMALL_AUTOMATIC_GUN_V1 = 0,
    BIG_AUTOMATIC_GUN_V1 = 1,
    TANK_CANNON_V1 = 2,
    TANK_CANNON_V2 = 3,
    GAUSS_V1 = 4,
    BLUE_SMALL_PLASMA_V1 = 5,
    BLUE_BIG_PLASMA_V1 = 6,
    RED_MIDDLE_PLASMA_V1 = 7,
    VIOLET_BIG_PLASMA_V1 = 8,
    EPC_V1 = 9,
    // Stays one past the last kind: ten kinds numbered 0 to 9 give 10.
    COUNT = 10
};

// Sizes the per-type maxima in TurretCatalogue and bounds the index check in MaximumTypeDatas,
// where COUNT itself falls outside.
inline constexpr int TURRET_TYPE_COUNT = static_cast<int>(TurretType::COUNT);
inline constexpr int FIRE_TYPE_COUNT = static_cast<int>(FireType::COUNT);
inline constexpr int PROJECTILE_PARTICLE_TYPE_COUNT = static_cast<int>(ProjectileParticleType::COUNT);

} // namespace bulwark

// Specialises a template of the engine namespace, so it stands outside bulwark; it must be visible
// before the first use that needs the names of TurretType.
template <>
struct engine::EnumNames<bulwark::TurretType> {
    using E = bulwark::TurretType;
    static constexpr engine::EnumEntry<E> Entries[] = {{"AUTOMATIC_GUN", E::AUTOMATIC_GUN},
                                                        {"AUTOMATIC_CANNON", E::AUTOMATIC_CANNON},
                                                        {"PROPELLED_GUN", E::PROPELLED_GUN},
                                                        {"ROCKET", E::ROCKET},
                                                        {"COUNT", E::COUNT}};
};
template <>
struct engine::EnumNames<bulwark::TurretLevel> {
    using E = bulwark::TurretLevel;
    static constexpr engine::EnumEntry<E> Entries[] = {{"ONE", E::ONE},   {"TWO", E::TWO},   {"THREE", E::THREE},
                                                        {"FOUR", E::FOUR}, {"FIVE", E::FIVE}, {"COUNT", E::COUNT}};
};
template <>
struct engine::EnumNames<bulwark::FireType> {
    using E = bulwark::FireType;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"CONTINUOUS", E::CONTINUOUS}, {"DISCRETE", E::DISCRETE}, {"COMPOUND", E::COMPOUND}, {"COUNT", E::COUNT}};
};
template <>
struct engine::EnumNames<bulwark::ProjectileParticleType> {
    using E = bulwark::ProjectileParticleType;
    static constexpr engine::EnumEntry<E> Entries[] = {{"SMALL_AUTOMATIC_GUN_V1", E::SMALL_AUTOMATIC_GUN_V1},
                                                        {"BIG_AUTOMATIC_GUN_V1", E::BIG_AUTOMATIC_GUN_V1},
                                                        {"TANK_CANNON_V1", E::TANK_CANNON_V1},
                                                        {"TANK_CANNON_V2", E::TANK_CANNON_V2},
                                                        {"GAUSS_V1", E::GAUSS_V1},
                                                        {"BLUE_SMALL_PLASMA_V1", E::BLUE_SMALL_PLASMA_V1},
                                                        {"BLUE_BIG_PLASMA_V1", E::BLUE_BIG_PLASMA_V1},
                                                        {"RED_MIDDLE_PLASMA_V1", E::RED_MIDDLE_PLASMA_V1},
                                                        {"VIOLET_BIG_PLASMA_V1", E::VIOLET_BIG_PLASMA_V1},
                                                        {"EPC_V1", E::EPC_V1},
                                                        {"COUNT", E::COUNT}};
};
