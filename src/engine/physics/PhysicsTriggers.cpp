// Trigger detection after each step, and delivery of the entries to game code.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>

namespace engine {

using namespace physics;

namespace {

// Collects the result of one exact pair test for Touching.
class TouchCallback : public btCollisionWorld::ContactResultCallback {
public:
    // The default filter compares collision groups and masks. Colliders join the world with a mask
    // of 0, so it would turn them away.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet can also report points where the shapes are still slightly apart. Those have a
        // positive distance, while 0 is contact and a negative value is overlap.
        if (point.getDistance() <= 0) {
            touching = true;
        }
        return 0;
    }
    bool touching = false;
};

} // namespace

bool PhysicsWorld::Impl::Touching(const Collider& trigger, const Collider& other) {
    const btCollisionObject& a = *trigger.m_Object;
    const btCollisionObject& b = *other.m_Object;
    // When both shapes are spheres this branch wins, and the trigger is the sphere tested against
    // the other object.
    if (a.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        return SphereTouches(b, a.getWorldTransform().getOrigin(),
                             static_cast<const btSphereShape*>(a.getCollisionShape())->getRadius());
    }
    if (b.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        return SphereTouches(a, b.getWorldTransform().getOrigin(),
                             static_cast<const btSphereShape*>(b.getCollisionShape())->getRadius());
    }
    TouchCallback callback;
    world.contactPairTest(const_cast<btCollisionObject*>(&a), const_cast<btCollisionObject*>(&b), callback);
    return callback.touching;
}

// Works in three stages: the trigger's bounds pick candidates from the tree, Touching tests each
// one exactly, and the sorted result is compared with the previous step's pairs. With (T, A) in
// touching and (T, A), (T, B) in current, only (T, B) becomes an event.
void PhysicsWorld::Impl::DetectTriggers() {
    current.clear();
    for (std::size_t index = 0; index < colliders.size(); ++index) {
        // Triggers are found from the pose records, which every step brings up to date first.
        if (!poses[index].trigger) {
            continue;
        }
        Collider* trigger = colliders[index];
        const btBroadphaseProxy* proxy = trigger->m_Object->getBroadphaseHandle();
        candidates.clear();
        const SceneObject* owner = &trigger->GetSceneObject();
        AabbCallback callback([&](const btBroadphaseProxy* found) {
            const auto* object = static_cast<const btCollisionObject*>(found->m_clientObject);
            Collider* other = ColliderOf(object);
            // Leaves out other triggers and colliders on the trigger's own object, which also
            // rules out the trigger finding itself.
            if (other && !(object->getUserIndex() & TRIGGER_BIT) && &other->GetSceneObject() != owner) {
                candidates.push_back(other);
            }
        });
        broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, callback);
        for (Collider* other : candidates) {
            if (Touching(*trigger, *other)) {
                current.emplace_back(trigger, other);
            }
        }
    }
    // Must stay sorted, because this list becomes touching and the next step searches it with
    // binary_search.
    std::sort(current.begin(), current.end());
    for (const Pair& pair : current) {
        if (!std::binary_search(touching.begin(), touching.end(), pair)) {
            events.push_back({pair.first, pair.second});
        }
    }
    touching.swap(current);
}

// Copies the component list into handles first, since a callback may add or remove components and
// so disturb a direct walk over it. Each handle is resolved just before its call, so a component
// destroyed or disabled by an earlier listener is skipped.
void PhysicsWorld::Impl::Notify(SceneObject& object, Collider& other) {
    listeners.assign(object.Components().size(), {});
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        listeners[i] = object.Components()[i].get();
    }
    for (const Handle<Component>& handle : listeners) {
        if (Component* component = handle.Get(); component && component->IsActiveAndEnabled()) {
            component->OnTriggerEnter(other);
        }
    }
}

void PhysicsWorld::Impl::Deliver() {
    // Game code runs from here on; it may move, disable or destroy anything, so every step re-checks.
    std::vector<TriggerEvent> pending;
    // Empties the queue before any callback runs, so the loop walks a vector that nothing else can
    // append to.
    pending.swap(events);
    for (const TriggerEvent& event : pending) {
        Collider* trigger = event.trigger.Get();
        Collider* other = event.other.Get();
        if (!trigger || !other || !trigger->IsInWorld() || !other->IsInWorld()) {
            continue;
        }
        Notify(trigger->GetSceneObject(), *other);
        // The first Notify may have destroyed either collider, so the raw pointers from before it
        // can't be reused.
        trigger = event.trigger.Get();
        other = event.other.Get();
        if (trigger && other) {
            Notify(other->GetSceneObject(), *trigger);
        }
    }
    pending.clear();
    // Swapping with a queue that has gained entries would throw them away when pending goes out of
    // scope.
    if (events.empty()) {
        events.swap(pending); // keep the storage
    }
}

} // namespace engine
