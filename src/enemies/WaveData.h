#pragma once

#include "enemies/ZombieType.h"

#include "engine/resources/EnumNames.h"

#include <cstdint>
#include <memory>
#include <vector>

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
