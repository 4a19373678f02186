/*
 * Turns the layer numbers of LayerIDs into bit masks at compile time, so that several layers can
 * be joined with | into one value. The numbers come from LAYER_TABLE, so a change there carries
 * through to the masks and to the combined bullet mask.
 */
#pragma once

#include "core/LayerIDs.h"

#include <cstdint>

namespace bulwark {

/// The single-bit mask of a layer number (0..31).
[[nodiscard]] constexpr std::uint32_t LayerMask(int layer) noexcept { return std::uint32_t{1} << layer; }

/// Single-bit masks of the named layers, and what a bullet can strike.
class Layers {
public:

    // Same name as in LayerIDs but a different value: there it is the number 8, here 1 << 8 = 256.
    // A name absent from the table would give -1, and shifting by that is no constant expression,
    // so the build stops.
    static constexpr std::uint32_t ZOMBIE_CHARACTER_LAYER = LayerMask(LayerIDs::ZOMBIE_CHARACTER_LAYER);
    static constexpr std::uint32_t ZOMBIE_LAYER = LayerMask(LayerIDs::ZOMBIE_LAYER);
    static constexpr std::uint32_t DIRT_LAYER = LayerMask(LayerIDs::DIRT_LAYER);
    static constexpr std::uint32_t WOOD_LAYER = LayerMask(LayerIDs::WOOD_LAYER);
    static constexpr std::uint32_t METAL_LAYER = LayerMask(LayerIDs::METAL_LAYER);
    static constexpr std::uint32_t CONCRETE_LAYER = LayerMask(LayerIDs::CONCRETE_LAYER);
    static constexpr std::uint32_t ROAD_LAYER = LayerMask(LayerIDs::ROAD_LAYER);
    static constexpr std::uint32_t CONCRETE_OBSTACLE_LAYER = LayerMask(LayerIDs::CONCRETE_OBSTACLE_LAYER);
    static constexpr std::uint32_t METAL_OBSTACLE_LAYER = LayerMask(LayerIDs::METAL_OBSTACLE_LAYER);
    static constexpr std::uint32_t WOOD_OBSTACLE_LAYER = LayerMask(LayerIDs::WOOD_OBSTACLE_LAYER);
    static constexpr std::uint32_t BOSS_LAYER = LayerMask(LayerIDs::BOSS_LAYER);
    // Left out of BULLET_COLLISION_LAYER, so a query with that mask passes over the slot
    // colliders.
    static constexpr std::uint32_t TURRET_SLOT_LAYER = LayerMask(LayerIDs::TURRET_SLOT_LAYER);

    /// Every layer above but "ZombieCharacter".
    static constexpr std::uint32_t BULLET_COLLISION_LAYER = ZOMBIE_LAYER | DIRT_LAYER | WOOD_LAYER | METAL_LAYER |
                                                            CONCRETE_LAYER | ROAD_LAYER | CONCRETE_OBSTACLE_LAYER |
                                                            METAL_OBSTACLE_LAYER | WOOD_OBSTACLE_LAYER | BOSS_LAYER;
};

} // namespace bulwark
