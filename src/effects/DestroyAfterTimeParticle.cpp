/*
 * Sets a game-time deadline at start and destroys the owner on the first frame at or past it,
 * clearing the deadline first so the request is made once.
 */
#include "effects/DestroyAfterTimeParticle.h"

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace bulwark {

void DestroyAfterTimeParticle::OnStart() { m_DestroyTime = engine::Time::GameTime() + timeToDestroy; }

void DestroyAfterTimeParticle::OnFrame() {
    if (m_DestroyTime >= 0.0 && engine::Time::GameTime() >= m_DestroyTime) {
        m_DestroyTime = -1.0;
        engine::Engine::Get().Destroy(GetSceneObject());
    }
}

} // namespace bulwark
