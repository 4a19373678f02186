/*
 * Casts a ray ahead of the bullet in a frame and, on a hit, spawns the effect that fits the struck
 * object's tag and destroys the bullet.
 */
#include "weapons/BulletScript.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace bulwark {

void BulletScript::OnFrame() {
    const double now = engine::Time::GameTime();
    // The negative start value means that no deadline is set yet, so the first frame goes on to
    // the cast.
    if (m_DestroyTime >= 0.0 && now >= m_DestroyTime) {
        engine::Engine::Get().Destroy(GetSceneObject());
        return;
    }
    const engine::Transform& transform = GetTransform();
    if (engine::Physics::Raycast(transform.Position(), transform.Forward(), hit, maxDistance, ~ignoreLayer)) {
        if (decalHitWall) {
            const engine::SceneObject& struck = hit.collider->GetSceneObject();
            if (struck.CompareTag("LevelPart")) {
                // The point is lifted off the wall along its normal so that the decal does not lie
                // in the same plane as the surface.
                decalHitWall(hit.point + hit.normal * floatInfrontOfWall, hit.normal);
            } else if (struck.CompareTag("Dummie") && bloodEffect) {
                bloodEffect(hit.point, hit.normal);
            }
        }
        engine::Engine::Get().Destroy(GetSceneObject());
        return;
    }
    // Each frame pushes the end 0.1 s further, as the bullet keeps flying.
    m_DestroyTime = now + 0.1;
}

} // namespace bulwark
