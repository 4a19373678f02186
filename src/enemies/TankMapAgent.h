#pragma once

#include "enemies/WanderingMapAgent.h"

#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

namespace bulwark {

/// The tank of the stage map: a wandering figure whose engine runs while it drives and falls silent
/// while it waits.
class TankMapAgent final : public WanderingMapAgent {
public:
    /// Delay of the engine sound after the tank's first frame, seconds of real time.
    static constexpr float ENGINE_START_DELAY = 1.0f;

    engine::Handle<engine::AudioSource> vehicleAudioSource;
    engine::AudioClipPtr vehicleAudioClip;

    void OnContinue() override;
    void OnPaused() override;

protected:
    void OnStart() override;
    // Switching the tank off silenced its source; it starts again when the tank comes back.
    void OnEnable() override;

private:
    bool m_EngineStarted = false;
};

} // namespace bulwark
