#pragma once

#include "enemies/MobInfoBase.h"

#include <concepts>
#include <cstdint>

namespace bulwark {

/// What the run-time record of every enemy holds: a copy of its type record and its remaining
/// health, with the record's shared fields as read-only properties. ZombieData and BossData add
/// the variants of their kind.
template <std::derived_from<MobInfoBase> Info> class MobData {
public:
    MobData() = default;
    /// Health at `maxHealth`.
    explicit MobData(const Info& info) : data(info), Health(info.maxHealth) {}

    /// The type record (a copy: it never changes).
    Info data;
    /// Remaining health; written by the enemy only.
    std::int32_t Health = 0;

    [[nodiscard]] std::int32_t MaxHealth() const noexcept { return data.maxHealth; }
    [[nodiscard]] std::int32_t MoveSpeed() const noexcept { return data.moveSpeed; }
    [[nodiscard]] std::int32_t KillReward() const noexcept { return data.killReward; }
    [[nodiscard]] std::int32_t Damage() const noexcept { return data.damage; }
    [[nodiscard]] std::int32_t HeadDefence() const noexcept { return data.headDefence; }
    [[nodiscard]] std::int32_t BodyDefence() const noexcept { return data.bodyDefence; }
    [[nodiscard]] std::int32_t LegDefence() const noexcept { return data.legDefence; }
    [[nodiscard]] bulwark::HealthBarColor HealthBarColor() const noexcept { return data.healthBarColor; }
    [[nodiscard]] float Height() const noexcept { return data.zombieHeight; }
};

} // namespace bulwark
