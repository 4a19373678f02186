/*
 * Ties the tank's engine sound to its patrol: the base class moves the figure, and each override
 * adds the matching change to the audio source. OnStart assigns the clip and queues the first
 * playback; m_EngineStarted then lets later activations queue it again.
 */
#include "enemies/TankMapAgent.h"

#include "engine/audio/AudioSource.h"

namespace bulwark {

void TankMapAgent::OnStart() {
    if (engine::AudioSource* const source = vehicleAudioSource.Get()) {
        source->SetClip(vehicleAudioClip);
        source->PlayDelayed(ENGINE_START_DELAY);
    }
    m_EngineStarted = true;
}

void TankMapAgent::OnEnable() {
    WanderingMapAgent::OnEnable();
    engine::AudioSource* const source = vehicleAudioSource.Get();
    // Until OnStart has assigned the clip the flag is false, so an earlier OnEnable starts no
    // sound.
    if (m_EngineStarted && source != nullptr) {
        source->PlayDelayed(ENGINE_START_DELAY);
    }
}

void TankMapAgent::OnPaused() {
    WanderingMapAgent::OnPaused();
    if (engine::AudioSource* const source = vehicleAudioSource.Get()) {
        source->Pause();
    }
}

void TankMapAgent::OnContinue() {
    WanderingMapAgent::OnContinue();
    engine::AudioSource* const source = vehicleAudioSource.Get();
    if (source == nullptr) {
        return;
    }
    // The menu comes back often: a running engine goes on rather than starting its loop over.
    if (source->IsPaused()) {
        source->UnPause();
    } else if (!source->IsPlaying()) {
        source->Play();
    }
}

} // namespace bulwark
