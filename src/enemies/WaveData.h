#pragma once

#include "engine/resources/EnumNames.h"

#include <cstdint>
#include <memory>
#include <vector>

#if __has_include("enemies/ZombieType.h")
#include "enemies/ZombieType.h"
#else
namespace bulwark {
/// The zombie types, by the values the data and the save know them by.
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
#endif

namespace bulwark {

class GameMode;

/// The four directions zombies walk in from; target points are grouped in this order.
enum class SpawnDirection : std::int32_t {
    EAST = 0,
    SOUTH = 1,
    WEST = 2,
    NORTH = 3,
};

/// One wave (SpawnManager.WaveData): what comes, from where, and the rules that run it.
/// Held by the stage data; the spawn manager fills the wave from it.
struct WaveData {
    /// One entry per zombie of the wave, in spawn order; its length is the wave's zombie count.
    std::vector<ZombieType> waveZombieType;
    /// Directions from which no zombie of this wave comes (never all four).
    std::vector<SpawnDirection> blockedSpawnDirections;
    /// The game mode asset that runs the wave; shared by every wave that names it.
    std::shared_ptr<GameMode> gameMode;
};

} // namespace bulwark

template <>
struct engine::EnumNames<bulwark::SpawnDirection> {
    static constexpr engine::EnumEntry<bulwark::SpawnDirection> Entries[] = {
        {"EAST", bulwark::SpawnDirection::EAST},
        {"SOUTH", bulwark::SpawnDirection::SOUTH},
        {"WEST", bulwark::SpawnDirection::WEST},
        {"NORTH", bulwark::SpawnDirection::NORTH},
    };
};
