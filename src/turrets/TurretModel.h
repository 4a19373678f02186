#pragma once

#include "turrets/TurretPalette.h"

#include "enemies/EnemyModel.h"

#include "engine/math/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class JsonReader;
class SceneObject;
} // namespace engine

namespace bulwark {

/// A static model of the turrets' world: a data file of `Resources/Models/Turrets/` (turrets and
/// platforms, "Turrets/AutomaticGun") or `Resources/Models/Projectiles/` ("Projectiles/Missile").
/// Parts are simple shapes coloured by a palette slot or by a colour of their own; a turret faces +Z
/// with its muzzle at the front, origin on the ground (a platform's top face carries the turret).
struct TurretModel {
    /// The shapes of the enemy models, sized the same way.
    using Shape = EnemyModel::Shape;

    struct Part {
        /// Unique within the model; the part's scene object is named so ("Barrels").
        std::string name;
        /// Index of an earlier part it hangs on (its position and rotation are then that part's
        /// local ones: a rotor's barrels spin with it), or none for the model's root.
        std::optional<std::size_t> parent;
        Shape shape = Shape::Box;
        engine::Vec3 size{0.0f};
        engine::Vec3 position{0.0f};
        /// Euler angles, degrees.
        engine::Vec3 rotation{0.0f};
        /// The palette slot, or none for a part with its own `color` and `emissive`.
        std::optional<TurretPalette::Slot> slot;
        engine::Vec4 color{1.0f};
        engine::Vec3 emissive{0.0f};
    };

    /// The child of a styled object that holds the parts.
    static constexpr std::string_view MODEL_OBJECT = "Model";

    /// In drawing order; at least one.
    std::vector<Part> parts;

    /// Reads every model and palette of `Models/Turrets/` and `Models/Projectiles/` now (at
    /// start-up, so bad data stops the start with a `ResourceError` naming file and field).
    static void Load();
    /// The model `name` below `Resources/Models/` ("Turrets/RocketPod"), read on first use; a
    /// `ResourceError` naming the file when it is missing or bad.
    [[nodiscard]] static const TurretModel& Find(std::string_view name);

    /// Styles `root`: its child MODEL_OBJECT (made on first use, on the root's layer) gets the parts
    /// in `palette`'s colours in place of the ones it had (they are hidden now, destroyed at the end
    /// of the frame). Call again to restyle the object for another model or level.
    void Build(engine::SceneObject& root, const TurretPalette& palette) const;

    static TurretModel FromJson(engine::JsonReader& reader);
};

} // namespace bulwark
