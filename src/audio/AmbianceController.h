#pragma once

#include "audio/SoundController.h"

#include "core/EventSubscription.h"

namespace bulwark {

/// The background ambiance: random clips, overlapping, while play is not paused; the volume rises
/// at each wave's start and falls when the wave is cleared or left. The ambiance switch sets its full volume.
class AmbianceController final : public SoundController {
public:
    [[nodiscard]] bool CanPlay() const override;
    /// A random clip of the playlist.
    [[nodiscard]] engine::AudioClipPtr NextClip() override;
    /// Plays `clip` once beside the clips still sounding.
    void PlayNewClip(const engine::AudioClipPtr& clip) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnToggleAmbiance(bool on);
    void OnStartWave(int wave);
    void OnWaveCleared(int wave);

    EventSubscriptions<4> m_Subscriptions;
    /// Between a wave's start and its clearing.
    bool m_InWave = false;
};

} // namespace bulwark
