/*
 * Plays the stage start and the two stage endings as routines that alternate steps and waits, and
 * answers map and mission events by placing the platform and the map camera. Init subscribes the
 * listeners, and the loaded main scene then gives the objects their first positions from the stage
 * table. Both endings share a preamble and a postamble. The preamble raises ABORT_GAME, which
 * comes back to OnAbortGame in this class, so the static flags must be right before that moment. A
 * scene object that is not found is reported and its step left out, while the waits keep their
 * length.
 */
#include "mission/CinematicManager.h"

#include "audio/GameSounds.h"
#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/NotImplementedError.h"
#include "core/events/CinematicEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/SceneEvents.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"
#include "mission/AnimationController.h"
#include "mission/MapCameraMovement.h"
#include "mission/MissionManager.h"
#include "mission/StageController.h"
#include "mission/StageMapLayout.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

#include <fmt/format.h>

#include <string>

namespace bulwark {

namespace {

constexpr glm::vec3 UP{0.0f, 1.0f, 0.0f};

// Lives in a cinematic's routine frame: when the routine is stopped before its end (its frame is
// destroyed), the flags that other parts read are cleared and the cinematic's tweens jump to their
// ends, so nothing is left half-moved or marked as running.
class InterruptGuard {
public:
    // Pass true only from the ending that sets IsNewStageCinematicActive; the other cinematics
    // leave that flag alone when they are stopped.
    explicit InterruptGuard(bool newStageEnding) : m_NewStageEnding(newStageEnding) {}
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;
    ~InterruptGuard() {
        if (m_Finished) {
            return;
        }
        CinematicManager::IsCinematicActive = false;
        if (m_NewStageEnding) {
            CinematicManager::IsNewStageCinematicActive = false;
        }
        // A routine frame can also be destroyed when no engine is current, and then there are no
        // tweens to reach.
        if (engine::Engine::Current() != nullptr) {
            engine::Tween::KillById(CinematicManager::TWEEN_ID, true);
        }
    }
    // Belongs at the very end of a cinematic: leaving the routine before this call counts as an
    // interruption.
    void Finished() noexcept { m_Finished = true; }

private:
    bool m_NewStageEnding;
    bool m_Finished = false;
};

// A wait and a tween of the same length need not end in the same frame, so the tween is brought to
// its end before the next step builds on the position. It also accepts the empty tween that
// remains when the object was missing.
void CompleteIfRunning(engine::Tween& tween) {
    if (tween.IsActive()) {
        tween.Complete();
    }
}

} // namespace

// ---- manager protocol -----------------------------------------------------------------------

engine::Routine CinematicManager::Init() {
    engine::Log::Info("Cinematic manager init started");
    m_Status = ManagerStatus::LOADING;
    // Running Init again keeps the first subscriptions, so each listener still runs once per
    // event.
    if (!m_Subscriptions) {
        m_Subscriptions = {
            EventManager::Subscribe(SceneEvents::MAIN_SCENE_LOAD_FINISHED, this, &CinematicManager::OnMainSceneLoaded),
            EventManager::Subscribe(StageEvents::BONUS_STAGE_STARTED, this, &CinematicManager::OnBonusStageStarted),
            EventManager::Subscribe(UIEvents::UI_STAGE_SELECTED, this, &CinematicManager::OnStageSelected),
            EventManager::Subscribe(UIEvents::UI_BONUS_STAGE_SELECTED, this, &CinematicManager::OnBonusStageSelected),
            EventManager::Subscribe(MissionEvents::ABORT_GAME, this, &CinematicManager::OnAbortGame),
            EventManager::Subscribe(StageEvents::BONUS_STAGE_ENDED, this, &CinematicManager::OnBonusStageLeft),
            EventManager::Subscribe(StageEvents::BONUS_STAGE_ABORTED, this, &CinematicManager::OnBonusStageLeft),
        };
    }
    EnsureBossEntrances();
    EnsureStatueSound();
    // The status changes before the one-frame wait, so it reads STARTED a frame before this
    // routine ends.
    m_Status = ManagerStatus::STARTED;
    co_await engine::NextFrame();
    engine::Log::Info("Cinematic manager init ended");
}

std::any CinematicManager::GetData() { throw NotImplementedError("CinematicManager::GetData"); }

engine::Routine CinematicManager::UpdateData(std::any /*data*/) { throw NotImplementedError("CinematicManager::UpdateData"); }

void CinematicManager::OnDestroy() { m_Subscriptions.Reset(); }

// ---- scene look-ups -------------------------------------------------------------------------

void CinematicManager::FindSceneObjects() {
    // Only empty handles are searched for, so listeners and cinematics can call this first every
    // time; an object that has gone is looked up again under the same name.
    if (!gamePlatform) {
        gamePlatform = cinematic::FindAnywhere(StageMapLayout::GAME_PLATFORM);
    }
    // The sky dome is searched for below the platform, so the platform has to be found first.
    if (!skyDome && gamePlatform) {
        skyDome = gamePlatform->Find(StageMapLayout::SKY_DOME);
    }
    if (!m_MenuCamera) {
        m_MenuCamera = cinematic::FindAnywhere(StageMapLayout::MENU_CAMERA);
    }
    if (!gamePlatform) {
        m_Missing.Report(fmt::format("\"{}\"", StageMapLayout::GAME_PLATFORM), "the playing field is not moved");
    } else if (!skyDome) {
        m_Missing.Report(fmt::format("\"{}\" under \"{}\"", StageMapLayout::SKY_DOME, StageMapLayout::GAME_PLATFORM),
                         "the sky dome is not shown or hidden");
    }
    if (!m_MenuCamera) {
        m_Missing.Report(fmt::format("\"{}\"", StageMapLayout::MENU_CAMERA), "the map camera is not moved");
    }
}

void CinematicManager::EnsureBossEntrances() {
    // The entrances are scene wiring; a scene that brings none gets the built-in pair here, so
    // every boss wave has its entrance.
    if (AnimationController::Instance() == nullptr) {
        AnimationController::CreateDefault(GetSceneObject());
    }
}

void CinematicManager::EnsureStatueSound() {
    // A wired source wins, then one already on this object, and only then is a new one added. The
    // clip follows the same idea: the library is asked only when none is wired.
    if (!cinematicAudioSource) {
        cinematicAudioSource = GetSceneObject().GetComponent<engine::AudioSource>();
    }
    if (!cinematicAudioSource) {
        cinematicAudioSource = &GetSceneObject().AddComponent<engine::AudioSource>();
    }
    if (!statueAudioClip) {
        statueAudioClip = GameSounds::Library().Get(STATUE_CLIP);
    }
}

// Guards the stage look-ups: without a controller or with an empty table, the centres fall back to
// the origin and the cleared stage to -1.
bool CinematicManager::HasStages() const {
    const StageController* const stages = Managers::StageController.Get();
    return stages != nullptr && stages->StageCount() > 0;
}

glm::vec3 CinematicManager::CameraPositionOf(const glm::vec3& stageCenter) {
    return stageCenter + StageController::CameraLookupOffset;
}

glm::vec3 CinematicManager::FurthestStageCenter() const {
    return HasStages() ? Managers::StageController->FinalPlayedStageData().stage->stageCenter : glm::vec3(0.0f);
}

glm::vec3 CinematicManager::CurrentStageCenter() const {
    return HasStages() ? Managers::StageController->CurrentStageData().stage->stageCenter : glm::vec3(0.0f);
}

int CinematicManager::ClearedStageIndex() const {
    if (!HasStages()) {
        return -1;
    }
    const MissionManager* const mission = Managers::MissionManager.Get();
    const int current = mission != nullptr ? mission->CurrentPlayedWave() : 0;
    // The counter already points past the cleared wave: with current wave 10, the stage of wave 9
    // is the answer. At wave 0, or without a mission manager, there is no wave before, so stage 0
    // is used and the look-up never gets -1.
    return current > 0 ? Managers::StageController->GetStageIndexOfWave(current - 1) : 0;
}

void CinematicManager::PutPlatform(const glm::vec3& position) {
    if (engine::SceneObject* const platform = gamePlatform.Get()) {
        // A tween still running on the transform would move the platform away again on its next
        // update, so it is stopped before the position is set.
        engine::Tween::Kill(platform->GetTransform());
        platform->GetTransform().SetPosition(position);
    }
}

void CinematicManager::PutMenuCamera(const glm::vec3& position) {
    if (engine::SceneObject* const camera = m_MenuCamera.Get()) {
        engine::Tween::Kill(camera->GetTransform());
        camera->GetTransform().SetPosition(position);
    }
}

void CinematicManager::MoveMenuCameraTo(const glm::vec3& position) {
    FindSceneObjects();
    if (engine::SceneObject* const camera = m_MenuCamera.Get()) {
        // Choosing another stage during a flight drops that flight, and the new one starts from
        // wherever the camera is. This tween carries no TWEEN_ID, so a stopped cinematic does not
        // complete it.
        engine::Tween::Kill(camera->GetTransform());
        engine::Tween::Move(camera->GetTransform(), position, CAMERA_MOVE_TO_STAGE_DURATION);
    }
}

void CinematicManager::MarkStageMarkers(int clearedStage) {
    StageMarkers* const markers = stageIndicatorController.Get();
    if (markers == nullptr) {
        m_Missing.Report("the stage-marker controller of the map (StageIndicatorController)",
                         "the cleared stage is not marked completed nor the next one opened");
        return;
    }
    // A negative index means there is no stage table, so there is no marker to repaint. When both
    // calls name the same stage, its marker is simply repainted twice.
    if (clearedStage >= 0) {
        markers->RepaintStageMarker(clearedStage);
    }
    if (HasStages()) {
        markers->RepaintStageMarker(Managers::StageController->FinalPlayedStageData().stageIndex);
    }
}

void CinematicManager::PlayStatueSound() {
    engine::AudioSource* const source = cinematicAudioSource.Get();
    if (source == nullptr || !statueAudioClip) {
        m_Missing.Report("the statue sound (cinematicAudioSource, statueAudioClip)", "the statue falls silently");
        return;
    }
    source->PlayOneShot(statueAudioClip);
}

void CinematicManager::PlayDustEffect(const glm::vec3& position) {
    if (!cinematic::PlayPooledEffect(ParticleSystem::DUST_EXPLOSION, position)) {
        m_Missing.Report("the hit-effect pool (DUST_EXPLOSION)", "the statue lands without dust");
    }
}

// ---- listeners ------------------------------------------------------------------------------

void CinematicManager::OnMainSceneLoaded() {
    // The look-up must come first, because the two placements and the panning set-up below do
    // nothing with empty handles.
    FindSceneObjects();
    PutPlatform(FurthestStageCenter());
    PutMenuCamera(CameraPositionOf(FurthestStageCenter()));
    EnsureMapCameraMovement();
}

void CinematicManager::EnsureMapCameraMovement() {
    engine::SceneObject* const camera = m_MenuCamera.Get();
    // Panning that the camera already has is left as it is, which also keeps a second scene load
    // from adding another one.
    if (camera == nullptr || camera->GetComponent<MapCameraMovement>() != nullptr || !HasStages()) {
        return;
    }
    // A map without its own panning gets one over the stages' camera positions, with a margin.
    MapCameraMovement& movement = camera->AddComponent<MapCameraMovement>();
    const StageController& stages = *Managers::StageController.Get();
    const glm::vec3 margin(MAP_CAMERA_MARGIN, 0.0f, MAP_CAMERA_MARGIN);
    // The limits start around the first stage only; the loop then hands over two opposite corners
    // for each stage, the first included.
    const glm::vec3 first = CameraPositionOf(stages.GetStageDataFromIndex(0).stageCenter);
    movement.m_MinPosition = first - margin;
    movement.m_MaxPosition = first + margin;
    for (int i = 0; i < stages.StageCount(); ++i) {
        const glm::vec3 position = CameraPositionOf(stages.GetStageDataFromIndex(i).stageCenter);
        // With the margin of 15, a camera position of x 100 and z 40 gives the corners (85, 25)
        // and (115, 55). The height is unchanged, since the margin has no y part.
        movement.m_BoundaryPoints.push_back(position - margin);
        movement.m_BoundaryPoints.push_back(position + margin);
    }
}

void CinematicManager::OnBonusStageStarted() {
    FindSceneObjects();
    // The dome stays hidden until OnAbortGame shows it again.
    if (engine::SceneObject* const dome = skyDome.Get()) {
        dome->SetActive(false);
    }
}

void CinematicManager::OnStageSelected(int stageIndex) {
    // An index outside the table is logged and the camera stays where it is, so the look-up below
    // gets only valid indices.
    if (!HasStages() || stageIndex < 0 || stageIndex >= Managers::StageController->StageCount()) {
        engine::Log::Warning("CinematicManager: stage {} selected, which is not in the stage table", stageIndex);
        return;
    }
    MoveMenuCameraTo(CameraPositionOf(Managers::StageController->GetStageDataFromIndex(stageIndex).stageCenter));
}

void CinematicManager::OnBonusStageSelected(int bonusStageIndex) {
    const StageController* const stages = Managers::StageController.Get();
    // Checks the controller itself instead of calling HasStages, because bonus stages are counted
    // separately from the ordinary ones.
    if (stages == nullptr || bonusStageIndex < 0 || bonusStageIndex >= stages->BonusStageCount()) {
        engine::Log::Warning("CinematicManager: bonus stage {} selected, which is not in the stage table",
                             bonusStageIndex);
        return;
    }
    MoveMenuCameraTo(CameraPositionOf(stages->GetBonusStageDataFromIndex(bonusStageIndex).stageCenter));
}

void CinematicManager::OnAbortGame() {
    FindSceneObjects();
    // The new-stage ending raises "ABORT_GAME" itself and moves the platform on its own.
    if (!IsNewStageCinematicActive) {
        PutPlatform(FurthestStageCenter());
    }
    // Brings back a dome that a bonus stage has hidden; one that is already showing is not
    // touched.
    if (engine::SceneObject* const dome = skyDome.Get(); dome != nullptr && !dome->ActiveSelf()) {
        dome->SetActive(true);
    }
}

void CinematicManager::OnBonusStageLeft() {
    FindSceneObjects();
    // A bonus stage is played with the platform parked off the map, so leaving it, finished or
    // aborted, has to bring the platform back.
    PutPlatform(CurrentStageCenter());
}

// ---- cinematics -----------------------------------------------------------------------------

engine::Routine CinematicManager::AnimateStageStart() {
    // Created before the first wait, so a stop at any later wait still runs its clean-up.
    InterruptGuard guard(false);
    FindSceneObjects();
    IsCinematicActive = true;
    cinematic::FadeIn();
    co_await engine::WaitForSecondsRealtime(FADE_DURATION);

    // Build the stage while the screen is dark.
    const MissionManager* const mission = Managers::MissionManager.Get();
    // A selected bonus stage of -1 means none. Without a mission manager the start is treated as
    // that of an ordinary stage.
    const bool bonus = mission != nullptr && mission->CurrentSelectedBonusStage() != -1;
    // The platform is placed before the two events go out, so their listeners find it where play
    // will happen.
    PutPlatform(bonus ? GAMEPLATFORM_OFFMAP_POSITION : CurrentStageCenter());
    EventManager::NotifyEvent(CinematicEvents::STAGE_CONSTRUCTED);
    // CameraTransitionController switches to the play cameras on this event, which is why it is
    // raised before the fade-out.
    EventManager::NotifyEvent(StageEvents::STAGE_STARTED);
    cinematic::CanvasTransition("HUD_CANVAS");
    co_await engine::NextFrame();
    // A frame for a start-of-stage dialog, which shows nothing yet.
    co_await engine::NextFrame();

    cinematic::FadeOut();
    // Cleared as the fade-out begins, without waiting for it, so whoever awaits this routine goes
    // on while the screen is still clearing.
    IsCinematicActive = false;
    guard.Finished();
}

engine::Routine CinematicManager::StageEndPreamble() {
    // Read before ABORT_GAME goes out, so a listener that changes the wave counter cannot change
    // which stage counts as cleared.
    const int cleared = ClearedStageIndex();
    IsCinematicActive = true;
    cinematic::FadeIn();
    co_await engine::WaitForSecondsRealtime(FADE_DURATION);
    // Raised only after the fade has had its time, because its listeners change the cameras, the
    // platform and the sky dome, and those jumps should not be seen.
    EventManager::NotifyEvent(MissionEvents::ABORT_GAME);
    EventManager::NotifyEvent(StageEvents::STAGE_END_ANIMATION_STARTED);
    cinematic::CanvasTransition("DUMMY_CANVAS");
    if (cleared >= 0) {
        // Puts the camera over the cleared stage at once, so the picture opens there when the
        // caller fades out.
        PutMenuCamera(CameraPositionOf(Managers::StageController->GetStageDataFromIndex(cleared).stageCenter));
    }
}

engine::Routine CinematicManager::StageEndPostamble() {
    // IsCinematicActive is still true while this event and the canvas change are raised; it drops
    // only afterwards.
    EventManager::NotifyEvent(StageEvents::STAGE_END_ANIMATION_FINISHED);
    cinematic::CanvasTransition("MENU_CANVAS");
    IsCinematicActive = false;
    co_await engine::NextFrame();
}

engine::Routine CinematicManager::AnimateNewStageEnd() {
    InterruptGuard guard(true);
    FindSceneObjects();
    const int cleared = ClearedStageIndex();
    // Has to be set before the preamble: OnAbortGame reads it and then leaves the platform at its
    // place. Otherwise the platform would jump to the furthest stage and there would be nothing to
    // sink at the cleared one.
    IsNewStageCinematicActive = true;
    // The preamble's "ABORT_GAME" has brought the map back, and its stage markers repainted
    // themselves on that switch: the cleared stage completed, the next one open.
    co_await StageEndPreamble();

    MarkStageMarkers(cleared);
    cinematic::FadeOut();
    co_await engine::WaitForSecondsRealtime(FADE_DURATION);

    // The cleared stage's platform sinks away...
    engine::Tween sink;
    if (engine::SceneObject* const platform = gamePlatform.Get()) {
        // With an offset of 3, a platform at height 0 sinks to -3 in 3 seconds.
        const glm::vec3 below = platform->GetTransform().Position() - UP * GAME_PLATFORM_MOVEMENT_OFFSET;
        sink = engine::Tween::Move(platform->GetTransform(), below, GAME_PLATFORM_MOVEMENT_DURATION)
                   .SetId(std::string(TWEEN_ID));
    }
    co_await engine::WaitForSeconds(GAME_PLATFORM_MOVEMENT_DURATION);
    CompleteIfRunning(sink);

    // ...waits under the next stage, and the statue falls onto the cleared one.
    const glm::vec3 furthest = FurthestStageCenter();
    PutPlatform(furthest - UP * GAME_PLATFORM_MOVEMENT_OFFSET);
    // Without a cleared stage the furthest centre stands in, so the dust still has a position.
    glm::vec3 clearedCenter = furthest;
    engine::Tween fall;
    if (cleared >= 0) {
        const StageController::StageData& stage = Managers::StageController->GetStageDataFromIndex(cleared);
        clearedCenter = stage.stageCenter;
        engine::SceneObject* statue = stage.statue.Get();
        // The stage's own handle comes first; the search by name runs only when that is empty and
        // a name is given.
        if (statue == nullptr && !stage.statueName.empty()) {
            statue = cinematic::FindAnywhere(stage.statueName);
        }
        if (statue != nullptr) {
            statue->SetActive(true);
            // Stops any earlier motion of the statue, which would otherwise pull against the fall.
            engine::Tween::Kill(statue->GetTransform());
            statue->GetTransform().SetPosition(clearedCenter + UP * StageController::STATUE_GROUND_OFFSET);
            // InQuint follows the fifth power of time, so halfway through the 0.75 seconds the
            // statue has covered only about 3 percent of the drop, and nearly all of the fall
            // comes at the end.
            fall = engine::Tween::Move(statue->GetTransform(), clearedCenter, STATUE_FALL_DURATION)
                       .SetEase(engine::Ease::InQuint)
                       .SetId(std::string(TWEEN_ID));
        } else {
            m_Missing.Report(fmt::format("the statue of stage {} (\"{}\")", cleared, stage.statueName),
                             "no statue falls");
        }
    }
    co_await engine::WaitForSeconds(STATUE_LANDING_WAIT);

    PlayStatueSound();
    co_await engine::WaitForSeconds(STATUE_SOUND_WAIT);
    // The two waits add up to 0.2 + 0.5 = 0.7 seconds, slightly less than the 0.75 of the fall, so
    // the tween can still be running. Completing it puts the statue on the ground before the dust
    // and the shake.
    CompleteIfRunning(fall);

    PlayDustEffect(clearedCenter - UP * dustEffectDepth);
    engine::Tween shake;
    if (engine::SceneObject* const camera = m_MenuCamera.Get()) {
        shake = engine::Tween::ShakeRotation(camera->GetTransform(), CAMERA_SHAKE_DURATION, CAMERA_SHAKE_STRENGTH,
                                             CAMERA_SHAKE_VIBRATO, CAMERA_SHAKE_RANDOMNESS, true)
                    .SetId(std::string(TWEEN_ID));
    }
    co_await engine::WaitForSeconds(CAMERA_SHAKE_DURATION);
    // Ended before the flight starts, so that two tweens do not work on the camera at once.
    CompleteIfRunning(shake);

    // Fly to the next stage while its platform rises into place.
    engine::Tween flight;
    engine::Tween rise;
    if (engine::SceneObject* const camera = m_MenuCamera.Get()) {
        flight = engine::Tween::Move(camera->GetTransform(), CameraPositionOf(furthest),
                                     CAMERA_MOVE_TO_NEXT_STAGE_DURATION)
                     .SetId(std::string(TWEEN_ID));
    }
    if (engine::SceneObject* const platform = gamePlatform.Get()) {
        rise = engine::Tween::Move(platform->GetTransform(), furthest, GAME_PLATFORM_MOVEMENT_DURATION)
                   .SetId(std::string(TWEEN_ID));
    }
    // Flight and rise both take 3 seconds, so one wait serves both. If the platform's duration
    // were made longer than the camera's, the completion below would cut its rise short with a
    // jump.
    co_await engine::WaitForSeconds(CAMERA_MOVE_TO_NEXT_STAGE_DURATION);
    CompleteIfRunning(flight);
    CompleteIfRunning(rise);

    co_await StageEndPostamble();
    // Cleared after the postamble and its one-frame wait, so this flag outlasts IsCinematicActive
    // by that frame.
    IsNewStageCinematicActive = false;
    guard.Finished();
}

engine::Routine CinematicManager::AnimateOldStageEnd() {
    InterruptGuard guard(false);
    FindSceneObjects();
    const int cleared = ClearedStageIndex();
    // With the flag off, OnAbortGame moves the platform to the furthest stage during the preamble,
    // while the screen is dark.
    IsNewStageCinematicActive = false;
    co_await StageEndPreamble();

    if (cleared >= 0) {
        const StageController::StageData& stage = Managers::StageController->GetStageDataFromIndex(cleared);
        engine::SceneObject* statue = stage.statue.Get();
        if (statue == nullptr && !stage.statueName.empty()) {
            statue = cinematic::FindAnywhere(stage.statueName);
        }
        if (statue != nullptr) {
            // The statue is set straight onto its place, with no fall and no sound, since this all
            // happens before the fade-out. A missing statue is passed over without a report.
            statue->GetTransform().SetPosition(stage.stageCenter);
            statue->SetActive(true);
        }
    }
    PutPlatform(FurthestStageCenter());
    // OnStageSelected hears this event too and starts a flight to the position where the preamble
    // has already put the camera, so the picture stays still.
    if (cleared >= 0) {
        // Keeps the map on the stage just replayed.
        EventManager::NotifyEvent<int>(UIEvents::UI_STAGE_SELECTED, cleared);
    }
    cinematic::FadeOut();
    co_await engine::WaitForSecondsRealtime(FADE_DURATION);

    co_await StageEndPostamble();
    guard.Finished();
}

} // namespace bulwark
