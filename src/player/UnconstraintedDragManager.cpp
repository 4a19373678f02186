/*
 * Turns the first touch of the list into a look difference per frame. An empty list ends the drag;
 * a new drag or a change of finger sets only the reference point, so rotation starts from 0.
 */
#include "player/UnconstraintedDragManager.h"

#include "engine/input/Input.h"

namespace bulwark {

void UnconstraintedDragManager::OnFrame() {
    const auto touches = engine::Input::Touches();
    if (touches.empty()) {
        m_CameraRotating = false;
        m_LastTouchId = -1;
        m_MoveDifference = engine::Vec2(0.0f);
        return;
    }
    const engine::Touch& touch = touches.front();
    const engine::Vec2 position = touch.position;
    if (!m_CameraRotating) {
        m_InitialMousePosition = position;
        m_LastTouchId = touch.fingerId;
        m_MoveDifference = engine::Vec2(0.0f);
        m_CameraRotating = true;
    } else if (touch.fingerId == m_LastTouchId) {
        // Measured from the previous frame: x 200, then 215, gives 15, and the reference moves to
        // 215.
        m_MoveDifference = position - m_InitialMousePosition;
        m_InitialMousePosition = position;
    } else {
        m_InitialMousePosition = position;
        m_MoveDifference = engine::Vec2(0.0f);
        m_LastTouchId = touch.fingerId;
    }
    m_LastTouchPosition = position;
}

} // namespace bulwark
