#include "mission/CinematicManager.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/NotImplementedError.h"
#include "core/events/CinematicEvents.h"
#include "core/events/LoadingEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/SceneEvents.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"
#include "mission/MissionManager.h"
#include "mission/StageController.h"
#include "mission/StageMapLayout.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

#include <string>

namespace bulwark {

namespace {

void CanvasTransition(const char* signature) {
    EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION, signature);
}

} // namespace

engine::Routine CinematicManager::Init() {
    engine::Log::Info("Cinematic manager init started");
    m_Status = ManagerStatus::LOADING;
    EventManager::AddListener(SceneEvents::MAIN_SCENE_LOAD_FINISHED, this, &CinematicManager::OnMainSceneLoaded);
    EventManager::AddListener(StageEvents::BONUS_STAGE_STARTED, this, &CinematicManager::OnBonusStageStarted);
    EventManager::AddListener(UIEvents::UI_STAGE_SELECTED, this, &CinematicManager::OnStageSelected);
    EventManager::AddListener(UIEvents::UI_BONUS_STAGE_SELECTED, this, &CinematicManager::OnBonusStageSelected);
    EventManager::AddListener(MissionEvents::ABORT_GAME, this, &CinematicManager::OnAbortGame);
    EventManager::AddListener(StageEvents::BONUS_STAGE_ENDED, this, &CinematicManager::OnBonusStageLeft);
    EventManager::AddListener(StageEvents::BONUS_STAGE_ABORTED, this, &CinematicManager::OnBonusStageLeft);
    m_Listening = true;
    m_Status = ManagerStatus::STARTED;
    co_await engine::NextFrame();
    engine::Log::Info("Cinematic manager init ended");
}

std::any CinematicManager::GetData() { throw NotImplementedError("CinematicManager::GetData"); }

engine::Routine CinematicManager::UpdateData(std::any /*data*/) { throw NotImplementedError("CinematicManager::UpdateData"); }

void CinematicManager::OnDestroy() {
    if (!m_Listening) {
        return;
    }
    EventManager::RemoveListener(SceneEvents::MAIN_SCENE_LOAD_FINISHED, this, &CinematicManager::OnMainSceneLoaded);
    EventManager::RemoveListener(StageEvents::BONUS_STAGE_STARTED, this, &CinematicManager::OnBonusStageStarted);
    EventManager::RemoveListener(UIEvents::UI_STAGE_SELECTED, this, &CinematicManager::OnStageSelected);
    EventManager::RemoveListener(UIEvents::UI_BONUS_STAGE_SELECTED, this, &CinematicManager::OnBonusStageSelected);
    EventManager::RemoveListener(MissionEvents::ABORT_GAME, this, &CinematicManager::OnAbortGame);
    EventManager::RemoveListener(StageEvents::BONUS_STAGE_ENDED, this, &CinematicManager::OnBonusStageLeft);
    EventManager::RemoveListener(StageEvents::BONUS_STAGE_ABORTED, this, &CinematicManager::OnBonusStageLeft);
    m_Listening = false;
}

void CinematicManager::FindSceneObjects() {
    engine::Engine& running = engine::Engine::Get();
    if (!gamePlatform) {
        gamePlatform = running.Find(StageMapLayout::GAME_PLATFORM);
    }
    if (!skyDome && gamePlatform) {
        skyDome = gamePlatform->Find(StageMapLayout::SKY_DOME);
    }
    if (!m_MenuCamera) {
        m_MenuCamera = running.Find(StageMapLayout::MENU_CAMERA);
    }
}

glm::vec3 CinematicManager::FurthestStageCenter() const {
    const StageController* stages = Managers::StageController.Get();
    return stages != nullptr && stages->StageCount() > 0 ? stages->FinalPlayedStageData().stage->stageCenter
                                                         : glm::vec3(0.0f);
}

glm::vec3 CinematicManager::CurrentStageCenter() const {
    const StageController* stages = Managers::StageController.Get();
    return stages != nullptr && stages->StageCount() > 0 ? stages->CurrentStageData().stage->stageCenter
                                                         : glm::vec3(0.0f);
}

void CinematicManager::PutPlatform(const glm::vec3& position) {
    if (gamePlatform) {
        gamePlatform->GetTransform().SetPosition(position);
    }
}

void CinematicManager::MoveMenuCameraTo(const glm::vec3& position) {
    if (engine::SceneObject* const camera = m_MenuCamera.Get()) {
        engine::Tween::Kill(camera->GetTransform());
        engine::Tween::Move(camera->GetTransform(), position, CAMERA_MOVE_TO_STAGE_DURATION)
            .SetTarget(camera->GetTransform());
    }
}

void CinematicManager::OnMainSceneLoaded() {
    FindSceneObjects();
    PutPlatform(FurthestStageCenter());
    if (engine::SceneObject* const camera = m_MenuCamera.Get()) {
        camera->GetTransform().SetPosition(FurthestStageCenter() + StageController::CameraLookupOffset);
    }
}

void CinematicManager::OnBonusStageStarted() {
    if (skyDome) {
        skyDome->SetActive(false);
    }
}

void CinematicManager::OnStageSelected(int stageIndex) {
    const StageController* stages = Managers::StageController.Get();
    if (stages == nullptr || stageIndex < 0 || stageIndex >= stages->StageCount()) {
        return;
    }
    MoveMenuCameraTo(stages->GetStageDataFromIndex(stageIndex).stageCenter + StageController::CameraLookupOffset);
}

void CinematicManager::OnBonusStageSelected(int bonusStageIndex) {
    const StageController* stages = Managers::StageController.Get();
    if (stages == nullptr || bonusStageIndex < 0 || bonusStageIndex >= stages->BonusStageCount()) {
        return;
    }
    MoveMenuCameraTo(stages->GetBonusStageDataFromIndex(bonusStageIndex).stageCenter +
                     StageController::CameraLookupOffset);
}

void CinematicManager::OnAbortGame() {
    // The new-stage ending raises "ABORT_GAME" itself and moves the platform on its own.
    if (!IsNewStageCinematicActive) {
        PutPlatform(FurthestStageCenter());
    }
    if (skyDome && !skyDome->ActiveSelf()) {
        skyDome->SetActive(true);
    }
}

void CinematicManager::OnBonusStageLeft() { PutPlatform(CurrentStageCenter()); }

engine::Routine CinematicManager::AnimateStageStart() {
    FindSceneObjects();
    IsCinematicActive = true;
    EventManager::NotifyEvent(LoadingEvents::FADE_IN_SCREEN);
    co_await engine::WaitForSeconds(FADE_DURATION);

    const MissionManager* mission = Managers::MissionManager.Get();
    const bool bonus = mission != nullptr && mission->CurrentSelectedBonusStage() != -1;
    PutPlatform(bonus ? GAMEPLATFORM_OFFMAP_POSITION : CurrentStageCenter());
    EventManager::NotifyEvent(CinematicEvents::STAGE_CONSTRUCTED);
    EventManager::NotifyEvent(StageEvents::STAGE_STARTED);
    CanvasTransition("HUD_CANVAS");
    co_await engine::NextFrame();
    co_await engine::NextFrame();

    EventManager::NotifyEvent(LoadingEvents::FADE_OUT_SCREEN);
    IsCinematicActive = false;
}

engine::Routine CinematicManager::StageEndPreamble() {
    IsCinematicActive = true;
    EventManager::NotifyEvent(LoadingEvents::FADE_IN_SCREEN);
    co_await engine::WaitForSeconds(FADE_DURATION);
    EventManager::NotifyEvent(MissionEvents::ABORT_GAME);
    EventManager::NotifyEvent(StageEvents::STAGE_END_ANIMATION_STARTED);
    CanvasTransition("DUMMY_CANVAS");
    const StageController* stages = Managers::StageController.Get();
    if (engine::SceneObject* const camera = m_MenuCamera.Get(); camera != nullptr && stages != nullptr &&
                                                                 stages->StageCount() > 0) {
        camera->GetTransform().SetPosition(stages->PreviousStageData().stageCenter + StageController::CameraLookupOffset);
    }
}

engine::Routine CinematicManager::StageEndPostamble() {
    EventManager::NotifyEvent(StageEvents::STAGE_END_ANIMATION_FINISHED);
    CanvasTransition("MENU_CANVAS");
    IsCinematicActive = false;
    co_await engine::NextFrame();
}

engine::Routine CinematicManager::AnimateNewStageEnd() {
    FindSceneObjects();
    IsNewStageCinematicActive = true;
    co_await StageEndPreamble();
    EventManager::NotifyEvent(LoadingEvents::FADE_OUT_SCREEN);
    co_await engine::WaitForSeconds(FADE_DURATION);
    // The cleared stage's statue stands on it and the platform waits at the next stage. The fall
    // of the statue and the camera flight are the cinematics' own work.
    if (StageController* stages = Managers::StageController.Get(); stages != nullptr && stages->StageCount() > 0) {
        stages->SetPreviousStatueVisibility(true);
        stages->SetStatuePositions();
    }
    PutPlatform(FurthestStageCenter());
    if (engine::SceneObject* const camera = m_MenuCamera.Get()) {
        camera->GetTransform().SetPosition(FurthestStageCenter() + StageController::CameraLookupOffset);
    }
    co_await StageEndPostamble();
    IsNewStageCinematicActive = false;
}

engine::Routine CinematicManager::AnimateOldStageEnd() {
    FindSceneObjects();
    IsNewStageCinematicActive = false;
    co_await StageEndPreamble();
    const StageController* stages = Managers::StageController.Get();
    if (StageController* controller = Managers::StageController.Get()) {
        controller->SetPreviousStatueVisibility(true);
    }
    PutPlatform(FurthestStageCenter());
    if (stages != nullptr && stages->StageCount() > 0) {
        EventManager::NotifyEvent<int>(UIEvents::UI_STAGE_SELECTED, stages->CurrentStageData().stageIndex - 1);
    }
    EventManager::NotifyEvent(LoadingEvents::FADE_OUT_SCREEN);
    co_await engine::WaitForSeconds(FADE_DURATION);
    co_await StageEndPostamble();
}

} // namespace bulwark
