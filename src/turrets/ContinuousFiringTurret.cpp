/*
 * Fires bursts while a looping clip and the muzzle flash span the whole run of bursts, not each
 * one. Sound source, clips, flash and tail may each be absent, so every use is guarded.
 */
#include "turrets/ContinuousFiringTurret.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleEmitter.h"

namespace bulwark {

void ContinuousFiringTurret::PostFire() {
    if (m_AudioSource && m_FireTail) {
        m_AudioSource->PlayOneShot(m_FireTail);
    }
}

engine::Routine ContinuousFiringTurret::FireRoutine() {
    if (m_AudioSource && !m_FireClips.empty()) {
        m_AudioSource->SetClip(m_FireClips.front());
    }
    PreFire();
    if (m_MuzzleFlash) {
        m_MuzzleFlash->Play();
    }
    if (m_AudioSource) {
        m_AudioSource->SetLoop(true);
        m_AudioSource->Play();
    }
    // Validity is asked once a cycle: a burst goes out whole even if the target dies during it.
    while (TargetIsValid()) {
        for (std::int32_t shot = 0; shot < BulletCountPerFire(); ++shot) {
            // The wait falls between shots only: a burst of three waits twice, then goes straight
            // to the cycle wait.
            if (shot > 0) {
                co_await m_ShotWait;
            }
            Shoot();
        }
        co_await m_CycleWait;
        co_await TurnToTarget();
    }
    if (m_MuzzleFlash) {
        m_MuzzleFlash->Stop();
    }
    if (m_AudioSource) {
        m_AudioSource->Stop();
    }
    PostFire();
    ClearTarget();
}

} // namespace bulwark
