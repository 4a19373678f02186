/*
 * Pans the map camera from a per-frame drag amount and lets it glide to a stop afterwards. Canvas
 * events keep track of the active canvas, and together with the mission and cinematic state this
 * decides whether a frame may move the camera. A drag sets full speed and stores its direction;
 * once it ends, a tween lowers the speed while the frames keep applying the stored direction.
 */
#include "mission/MapCameraMovement.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/UIEvents.h"
#include "mission/CinematicManager.h"
#include "mission/MapDragInput.h"
#include "mission/MissionManager.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace bulwark {

void MapCameraMovement::OnCreate() {
    if (!m_Subscriptions) {
        m_Subscriptions = {
            EventManager::Subscribe(UIEvents::UI_CANVAS_TRANSITION, this, &MapCameraMovement::OnCanvasShown),
            EventManager::Subscribe(UIEvents::UI_TRANSITION_TO_PREVIOUS, this, &MapCameraMovement::OnCanvasShown),
        };
    }
}

void MapCameraMovement::OnDestroy() {
    StopSlowDown();
    m_Subscriptions.Reset();
}

void MapCameraMovement::OnCanvasShown(std::string signature) { m_ActiveCanvas = std::move(signature); }

void MapCameraMovement::OnStart() {
    m_CurrentSpeed = 0.0f;
    // An input set beforehand is kept. Without a camera on this object the function stays empty,
    // which OnFrame reads as no drag.
    if (!dragInput) {
        if (engine::Camera* const camera = GetSceneObject().GetComponent<engine::Camera>()) {
            dragInput = MapDragInput(*camera);
        }
    }
    for (const glm::vec3& point : m_BoundaryPoints) {
        // Points can only widen the box: from the default 0 to 0, points at x = 5 and x = 20 give
        // 0 to 20.
        m_MinPosition.x = std::min(m_MinPosition.x, point.x);
        m_MinPosition.z = std::min(m_MinPosition.z, point.z);
        m_MaxPosition.x = std::max(m_MaxPosition.x, point.x);
        m_MaxPosition.z = std::max(m_MaxPosition.z, point.z);
    }
    if (!m_BoundaryPoints.empty()) {
        m_MinPosition.y = m_BoundaryPoints.front().y;
        m_MaxPosition.y = m_BoundaryPoints.front().y;
    }
}

bool MapCameraMovement::MayMove() const {
    const MissionManager* const mission = Managers::MissionManager.Get();
    const bool inGame = mission != nullptr && mission->InGame();
    return !inGame && !CinematicManager::IsCinematicActive && m_ActiveCanvas == MENU_CANVAS;
}

void MapCameraMovement::StopSlowDown() {
    // The tween writes m_CurrentSpeed through callbacks that capture this component, so it must
    // end before a new drag sets the speed and before the component is destroyed.
    if (stopTweener.IsActive()) {
        stopTweener.Kill();
    }
    m_Tweening = false;
}

void MapCameraMovement::OnFrame() {
    if (!MayMove()) {
        return;
    }
    const glm::vec2 drag = dragInput ? dragInput() : glm::vec2(0.0f);
    if (drag.x != 0.0f || drag.y != 0.0f) {
        StopSlowDown();
        m_LastHorizontalMoveAmount = drag.x;
        m_LastVerticalMoveAmount = drag.y;
        m_CurrentSpeed = m_MaxSpeed;
    } else if (!m_Tweening && m_CurrentSpeed == m_MaxSpeed && m_MaxSpeed > 0.0f) {
        m_Tweening = true;
        stopTweener = engine::Tween::ToFloat([this] { return m_CurrentSpeed; },
                                             [this](float speed) { m_CurrentSpeed = speed; }, 0.0f, m_StopDuration)
                          .SetTarget(*this)
                          .OnComplete([this] { m_Tweening = false; });
    }

    engine::Transform& camera = GetTransform();
    glm::vec3 position = camera.Position();
    const float x = position.x + m_LastHorizontalMoveAmount * m_CurrentSpeed;
    const float z = position.z + m_LastVerticalMoveAmount * m_CurrentSpeed;
    // A step that would leave the box is dropped, not shortened: from x = 10 with a limit of 10.4,
    // a step of 0.5 leaves x at 10 while z may still move.
    if (x > m_MinPosition.x && x < m_MaxPosition.x) {
        position.x = x;
    }
    if (z > m_MinPosition.z && z < m_MaxPosition.z) {
        position.z = z;
    }
    camera.SetPosition(position);
}

} // namespace bulwark
