#include "audio/AmbianceController.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/PlayState.h"
#include "core/events/MissionEvents.h"
#include "core/events/UIEvents.h"

#include "engine/audio/AudioSource.h"

namespace bulwark {

void AmbianceController::OnCreate() {
    SoundController::OnCreate();
    m_Subscriptions = {
        EventManager::Subscribe(UIEvents::UI_TOGGLE_AMBIANCE, this, &AmbianceController::OnToggleAmbiance),
        EventManager::Subscribe(MissionEvents::START_NEW_WAVE, this, &AmbianceController::OnStartWave),
        EventManager::Subscribe(MissionEvents::WAVE_CLEARED, this, &AmbianceController::OnWaveCleared),
        // A wave left for the menu is over too: the ambiance must not follow the player there.
        EventManager::Subscribe<>(MissionEvents::ABORT_GAME, [this] { OnWaveCleared(0); }),
    };
}

void AmbianceController::OnDestroy() {
    m_Subscriptions.Reset();
}

bool AmbianceController::CanPlay() const {
    // Without a mission nothing is played, so nothing is paused either.
    const PlayState* play = Managers::PlayState.Get();
    return play == nullptr || !play->IsPaused();
}

engine::AudioClipPtr AmbianceController::NextClip() {
    return m_PlayList[static_cast<std::size_t>(m_Random.Range(0, static_cast<int>(m_PlayList.size())))];
}

void AmbianceController::PlayNewClip(const engine::AudioClipPtr& clip) {
    if (engine::AudioSource* source = Source(); source != nullptr && clip != nullptr) {
        source->PlayOneShot(clip);
    }
}

// Turned off, a running fade holds at the new maximum of 0 (the audio manager silences the source
// at once); turned on during a wave, the ambiance rises again; between waves it waits for the next.
void AmbianceController::OnToggleAmbiance(bool on) {
    m_MaxVolume = on ? 1.0f : 0.0f;
    if (on && m_InWave) {
        FadeInOut(true);
    }
}

void AmbianceController::OnStartWave(int /*wave*/) {
    m_InWave = true;
    FadeInOut(true);
}

void AmbianceController::OnWaveCleared(int /*wave*/) {
    m_InWave = false;
    FadeInOut(false);
}

} // namespace bulwark
