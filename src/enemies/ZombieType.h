#pragma once

#include "engine/resources/EnumNames.h"

#include <cstdint>

namespace bulwark {

/// The zombie types, by the values the data and the save know them by. The spawn manager keeps one
/// type record per value, at the index of the value.
enum class ZombieType : std::int32_t {
    WEAKEST = 0,
    WEAK = 1,
    WEAK_RUNNING = 2,
    MODERATE_HELMET = 3,
    MODERATE_ARMOR = 4,
    HARD_ARMOR = 5,
    HARD_ARMOR_RUNNING = 6,
    HELICOPTER_RUNNING = 7,
    SNIPER_WANDERING = 8,
    BOSS = 9,
};

/// Ordinary zombie types (WEAKEST .. SNIPER_WANDERING): the records the spawn manager holds.
inline constexpr int ORDINARY_ZOMBIE_TYPE_COUNT = 9;

} // namespace bulwark

template <>
struct engine::EnumNames<bulwark::ZombieType> {
    static constexpr engine::EnumEntry<bulwark::ZombieType> Entries[] = {
        {"WEAKEST", bulwark::ZombieType::WEAKEST},
        {"WEAK", bulwark::ZombieType::WEAK},
        {"WEAK_RUNNING", bulwark::ZombieType::WEAK_RUNNING},
        {"MODERATE_HELMET", bulwark::ZombieType::MODERATE_HELMET},
        {"MODERATE_ARMOR", bulwark::ZombieType::MODERATE_ARMOR},
        {"HARD_ARMOR", bulwark::ZombieType::HARD_ARMOR},
        {"HARD_ARMOR_RUNNING", bulwark::ZombieType::HARD_ARMOR_RUNNING},
        {"HELICOPTER_RUNNING", bulwark::ZombieType::HELICOPTER_RUNNING},
        {"SNIPER_WANDERING", bulwark::ZombieType::SNIPER_WANDERING},
        {"BOSS", bulwark::ZombieType::BOSS},
    };
};
