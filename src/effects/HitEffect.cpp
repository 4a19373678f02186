/*
 * Adds a one-shot sound to the particle player: the base call starts the emitters and schedules
 * the end, and deactivation stops the source before the base switches the objects off.
 */
#include "effects/HitEffect.h"

#include "engine/audio/AudioSource.h"

namespace bulwark {

void HitEffect::SetParameters(const engine::AudioClipPtr& clip, int particleSystemIndex) {
    ParticleEffectPlayer::SetParameters(particleSystemIndex);
    if (engine::AudioSource* source = m_AudioSource.Get(); source != nullptr && clip) {
        source->PlayOneShot(clip);
    }
}

void HitEffect::Deactivate() {
    if (engine::AudioSource* source = m_AudioSource.Get()) {
        source->Stop();
    }
    ParticleEffectPlayer::Deactivate();
}

} // namespace bulwark
