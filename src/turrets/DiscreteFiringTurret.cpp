/*
 * Plays a clip with each shot, then waits and turns, and lets go of the target once it is invalid.
 */
#include "turrets/DiscreteFiringTurret.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Random.h"

namespace bulwark {

engine::Routine DiscreteFiringTurret::FireRoutine() {
    while (TargetIsValid()) {
        // Without a source or clips the turret still fires, only silently.
        if (m_AudioSource && !m_FireClips.empty()) {
            const int pick = engine::Random::Range(0, static_cast<int>(m_FireClips.size()));
            m_AudioSource->PlayOneShot(m_FireClips[static_cast<std::size_t>(pick)]);
        }
        Shoot();
        co_await m_CycleWait;
        co_await TurnToTarget();
    }
    ClearTarget();
}

} // namespace bulwark
