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
    if (engine::AudioSource* const source = vehicleAudioSource.Get()) {
        source->Play();
    }
}

} // namespace bulwark
