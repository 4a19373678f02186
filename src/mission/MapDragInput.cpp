/*
 * Turns finger movement on the screen into camera movement over the ground. Each call casts rays
 * through the previous and the current finger position, meets them with the ground plane and
 * returns the difference. The previous position is kept between calls, so the object should be
 * called once per frame.
 */
#include "mission/MapDragInput.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"

#include <cmath>

namespace bulwark {

namespace {

/// Rays flatter than this never reach the ground within sight.
constexpr float MIN_DOWNWARD_SLOPE = 1e-4f;

} // namespace

MapDragInput::MapDragInput(engine::Camera& camera) : m_Camera(camera) {}

std::optional<engine::Vec3> MapDragInput::GroundPoint(const engine::Camera& camera,
                                                      engine::Vec2 screenPoint) const {
    const engine::Ray ray = camera.ScreenPointToRay(engine::Vec3(screenPoint, 0.0f));
    if (std::abs(ray.Direction.y) < MIN_DOWNWARD_SLOPE) {
        return std::nullopt;
    }
    // Solves the ray for the ground height: from y = 20 with a direction y of -0.5 the distance is
    // 40. A distance of 0 or less means the ground is not ahead of the ray.
    const float distance = (GROUND_HEIGHT - ray.Origin.y) / ray.Direction.y;
    if (distance <= 0.0f) {
        return std::nullopt;
    }
    return ray.GetPoint(distance);
}

glm::vec2 MapDragInput::operator()() {
    const engine::Touch* const touch = engine::Input::FindTouch(engine::Input::MOUSE_FINGER_ID);
    const engine::Camera* const camera = m_Camera.Get();
    if (touch == nullptr || camera == nullptr || touch->phase == engine::TouchPhase::Ended ||
        touch->phase == engine::TouchPhase::Canceled) {
        m_Dragging = false;
        return glm::vec2(0.0f);
    }
    if (touch->phase == engine::TouchPhase::Began) {
        // The interface is checked only as the touch begins, so a pan that started on the map
        // continues when the finger crosses a button.
        m_Dragging = !engine::Input::IsPointerOverUI(touch->fingerId);
        m_LastPoint = touch->position;
        return glm::vec2(0.0f);
    }
    if (!m_Dragging) {
        return glm::vec2(0.0f);
    }
    // Both points seen by this frame's camera: the ground that was under the finger moves to
    // where the finger is now.
    const std::optional<engine::Vec3> from = GroundPoint(*camera, m_LastPoint);
    const std::optional<engine::Vec3> to = GroundPoint(*camera, touch->position);
    // Updated even when a ray misses the ground, so the next frame does not make up for the lost
    // movement in one jump.
    m_LastPoint = touch->position;
    if (!from || !to) {
        return glm::vec2(0.0f);
    }
    // The camera moves against the finger: ground points x = 3 before and x = 5 now give -2.
    return glm::vec2(from->x - to->x, from->z - to->z);
}

} // namespace bulwark
