#pragma once

#include "engine/physics/LayerMask.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace bulwark {

/// The layer numbers of the named physics layers: the scene set-up's choice, fixed in this table.
inline constexpr std::array<std::pair<std::string_view, int>, 12> LAYER_TABLE = {{
    {"ZombieCharacter", 8},
    {"Zombie", 9},
    {"Dirt", 10},
    {"Wood", 11},
    {"Metal", 12},
    {"Concrete", 13},
    {"Road", 14},
    {"ConcreteObstacle", 15},
    {"MetalObstacle", 16},
    {"WoodObstacle", 17},
    {"BossCharacter", 18},
    {"TurretSlot", 20},
}};

/// The layer named `name`, or -1 when no layer has that name.
[[nodiscard]] constexpr int NameToLayer(std::string_view name) noexcept {
    for (const auto& [layerName, layer] : LAYER_TABLE) {
        if (layerName == name) {
            return layer;
        }
    }
    return -1;
}

/// Gives the engine the names of the game's layers, so masks can be made from names. Called once at
/// start-up, before any scene is built.
inline void RegisterLayerNames() {
    for (const auto& [name, layer] : LAYER_TABLE) {
        static_cast<void>(engine::LayerMask::SetLayerName(layer, std::string(name)));
    }
}

/// The layer number of each named layer; code uses the names.
class LayerIDs {
public:
    static constexpr int ZOMBIE_CHARACTER_LAYER = NameToLayer("ZombieCharacter");
    static constexpr int ZOMBIE_LAYER = NameToLayer("Zombie");
    static constexpr int DIRT_LAYER = NameToLayer("Dirt");
    static constexpr int WOOD_LAYER = NameToLayer("Wood");
    static constexpr int METAL_LAYER = NameToLayer("Metal");
    static constexpr int CONCRETE_LAYER = NameToLayer("Concrete");
    static constexpr int ROAD_LAYER = NameToLayer("Road");
    static constexpr int CONCRETE_OBSTACLE_LAYER = NameToLayer("ConcreteObstacle");
    static constexpr int METAL_OBSTACLE_LAYER = NameToLayer("MetalObstacle");
    static constexpr int WOOD_OBSTACLE_LAYER = NameToLayer("WoodObstacle");
    static constexpr int BOSS_LAYER = NameToLayer("BossCharacter");
    /// The tappable colliders of the turret slots (drops and taps find slots on it).
    static constexpr int TURRET_SLOT_LAYER = NameToLayer("TurretSlot");
    /// The arms and the gun: only the weapon camera draws it. A render layer, not a physics one,
    /// so it has no name in the table.
    static constexpr int GUN_LAYER = 19;
    /// The armory's turning weapon model: only the preview camera draws it. A render layer.
    static constexpr int WEAPON_PREVIEW_LAYER = 21;
};

} // namespace bulwark
