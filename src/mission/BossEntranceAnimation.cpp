/*
 * Runs a boss entrance as one coroutine, Initialize: darken the screen, set up poses, camera and
 * boss unseen, show the picture, let the subclass Perform, then darken again and return to play.
 * Here FadeIn darkens and FadeOut clears. The flags m_Running, m_StartedRaised and m_ScreenDark
 * record how far it got, and CutShort reads them to undo only what was done. Cleanup is the common
 * way out, reached from the normal end, from CutShort and from the Guard, and it acts once per
 * run.
 */
#include "mission/BossEntranceAnimation.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/CinematicEvents.h"
#include "core/events/MissionEvents.h"
#include "mission/StageController.h"
#include "mission/StageMapLayout.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

#include <fmt/format.h>

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace bulwark {

// Lives in the entrance's routine frame: an entrance stopped before its end (its component
// deactivated or destroyed, or cut short) leaves nothing behind.
class BossEntranceAnimation::Guard {
public:
    explicit Guard(BossEntranceAnimation& owner) : m_Owner(&owner) {}
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    // After a normal end Cleanup has already run and m_Running is false, so this second call
    // changes nothing.
    ~Guard() {
        if (BossEntranceAnimation* const owner = m_Owner.Get()) {
            owner->Cleanup();
        }
    }

private:
    engine::Handle<BossEntranceAnimation> m_Owner;
};

engine::Routine BossEntranceAnimation::Initialize(engine::SceneObject& boss) {
    if (m_Running) {
        engine::Log::Warning("{}: a boss entrance is already running; \"{}\" enters without one",
                             GetSceneObject().Name(), boss.Name());
        co_return;
    }
    // Made only after the running check: a guard in a refused call would, on leaving, clean up the
    // entrance still in progress.
    Guard guard(*this);
    m_Running = true;
    m_StartedRaised = false;
    bossObject = &boss;
    AddAbortListeners();

    // Set before the fade begins, so an abort halfway through it still makes CutShort clear the
    // screen.
    m_ScreenDark = true;
    cinematic::FadeIn();
    co_await engine::WaitForSecondsRealtime(cinematic::FADE_DURATION);

    cinematic::CanvasTransition("DUMMY_CANVAS");
    EventManager::NotifyEvent(CinematicEvents::WAVE_ENTRANCE_ANIMATION_STARTED);
    // Play has now been told of the entrance, so from here a restart must also send the finished
    // event.
    m_StartedRaised = true;
    // The game runs on during each wait and the boss may be destroyed, so it is fetched from its
    // handle again instead of through the `boss` parameter.
    if (engine::SceneObject* const entering = Boss()) {
        // Must come first: FrameShot needs m_End, and a missing start point falls back to where
        // the boss stands before it is moved.
        ResolvePoses(*entering);
        FrameShot();
        SetCameraEnabled(true);
        entering->GetTransform().SetPosition(m_Start.position);
        entering->GetTransform().SetRotation(m_Start.rotation);
        m_BossAnimator = entering->GetComponentInChildren<engine::Animator>();
        if (!m_BossAnimator) {
            m_Missing.Report(fmt::format("the animator of \"{}\"", entering->Name()), "the boss is not animated");
        }
        // Comes after the animator lookup, so an override can already set triggers.
        PrepareBoss(*entering);
    }
    m_ScreenDark = false;
    cinematic::FadeOut();
    co_await engine::WaitForSecondsRealtime(cinematic::FADE_DURATION);

    if (Boss() != nullptr) {
        co_await Perform();
    }

    // This event carries the boss's transform, so it is skipped when the boss is gone; the started
    // and finished events are raised either way.
    if (engine::SceneObject* const introduced = Boss()) {
        EventManager::NotifyEvent<engine::Transform&>(CinematicEvents::WAVE_ENTRANCE_FINISH_FADEIN_STARTED,
                                                      introduced->GetTransform());
    }
    m_ScreenDark = true;
    cinematic::FadeIn();
    co_await engine::WaitForSecondsRealtime(cinematic::FADE_DURATION);

    EventManager::NotifyEvent(CinematicEvents::WAVE_ENTRANCE_ANIMATION_FINISHED);
    m_StartedRaised = false;
    // Switched off while the screen is still dark, so the change of camera is not seen.
    SetCameraEnabled(false);
    m_ScreenDark = false;
    cinematic::FadeOut();
    cinematic::CanvasTransition("HUD_CANVAS");
    Cleanup();
}

void BossEntranceAnimation::ResolvePoses(engine::SceneObject& boss) {
    const StageController* const stages = Managers::StageController.Get();
    // With no stage controller or no stages, the points of stage 0 are looked up.
    const int stageIndex = stages != nullptr && stages->StageCount() > 0 ? stages->CurrentStageData().stageIndex : 0;
    const auto poseOf = [](const engine::SceneObject& point) {
        return Pose{point.GetTransform().Position(), point.GetTransform().Rotation()};
    };

    engine::SceneObject* start = mobStartTransform.Get();
    if (start == nullptr) {
        start = cinematic::FindAnywhere(StageMapLayout::BossStartPointName(stageIndex));
    }
    if (start != nullptr) {
        m_Start = poseOf(*start);
    } else {
        m_Missing.Report(fmt::format("the boss start point of stage {} (\"{}\")", stageIndex,
                                     StageMapLayout::BossStartPointName(stageIndex)),
                         "the boss enters from where it stands");
        m_Start = poseOf(boss);
    }

    engine::SceneObject* end = DesignerEndTransform();
    if (end == nullptr) {
        end = cinematic::FindAnywhere(StageMapLayout::BossTargetPointName(stageIndex));
    }
    if (end != nullptr) {
        m_End = poseOf(*end);
    } else {
        m_Missing.Report(fmt::format("the boss target point of stage {} (\"{}\")", stageIndex,
                                     StageMapLayout::BossTargetPointName(stageIndex)),
                         "the boss stays at its start");
        // m_Start is settled by now. With neither point found, both poses are the boss's own, and
        // it enters where it stands.
        m_End = m_Start;
    }
}

void BossEntranceAnimation::FrameShot() {
    engine::Camera* const camera = animationCamera.Get();
    if (camera == nullptr || !frameShotFromEndPoint) {
        return;
    }
    engine::Transform& transform = camera->GetTransform();
    // The offset is turned into the end point's frame. With the default offset (0, 6, 11) and an
    // unrotated end point at (10, 0, 5), the camera stands at (10, 6, 16) and looks at (10, 2, 5).
    transform.SetPosition(m_End.position + m_End.rotation * cameraOffset);
    transform.LookAt(m_End.position + engine::VEC3_UP * cameraLookHeight);
}

void BossEntranceAnimation::SetCameraEnabled(bool enabled) {
    engine::Camera* const camera = animationCamera.Get();
    if (camera == nullptr) {
        // Reported only when switching on; Cleanup also comes through here to switch off, where a
        // missing camera does not matter.
        if (enabled) {
            m_Missing.Report("the entrance camera (animationCamera)", "the entrance is not filmed");
        }
        return;
    }
    camera->SetEnabled(enabled);
}

void BossEntranceAnimation::SetBossTrigger(std::string_view trigger) {
    if (engine::Animator* const animator = m_BossAnimator.Get()) {
        animator->SetTrigger(trigger);
    }
}

void BossEntranceAnimation::PlayOnce(const engine::AudioClipPtr& clip, std::string_view what) {
    engine::AudioSource* const source = audioSource.Get();
    if (source == nullptr || !clip) {
        m_Missing.Report(fmt::format("the {} (audioSource and clip)", what), "it is not heard");
        return;
    }
    source->PlayOneShot(clip);
}

void BossEntranceAnimation::TurnBoss(float degrees) {
    if (engine::SceneObject* const boss = Boss()) {
        engine::Transform& transform = boss->GetTransform();
        // Multiplying on the left turns about the world's up axis; the other order would turn
        // about the boss's own, which differs once it is tilted.
        transform.SetRotation(glm::angleAxis(glm::radians(degrees), engine::VEC3_UP) * transform.Rotation());
    }
}

void BossEntranceAnimation::ShakeCamera() {
    if (engine::Camera* const camera = animationCamera.Get()) {
        // The shake carries TWEEN_ID so that Cleanup can find it and end it with the entrance.
        engine::Tween::ShakeRotation(camera->GetTransform(), CAMERA_SHAKE_DURATION, CAMERA_SHAKE_STRENGTH,
                                     CAMERA_SHAKE_VIBRATO, CAMERA_SHAKE_RANDOMNESS, true)
            .SetId(std::string(TWEEN_ID));
    }
}

void BossEntranceAnimation::AddAbortListeners() {
    if (!m_AbortSubscriptions) {
        m_AbortSubscriptions = {
            EventManager::Subscribe(MissionEvents::ABORT_GAME, this, &BossEntranceAnimation::OnAbortGame),
            EventManager::Subscribe(MissionEvents::RESTART_WAVE, this, &BossEntranceAnimation::OnRestartWave),
        };
    }
}

void BossEntranceAnimation::OnAbortGame() { CutShort(false); }

void BossEntranceAnimation::OnRestartWave() { CutShort(true); }

void BossEntranceAnimation::CutShort(bool backToPlay) {
    if (!m_Running) {
        return;
    }
    // Copied before stopping, because Cleanup resets both flags and the decisions below need their
    // old values.
    const bool started = m_StartedRaised;
    const bool dark = m_ScreenDark;
    StopAllRoutines();
    Cleanup();
    if (dark) {
        cinematic::FadeOut();
    }
    // Leaving for the map switches the cameras there; a restart stays in play, so play takes the
    // picture back as after a whole entrance.
    if (backToPlay && started) {
        EventManager::NotifyEvent(CinematicEvents::WAVE_ENTRANCE_ANIMATION_FINISHED);
        cinematic::CanvasTransition("HUD_CANVAS");
    }
}

void BossEntranceAnimation::Cleanup() {
    if (!m_Running) {
        return;
    }
    // Cleared first, so that if a completed tween or OnEntranceEnded leads back here, the nested
    // call returns at once.
    m_Running = false;
    m_StartedRaised = false;
    m_ScreenDark = false;
    m_AbortSubscriptions.Reset();
    // Cleanup can also run while objects are being destroyed, when there may be no current engine
    // to hold tweens.
    if (engine::Engine::Current() != nullptr) {
        engine::Tween::KillById(TWEEN_ID, true);
    }
    SetCameraEnabled(false);
    // Called before the handles are reset, so an override can still reach the boss and its
    // animator.
    OnEntranceEnded();
    bossObject.Reset();
    m_BossAnimator.Reset();
}

void BossEntranceAnimation::OnDestroy() { m_AbortSubscriptions.Reset(); }

} // namespace bulwark
