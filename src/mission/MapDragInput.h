#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Handle.h"

#include <glm/vec2.hpp>

#include <optional>

namespace engine {
class Camera;
}

namespace bulwark {

/// The map's drag input for `MapCameraMovement`: while the first finger (or the mouse's left
/// button) drags on the map, each frame gives how far the camera must move (world x and z) for
/// the ground under the finger to follow it. A drag that begins on the interface (a stage
/// indicator, the menu) does not pan.
class MapDragInput {
public:
    /// Height of the ground plane the finger holds on to (world y).
    static constexpr float GROUND_HEIGHT = 0.0f;

    explicit MapDragInput(engine::Camera& camera);

    /// This frame's camera movement in world units: x along world x, y along world z.
    [[nodiscard]] glm::vec2 operator()();

private:
    /// Where the ray through a screen point meets the ground; none for a ray that never does.
    [[nodiscard]] std::optional<engine::Vec3> GroundPoint(const engine::Camera& camera,
                                                          engine::Vec2 screenPoint) const;

    engine::Handle<engine::Camera> m_Camera;
    bool m_Dragging = false;
    engine::Vec2 m_LastPoint{0.0f};
};

} // namespace bulwark
