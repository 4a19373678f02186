/*
 * Reports zombies entering the trigger; the component is looked up on the collider's own object,
 * so limb colliders do not count.
 */
#include "enemies/FinishPoint.h"

#include "enemies/Zombie.h"

#include "core/EventManager.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace bulwark {

void FinishPoint::OnTriggerEnter(engine::Collider& other) {
    if (Zombie* zombie = other.GetSceneObject().GetComponent<Zombie>()) {
        EventManager::NotifyZombiePassedBorderEvent(*zombie);
    }
}

} // namespace bulwark
