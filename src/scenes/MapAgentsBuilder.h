#pragma once

#include "engine/resources/EnumNames.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
class JsonReader;
class SceneObject;
} // namespace engine

namespace bulwark {

/// The figures that walk the stage map ("Layouts/MapAgents.json" under the asset root). They walk
/// the battlefield ground, which the map camera looks at; way points are relative to the
/// battlefield's root.
struct MapAgentsLayout {
    enum class Kind { Walker, Tank };

    struct Figure {
        std::string name;
        Kind kind = Kind::Walker;
        /// A walker's model below `Resources/Models/` ("Zombies/Zombie03", "Bosses/Brute").
        std::string model;
        /// Size on the map: the figures stand larger than life so that the map camera, high above,
        /// shows them [Limit: > 0].
        float scale = 1.0f;
        /// Walking speed, world units per second [Limit: > 0].
        float speed = 1.0f;
        /// The patrol path, at least two points.
        std::vector<glm::vec3> wayPoints;
        static Figure FromJson(const engine::JsonReader& reader);
    };

    std::vector<Figure> figures;

    static MapAgentsLayout FromJson(const engine::JsonReader& reader);
    /// The game's layout file, read once (throws a ResourceError on bad data).
    [[nodiscard]] static const MapAgentsLayout& Get();
    static constexpr const char* FILE_NAME = "MapAgents.json";
};

/// Name of the object that holds the figures and their MapAgentController.
inline constexpr const char* MAP_AGENTS_OBJECT = "MapAgents";

/// Builds the figures of `layout` under `battlefield`, each at its first way point with its
/// navigation agent, model and wandering component (BossZombieMapAgent for walkers, TankMapAgent for
/// the tank with its engine sound), and the MapAgentController that switches them. Returns the holder.
engine::SceneObject& BuildMapAgents(engine::SceneObject& battlefield, const MapAgentsLayout& layout);
/// The same with the game's layout file.
engine::SceneObject& BuildMapAgents(engine::SceneObject& battlefield);

} // namespace bulwark

template <>
struct engine::EnumNames<bulwark::MapAgentsLayout::Kind> {
    using E = bulwark::MapAgentsLayout::Kind;
    static constexpr engine::EnumEntry<E> Entries[] = {{"Walker", E::Walker}, {"Tank", E::Tank}};
};
