#pragma once

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "engine/resources/EnumNames.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class JsonReader;
}

namespace bulwark {

/// The meshes an enemy wears on its skeleton: a data file of `Resources/Models/` ("Zombies/Zombie00",
/// "Bosses/Brute"). Sizes and positions are for a skeleton of scale 1; the builder scales them.
struct EnemyModel {
    /// Box: `size` is the full extent; Sphere: radius `size.x`; Capsule: radius `size.x`, height
    /// `size.y` (at least the diameter); Cylinder: radius `size.x`, height `size.y`.
    enum class Shape { Box, Sphere, Capsule, Cylinder };

    struct Part {
        std::string name;
        /// The bone it hangs on, as a path below the enemy's root ("Hips/Spine/Neck/Head").
        std::string bone;
        Shape shape = Shape::Box;
        engine::Vec3 size{0.0f};
        engine::Vec3 position{0.0f};
        /// Euler angles, degrees.
        engine::Vec3 rotation{0.0f};
        engine::Vec4 color{1.0f};
        engine::Vec3 emissive{0.0f};
    };

    /// The size of the skeleton the model is made for: 1 for every zombie (they share one skeleton),
    /// larger for a boss [Limit: > 0].
    float scale = 1.0f;
    /// In drawing order; at least one.
    std::vector<Part> parts;

    /// The mesh of a part of `shape` and `size`, shared by every part that asks for the same: one
    /// per shape, size and detail. Round shapes have `roundSegments` around [Limit: >= 4]; spheres
    /// a little more, since their outline shows from every side.
    [[nodiscard]] static std::shared_ptr<const engine::Mesh> ShapeMesh(Shape shape, const engine::Vec3& size,
                                                                       int roundSegments);

    static EnemyModel FromJson(engine::JsonReader& reader);
};

} // namespace bulwark

template <>
struct engine::EnumNames<bulwark::EnemyModel::Shape> {
    using E = bulwark::EnemyModel::Shape;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"Box", E::Box}, {"Sphere", E::Sphere}, {"Capsule", E::Capsule}, {"Cylinder", E::Cylinder}};
};
