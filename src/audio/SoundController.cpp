#include "audio/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace bulwark {

void SoundController::UpdatePlaylist(std::vector<engine::AudioClipPtr> newList) {
    m_PlayList = std::move(newList);
}

void SoundController::OnCreate() {
    m_AudioSource = GetSceneObject().GetComponent<engine::AudioSource>();
}

void SoundController::OnStart() {
    if (m_AudioSource.Get() == nullptr) {
        m_AudioSource = GetSceneObject().GetComponent<engine::AudioSource>();
    }
    Restart();
}

void SoundController::Restart() {
    StopRoutine(m_PlayRoutine);
    m_PlayRoutine = StartRoutine(PlaySoundRoutine(RandomWait()));
}

float SoundController::RandomWait() {
    return m_Random.Range(m_AdditionalWaitBetweenClipsMin, m_AdditionalWaitBetweenClipsMax);
}

engine::Routine SoundController::PlaySoundRoutine(float waitForReady) {
    for (;;) {
        const engine::AudioSource* source = m_AudioSource.Get();
        if (source != nullptr && CanPlay() && !source->IsPlaying() && !m_PlayList.empty()) {
            const engine::AudioClipPtr clip = NextClip();
            PlayNewClip(clip);
            const float length = clip != nullptr ? clip->Length() : 0.0f;
            co_await engine::WaitForSeconds(length + RandomWait());
        } else {
            co_await engine::WaitForSeconds(waitForReady);
        }
    }
}

void SoundController::FadeInOut(bool fadeIn) {
    StopRoutine(m_FadeRoutine);
    m_FadeRoutine = fadeIn ? StartRoutine(FadeRoutine(1.0f, m_FadeInTime))
                           : StartRoutine(FadeRoutine(-1.0f, m_FadeOutTime));
}

// The fade moves a share of the full range per second, so a whole rise or fall takes `duration`
// and a fade that starts part-way takes its part of it. The limits are read each frame: a switch
// turned off mid-fade holds the volume at its new maximum. The fade ends at its target.
engine::Routine SoundController::FadeRoutine(float direction, float duration) {
    const float target = direction > 0.0f ? 1.0f : 0.0f;
    const auto apply = [this](float share) {
        if (engine::AudioSource* source = m_AudioSource.Get()) {
            source->SetVolume(
                std::clamp(share * m_MaxVolume, m_MinVolume, std::max(m_MinVolume, m_MaxVolume)));
        }
    };
    const engine::AudioSource* source = m_AudioSource.Get();
    float share = source != nullptr && m_MaxVolume > 0.0f
                      ? std::clamp(source->Volume() / m_MaxVolume, 0.0f, 1.0f)
                      : 1.0f - target;
    while (duration > 0.0f && share != target) {
        co_await engine::NextFrame();
        share = std::clamp(share + direction * engine::Time::DeltaTime() / duration, 0.0f, 1.0f);
        apply(share);
    }
    apply(target);
}

} // namespace bulwark
