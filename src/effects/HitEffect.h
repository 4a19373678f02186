#pragma once

#include "effects/ParticleEffectPlayer.h"

#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

namespace bulwark {

/// A simple, non-pooled multi-effect: like `ParticleEffectPlayer`, with a sound.
class HitEffect final : public ParticleEffectPlayer {
public:
    /// Plays effect `particleSystemIndex` and `clip` once (clip may be none).
    void SetParameters(const engine::AudioClipPtr& clip, int particleSystemIndex);
    /// Stops the sound, then deactivates the effect's object and its own.
    void Deactivate() override;

    engine::Handle<engine::AudioSource> m_AudioSource;
};

} // namespace bulwark
