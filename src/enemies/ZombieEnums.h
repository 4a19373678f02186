#pragma once

#include "enemies/ZombieType.h"

#include "engine/resources/EnumNames.h"

#include <cstdint>

namespace bulwark {

/// The part of an enemy a hit lands on. Also indexes AnimationCount::COUNTS.
enum class BodyPart : std::int32_t {
    HEAD = 0,
    LOWER_BODY = 1,
    UPPER_BODY = 2,
    LEFT_ARM = 3,
    RIGHT_ARM = 4,
    LEG = 5,
    COUNT = 6,
};

/// Walk variants: 0..3 are the slow walks, 4 and 5 the fast ones.
enum class WalkType : std::int32_t {
    WALKING1 = 0,
    WALKING2 = 1,
    WALKING3 = 2,
    WALKING4 = 3,
    WALKING5 = 4,
    WALKING6 = 5,
    COUNT = 6,
};

/// Attack variants; the two ATTACKINGLEFT values strike with the left arm.
enum class AttackType : std::int32_t {
    ATTACKING1 = 0,
    ATTACKING2 = 1,
    ATTACKING3 = 2,
    ATTACKING4 = 3,
    ATTACKINGLEFT5 = 4,
    ATTACKINGLEFT6 = 5,
    COUNT = 6,
};

enum class DieType : std::int32_t {
    DYING1 = 0,
    DYING2 = 1,
    DYING3 = 2,
    DYING4 = 3,
    COUNT = 4,
};

/// How a spawned zombie moves.
enum class AgentType : std::int32_t {
    /// Walk to the target point, then attack.
    DEFAULT = 0,
    /// Keep chasing a moving target.
    FOLLOW_TARGET = 1,
    /// Walk to a point, then report that the walk is over.
    WANDER = 2,
};

/// Colour class of an enemy's health bar.
enum class HealthBarColor : std::int32_t {
    GREEN = 0,
    YELLOW = 1,
    RED = 2,
    DARK = 3,
};

} // namespace bulwark

template <>
struct engine::EnumNames<bulwark::BodyPart> {
    using E = bulwark::BodyPart;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"HEAD", E::HEAD},       {"LOWER_BODY", E::LOWER_BODY}, {"UPPER_BODY", E::UPPER_BODY},
        {"LEFT_ARM", E::LEFT_ARM}, {"RIGHT_ARM", E::RIGHT_ARM}, {"LEG", E::LEG},
    };
};
template <>
struct engine::EnumNames<bulwark::AgentType> {
    using E = bulwark::AgentType;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"DEFAULT", E::DEFAULT}, {"FOLLOW_TARGET", E::FOLLOW_TARGET}, {"WANDER", E::WANDER}};
};
template <>
struct engine::EnumNames<bulwark::HealthBarColor> {
    using E = bulwark::HealthBarColor;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"GREEN", E::GREEN}, {"YELLOW", E::YELLOW}, {"RED", E::RED}, {"DARK", E::DARK}};
};
