/*
 * Runs the blades and the sound of a helicopter as one engine that can be started, stopped and
 * restarted. Starting creates two endless rotation tweens and a looping clip, and stopping kills
 * the tweens and silences the source. Pause and resume events of ordinary and bonus stages share
 * the same two handlers, which touch the sound but not the spins. The running flag ties both
 * halves together: it lets a resume tell a stopped engine from one whose loop should be heard.
 */
#include "mission/HelicopterController.h"

#include "core/EventManager.h"
#include "core/events/MissionEvents.h"
#include "core/events/StageEvents.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace bulwark {

// Subscribes to the events but starts nothing; the engine waits for InitiateEngine or SetupEngine.
void HelicopterController::OnStart() {
    m_Subscriptions = {
        EventManager::Subscribe(MissionEvents::PAUSE_GAME, this, &HelicopterController::OnGamePaused),
        EventManager::Subscribe(StageEvents::BONUS_STAGE_PAUSED, this, &HelicopterController::OnGamePaused),
        EventManager::Subscribe(MissionEvents::RESUME_GAME, this, &HelicopterController::OnGameResumed),
        EventManager::Subscribe(StageEvents::BONUS_STAGE_RESUMED, this, &HelicopterController::OnGameResumed),
    };
}

void HelicopterController::OnDestroy() {
    // Drops the events first, then ends the endless tweens, which turn the transforms of other
    // objects and have no end of their own.
    m_Subscriptions.Reset();
    ResetEngine();
}

void HelicopterController::InitiateEngine() {
    // SetupEngine overwrites both tween handles, so spins that still run must be killed before it,
    // while the handles still reach them.
    ResetEngine();
    SetupEngine();
}

void HelicopterController::SetupEngine() {
    // A rate of 0 (or less) would make a turn last forever or run backwards: leave the blades still.
    const bool validRate = std::isfinite(turnsPerSecond) && turnsPerSecond > 0.0f;
    if (!validRate) {
        engine::Log::Warning(
            "HelicopterController on '{}': turnsPerSecond {} is not above 0; the blades stay still",
            GetSceneObject().Name(), turnsPerSecond);
    }
    if (engine::SceneObject* const part = propeller.Get(); part && validRate) {
        // One loop is a full turn at twice the rotor's rate: at 2 turns per second it lasts 1 / (2
        // * 2) = 0.25 s, against 0.5 s for the rotor. Linear easing keeps the speed even where one
        // loop meets the next.
        m_PropellerSpin =
            engine::Tween::LocalRotate(part->GetTransform(), engine::Vec3(360.0f, 0.0f, 0.0f),
                                       1.0f / (2.0f * turnsPerSecond), engine::RotateMode::Beyond360)
                .SetRelative()
                .SetLoops(-1, engine::LoopType::Restart)
                .SetEase(engine::Ease::Linear)
                .SetUpdate(engine::UpdateType::PhysicsStep);
    }
    if (engine::SceneObject* const part = rotorBlade.Get(); part && validRate) {
        m_RotorSpin = engine::Tween::LocalRotate(part->GetTransform(), engine::Vec3(0.0f, 360.0f, 0.0f),
                                                 1.0f / turnsPerSecond, engine::RotateMode::Beyond360)
                          .SetRelative()
                          .SetLoops(-1, engine::LoopType::Restart)
                          .SetEase(engine::Ease::Linear)
                          .SetUpdate(engine::UpdateType::PhysicsStep);
    }
    if (engine::AudioSource* const source = helicopterAudioSource.Get()) {
        source->SetClip(helicopterPropellerClip);
        source->SetLoop(true);
        source->Play();
    }
    // Set even when the rate was invalid or a part is absent, because a resume reads this flag to
    // decide about the sound, not the blades.
    m_EngineRunning = true;
}

void HelicopterController::ResetEngine() {
    if (engine::AudioSource* const source = helicopterAudioSource.Get()) {
        source->Stop();
    }
    m_PropellerSpin.Kill();
    m_RotorSpin.Kill();
    m_EngineRunning = false;
}

void HelicopterController::StopEngine() {
    ResetEngine();
}

void HelicopterController::OnGamePaused() {
    if (engine::AudioSource* const source = helicopterAudioSource.Get()) {
        source->Pause();
    }
}

void HelicopterController::OnGameResumed() {
    engine::AudioSource* const source = helicopterAudioSource.Get();
    if (source == nullptr) {
        return;
    }
    // A held loop goes on where it stopped; a stopped engine stays silent, and a playing loop is not
    // restarted (the menu canvas is shown again and again).
    if (source->IsPaused()) {
        source->UnPause();
    } else if (m_EngineRunning && !source->IsPlaying() && source->IsActiveAndEnabled()) {
        source->Play();
    }
}

} // namespace bulwark
