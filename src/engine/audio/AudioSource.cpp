/*
 * Turns play, stop and seek calls into voice requests to the AudioSystem, which owns the voices.
 * The source keeps just the id of its main voice, where 0 means none, while one-shots are started
 * and forgotten. The id can outlive its voice when the clip runs out, so playing state and time
 * are asked of the system through FindVoice. Volume, pitch, loop, mute and pause are plain members
 * that the system reads back from the source as it runs.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Warns once per run of the program, however many sources ask.
AudioSystem* System() {
    AudioSystem* system = AudioSystem::Current();
    static bool s_Warned = false;
    if (!system && !s_Warned) {
        s_Warned = true;
        Log::Warning("Audio: no AudioSystem exists; audio sources stay silent");
    }
    return system;
}

} // namespace

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == m_Clip) {
        return;
    }
    if (AudioSystem* system = AudioSystem::Current(); system && m_MainVoice != 0) {
        system->StopVoice(m_MainVoice);
    }
    m_MainVoice = 0;
    // The old start position goes with the old clip, as it may lie past the new clip's end;
    // running one-shots play on.
    m_StartTime = 0.0f;
    m_Clip = std::move(clip);
}

void AudioSource::Play() { StartMain(0.0); }

void AudioSource::PlayDelayed(float delaySeconds) {
    // NaN and infinity count as no delay; negative delays are raised to 0.
    StartMain(std::isfinite(delaySeconds) ? std::max(0.0f, delaySeconds) : 0.0);
}

AudioSystem* AudioSource::SystemToPlay() const {
    AudioSystem* system = System();
    if (system && !IsActiveAndEnabled()) {
        Log::Warning("Audio: cannot play the disabled audio source on '{}'", GetSceneObject().Name());
        return nullptr;
    }
    return system;
}

void AudioSource::StartMain(double delaySeconds) {
    AudioSystem* system = SystemToPlay();
    if (!system) {
        return;
    }
    if (!m_Clip || m_Clip->SampleCount() == 0) {
        Log::Warning("Audio: the audio source on '{}' has no clip to play", GetSceneObject().Name());
        return;
    }
    if (m_MainVoice != 0) {
        system->StopVoice(m_MainVoice);
    }
    // Starting the main clip also lifts a pause, which releases held one-shots too.
    m_Paused = false;
    m_MainVoice = system->StartVoice(*this, m_Clip, 1.0f, true, delaySeconds, m_StartTime);
    // SetTime's position serves one start; the next Play begins at 0 again.
    m_StartTime = 0.0f;
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    AudioSystem* system = SystemToPlay();
    if (!system) {
        return;
    }
    if (!clip || clip->SampleCount() == 0) {
        return;
    }
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
    (void)system->StartVoice(*this, clip, scale, false, 0.0, 0.0);
}

void AudioSource::Stop() {
    if (AudioSystem* system = AudioSystem::Current()) {
        system->StopSourceVoices(*this);
    }
    m_MainVoice = 0;
    m_StartTime = 0.0f;
    m_Paused = false;
}

// Just sets a flag: Advance skips the source's voices and ToMixVoice marks them paused, so
// one-shots are held as well.
void AudioSource::Pause() { m_Paused = true; }

void AudioSource::UnPause() { m_Paused = false; }

bool AudioSource::IsPlaying() const {
    const AudioSystem* system = AudioSystem::Current();
    return system && !m_Paused && system->FindVoice(m_MainVoice) != nullptr;
}

float AudioSource::Time() const {
    if (const AudioSystem* system = AudioSystem::Current()) {
        if (const auto* voice = system->FindVoice(m_MainVoice)) {
            return static_cast<float>(voice->position);
        }
    }
    return m_StartTime;
}

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds)) {
        return;
    }
    // Without a clip the length is 0, so the stored position becomes 0 too.
    const float length = m_Clip ? m_Clip->Length() : 0.0f;
    const float clamped = std::clamp(seconds, 0.0f, length);
    AudioSystem* system = AudioSystem::Current();
    if (system && system->FindVoice(m_MainVoice)) {
        system->SeekVoice(m_MainVoice, clamped);
    } else {
        m_StartTime = clamped;
    }
}

void AudioSource::SetVolume(float volume) noexcept {
    if (std::isfinite(volume)) {
        m_Volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

void AudioSource::SetPitch(float pitch) noexcept {
    if (std::isfinite(pitch)) {
        m_Pitch = std::clamp(pitch, MIN_PITCH, MAX_PITCH);
    }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

} // namespace engine
