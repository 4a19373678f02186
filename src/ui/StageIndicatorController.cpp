/*
 * Keeps the stage markers of the menu map over their places in the world. Once the main scene has
 * loaded, the map's camera is found, the canvas is tied to it and each marker receives its stage's
 * data. From then on OnLateFrame projects the stage centres through that camera every frame while
 * the canvas is enabled. Events hide the canvas when a stage starts, show it again when a game is
 * aborted and repaint the markers on a selection. A marker's position in its list is also its
 * stage index.
 */
#include "ui/StageIndicatorController.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/MissionEvents.h"
#include "core/events/SceneEvents.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"
#include "mission/MissionManager.h"
#include "mission/StageController.h"
#include "mission/StageMapLayout.h"
#include "ui/UIBonusStageIndicator.h"
#include "ui/UIStageIndicator.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

namespace bulwark {

void StageIndicatorController::OnCreate() {
    // The callbacks hold this, so the subscriptions are kept in a member that OnDestroy resets
    // before the object goes away.
    m_Subscriptions = {
        EventManager::Subscribe(SceneEvents::MAIN_SCENE_LOAD_FINISHED, this,
                                &StageIndicatorController::OnMainSceneLoaded),
        EventManager::Subscribe(MissionEvents::ABORT_GAME, [this] { SetCanvasShown(true); }),
        EventManager::Subscribe(StageEvents::STAGE_STARTED, [this] { SetCanvasShown(false); }),
        EventManager::Subscribe<int>(UIEvents::UI_STAGE_SELECTED, [this](int) { RepaintAll(); }),
        EventManager::Subscribe<int>(UIEvents::UI_BONUS_STAGE_SELECTED, [this](int) { RepaintAll(); }),
    };
}

void StageIndicatorController::OnDestroy() {
    m_Subscriptions.Reset();
}

void StageIndicatorController::OnMainSceneLoaded() {
    engine::SceneObject* const cameraObject = engine::Engine::Get().Find(StageMapLayout::MENU_CAMERA);
    engine::Camera* const camera =
        cameraObject != nullptr ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    // A missing camera does not end the method: the handle stays empty, the canvas is disabled
    // below and the markers are still initialised.
    if (camera == nullptr) {
        engine::Log::Warning(
            "StageIndicatorController: the map has no \"{}\" camera; the stage indicators stay hidden",
            StageMapLayout::MENU_CAMERA);
    }
    m_MenuCamera = engine::Handle<engine::Camera>(camera);
    if (engine::Canvas* const canvas = m_Canvas.Get()) {
        canvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvas->SetPlaneDistance(PLANE_DISTANCE);
    }
    // Hidden until now: the indicators have no places before the map exists. A save that resumes
    // a stage hides them again when the stage starts.
    const MissionManager* const mission = Managers::MissionManager.Get();
    // Without a mission manager the game counts as not being in a stage, so the camera alone
    // decides.
    SetCanvasShown(camera != nullptr && (mission == nullptr || !mission->InGame()));
    const StageController* const stages = Managers::StageController.Get();
    for (std::size_t i = 0; i < m_StageIndicators.size(); ++i) {
        if (UIStageIndicator* const indicator = m_StageIndicators[i].Get()) {
            const int index = static_cast<int>(i);
            // A marker beyond the end of the table is initialised with a null feature: with 12
            // markers and 10 stages, markers 10 and 11 get nullptr.
            const bool known = stages != nullptr && index < stages->StageCount();
            indicator->Initialize(known ? stages->GetStageDataFromIndex(index).feature.get() : nullptr);
        }
    }
    for (std::size_t i = 0; i < m_BonusStageIndicators.size(); ++i) {
        if (UIBonusStageIndicator* const indicator = m_BonusStageIndicators[i].Get()) {
            const int index = static_cast<int>(i);
            const bool known = stages != nullptr && index < stages->BonusStageCount();
            indicator->Initialize(known ? stages->GetBonusStageDataFromIndex(index).feature.get() : nullptr);
        }
    }
}

void StageIndicatorController::SetCanvasShown(bool shown) {
    if (engine::Canvas* const canvas = m_Canvas.Get()) {
        canvas->SetEnabled(shown);
    }
}

// The selection events ignore the index they carry and repaint both lists, so the marker that lost
// the selection is refreshed along with the one that gained it.
void StageIndicatorController::RepaintAll() {
    for (const auto& indicator : m_StageIndicators) {
        if (UIStageIndicator* const shown = indicator.Get()) {
            shown->Repaint();
        }
    }
    for (const auto& indicator : m_BonusStageIndicators) {
        if (UIBonusStageIndicator* const shown = indicator.Get()) {
            shown->Repaint();
        }
    }
}

void StageIndicatorController::RepaintStageMarker(int stageIndex) {
    // An index with no marker is ignored. The size is cast to int so that a negative index is
    // compared as a signed number.
    if (stageIndex < 0 || stageIndex >= static_cast<int>(m_StageIndicators.size())) {
        return;
    }
    if (UIStageIndicator* const indicator = m_StageIndicators[static_cast<std::size_t>(stageIndex)].Get()) {
        indicator->Repaint();
    }
}

glm::vec3 StageIndicatorController::BonusStageCenter(int bonusStageIndex) const {
    const StageController* const stages = Managers::StageController.Get();
    // The stage table comes first, then the site list, then the world origin. With 2 stages in the
    // table and 5 sites, index 1 uses the table, index 3 its site and index 7 the origin. The
    // index must not be negative, as just the upper bound is tested here.
    if (stages != nullptr && bonusStageIndex < stages->BonusStageCount()) {
        return stages->GetBonusStageDataFromIndex(bonusStageIndex).stageCenter;
    }
    const auto site = static_cast<std::size_t>(bonusStageIndex);
    return site < m_BonusStageSites.size() ? m_BonusStageSites[site] : glm::vec3(0.0f);
}

void StageIndicatorController::Place(engine::Component& indicator, const glm::vec3& stageCenter) const {
    // Camera and canvas are dereferenced unchecked; OnLateFrame tests both before it calls this,
    // and a new caller has to do the same.
    const engine::Camera& camera = *m_MenuCamera.Get();
    const engine::Rect area = m_Canvas.Get()->CanvasRect();
    const engine::Vec2 canvasSize(area.Width, area.Height);
    // The offset is added along the world's z axis before projecting, so its size on screen varies
    // with the camera's view.
    const engine::Vec3 viewport =
        camera.WorldToViewportPoint(stageCenter + glm::vec3(0.0f, 0.0f, m_IndicatorWorldSpaceOffset));
    engine::SceneObject& object = indicator.GetSceneObject();
    auto* const rect = object.GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    // Viewport coordinates run from 0 to 1 from a corner, while the result is measured from the
    // canvas centre. On a 1920 by 1080 canvas, viewport (0.75, 0.5) becomes (1440, 540) - (960,
    // 540) = (480, 0).
    const engine::Vec2 position = engine::Vec2(viewport.x, viewport.y) * canvasSize - canvasSize * 0.5f;
    // An indicator shows only whole: one that would be cut by the screen's edge (or whose place is
    // behind the camera, which would mirror it onto the screen) waits until the map is panned.
    const engine::Vec2 reach = glm::abs(position) + rect->SizeDelta() * 0.5f;
    // Reach is the distance from the centre to the marker's outer edge. A marker 100 wide at x =
    // 480 reaches 530, within the half width of 960, and shows; at x = 921.6 it reaches 971.6 and
    // is hidden.
    const bool shown = viewport.z > 0.0f && reach.x <= canvasSize.x * 0.5f && reach.y <= canvasSize.y * 0.5f;
    // Runs every frame for every placed marker, so the active state is touched only when it
    // changes.
    if (object.ActiveSelf() != shown) {
        object.SetActive(shown);
    }
    // A hidden marker keeps its old position, which does no harm because it is placed anew in the
    // same call that shows it.
    if (shown) {
        rect->SetAnchoredPosition(position);
    }
}

void StageIndicatorController::OnLateFrame() {
    // After the camera's own movement and tweens of this frame, before the frame is drawn; the
    // canvas's size is taken each time, so a resized window places them right.
    const engine::Canvas* const canvas = m_Canvas.Get();
    // A disabled canvas skips all the projection work; this also covers the time before the main
    // scene has loaded, when there is no camera yet.
    if (canvas == nullptr || !canvas->Enabled() || m_MenuCamera.Get() == nullptr) {
        return;
    }
    const StageController* const stages = Managers::StageController.Get();
    for (std::size_t i = 0; i < m_StageIndicators.size(); ++i) {
        UIStageIndicator* const indicator = m_StageIndicators[i].Get();
        const int index = static_cast<int>(i);
        if (indicator == nullptr) {
            continue;
        }
        if (stages != nullptr && index < stages->StageCount()) {
            Place(*indicator, stages->GetStageDataFromIndex(index).stageCenter);
        } else if (indicator->GetSceneObject().ActiveSelf()) {
            // A marker of the map with no stage in the table has nothing to show.
            indicator->GetSceneObject().SetActive(false);
        }
    }
    // Unlike the stage markers above, a bonus marker without a table entry is still placed, since
    // BonusStageCenter falls back to its site.
    for (std::size_t i = 0; i < m_BonusStageIndicators.size(); ++i) {
        if (UIBonusStageIndicator* const indicator = m_BonusStageIndicators[i].Get()) {
            Place(*indicator, BonusStageCenter(static_cast<int>(i)));
        }
    }
}

} // namespace bulwark
