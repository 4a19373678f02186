#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace bulwark {

/// The drag input of the stage-map screen: the same drag steps as the input manager, on the first
/// touch of the list whatever lies under it, without a joystick. Registered in the manager registry.
class UnconstraintedDragManager final : public engine::Component {
public:
    [[nodiscard]] float HorizontalRotationInput() const { return m_CameraRotating ? m_MoveDifference.x : 0.0f; }
    [[nodiscard]] float VerticalRotationInput() const { return m_CameraRotating ? m_MoveDifference.y : 0.0f; }
    [[nodiscard]] bool IsCameraRotating() const noexcept { return m_CameraRotating; }

protected:
    void OnFrame() override;

private:
    int m_LastTouchId = -1;
    engine::Vec2 m_LastTouchPosition{0.0f};
    bool m_CameraRotating = false;
    engine::Vec2 m_InitialMousePosition{0.0f};
    engine::Vec2 m_MoveDifference{0.0f};
};

} // namespace bulwark
