#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/platform/RandomStream.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace bulwark {

/// A self-running playlist player on its object's audio source: whenever the source is free and
/// the player may play, it starts the next clip and waits the clip's length and a random pause,
/// all in game time. Fades move the source's volume between its limits.
class SoundController : public engine::Component {
public:
    /// The clips to play.
    std::vector<engine::AudioClipPtr> m_PlayList;
    /// Range of the random pause after each clip and of the first wait, seconds (min <= max).
    float m_AdditionalWaitBetweenClipsMin = 0.0f;
    float m_AdditionalWaitBetweenClipsMax = 0.0f;
    /// Durations of a rise and of a fall of the volume, seconds.
    float m_FadeInTime = 3.0f;
    float m_FadeOutTime = 3.0f;
    /// Volume limits in [0, 1]; the maximum is also the end of a rise.
    float m_MinVolume = 0.0f;
    float m_MaxVolume = 1.0f;

    /// Whether a new clip may start now.
    [[nodiscard]] virtual bool CanPlay() const = 0;
    /// The clip to play next; the playlist is not empty.
    [[nodiscard]] virtual engine::AudioClipPtr NextClip() = 0;
    /// Starts `clip` on the source.
    virtual void PlayNewClip(const engine::AudioClipPtr& clip) = 0;
    /// Replaces the playlist.
    virtual void UpdatePlaylist(std::vector<engine::AudioClipPtr> newList);

    /// Starts the playlist routine again after a first random wait.
    void Restart();
    /// Rises to `m_MaxVolume` over `m_FadeInTime` when `fadeIn`, else falls to `m_MinVolume` over
    /// `m_FadeOutTime`; replaces a running fade.
    void FadeInOut(bool fadeIn);

    [[nodiscard]] engine::AudioSource* Source() const { return m_AudioSource.Get(); }

protected:
    /// Finds the object's audio source (added before the controller; looked for again on start).
    void OnCreate() override;
    void OnStart() override;
    /// The playlist loop; `waitForReady` is the poll interval while nothing may start (seconds).
    virtual engine::Routine PlaySoundRoutine(float waitForReady);

    /// A random pause in the designer's range.
    [[nodiscard]] float RandomWait();
    /// Draws for the player's choices (clips, pauses): its own stream, so that sound never moves
    /// the game's shared random sequence.
    engine::RandomStream m_Random;
    engine::Handle<engine::AudioSource> m_AudioSource;

private:
    engine::Routine FadeRoutine(float direction, float duration);

    engine::RoutineHandle m_PlayRoutine;
    engine::RoutineHandle m_FadeRoutine;
};

} // namespace bulwark
