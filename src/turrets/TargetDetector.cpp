/*
 * Picks a target for the turret above it in the scene tree. OnCreate finds that turret, and
 * ClosestTargetInRange asks physics for zombie colliders around the detector and takes the first
 * one the turret accepts.
 */
#include "turrets/TargetDetector.h"

#include "core/Layers.h"
#include "enemies/Mob.h"
#include "turrets/TurretBase.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

#include <span>

namespace bulwark {

void TargetDetector::OnCreate() { m_Owner = GetSceneObject().GetComponentInParent<TurretBase>(); }

TurretBase* TargetDetector::Owner() const noexcept { return m_Owner.Get(); }

Mob* TargetDetector::ClosestTargetInRange() {
    const TurretBase* owner = Owner();
    if (!owner || !owner->HasData()) {
        return nullptr;
    }
    // The array is reused between calls, so just the first `count` entries belong to this query.
    const int count = engine::Physics::OverlapSphereNonAlloc(
        GetTransform().Position(), owner->Data().AttackRange(),
        std::span<engine::Collider*>(m_PossibleEnemies), Layers::ZOMBIE_CHARACTER_LAYER);
    for (int i = 0; i < count; ++i) {
        // The collider may sit on a child of the zombie, hence the search through its parents.
        Mob* mob =
            m_PossibleEnemies[static_cast<std::size_t>(i)]->GetSceneObject().GetComponentInParent<Mob>();
        if (mob && mob->IsAlive() && owner->IsEligibile(mob->ZombieAimCenter())) {
            return mob;
        }
    }
    return nullptr;
}

} // namespace bulwark
