#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

class AudioSystem;

/// Plays clips through the AudioSystem: one main clip (Play, loop, pause, time) and any number of
/// overlapping one-shots. Sound is not positional. Main thread only; without an AudioSystem every
/// call is ignored (with one warning). Voice time runs on real frame time: time scale 0 does not
/// hold sound, Pause does. Disabling the source or deactivating its object stops everything it plays.
class AudioSource : public Component {
public:
    static constexpr float MIN_PITCH = 0.05f;
    static constexpr float MAX_PITCH = 3.0f;

    /// Sets the main clip; a playing main clip stops.
    void SetClip(AudioClipPtr clip);
    [[nodiscard]] const AudioClipPtr& Clip() const noexcept { return m_Clip; }

    /// Plays the main clip from the start (or from SetTime's position), replacing a playing one.
    /// Ignored with a warning when the source is not active and enabled or has no clip.
    void Play();
    /// Play after `delaySeconds` (>= 0) of real time; IsPlaying is true during the delay.
    void PlayDelayed(float delaySeconds);
    /// Plays `clip` once beside whatever plays, at volume × `volumeScale` (>= 0). Never loops.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    /// Stops the main clip and every one-shot; clears a pause.
    void Stop();
    /// Holds the main clip and the one-shots where they are.
    void Pause();
    /// Resumes what Pause held.
    void UnPause();

    /// The main clip is playing (or waiting out its delay) and not paused. One-shots do not count.
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsPaused() const noexcept { return m_Paused; }
    /// Position of the main clip in seconds (the start position for the next Play when stopped).
    [[nodiscard]] float Time() const;
    /// Moves the main clip to `seconds`, clamped to [0, clip length].
    void SetTime(float seconds);

    [[nodiscard]] bool Loop() const noexcept { return m_Loop; }
    void SetLoop(bool loop) noexcept { m_Loop = loop; }
    /// Volume in [0, 1]; values outside are clamped, non-finite values ignored. Applies at once to
    /// everything the source plays.
    [[nodiscard]] float Volume() const noexcept { return m_Volume; }
    void SetVolume(float volume) noexcept;
    /// Speed factor in [MIN_PITCH, MAX_PITCH] (clamped); also scales how fast the clip's time runs.
    [[nodiscard]] float Pitch() const noexcept { return m_Pitch; }
    void SetPitch(float pitch) noexcept;
    [[nodiscard]] bool Mute() const noexcept { return m_Mute; }
    void SetMute(bool mute) noexcept { m_Mute = mute; }

    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    void StartMain(double delaySeconds);
    /// The audio system, when this source may start a voice now; else nullptr, and why is logged.
    [[nodiscard]] AudioSystem* SystemToPlay() const;

    AudioClipPtr m_Clip;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_Paused = false;
    std::uint64_t m_MainVoice = 0;
    float m_StartTime = 0.0f;
};

} // namespace engine
