// The world's membership: colliders joining and leaving, and the fixed step.
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/core/Engine.h"

#include <cassert>

namespace engine {

using namespace physics;

PhysicsWorld::PhysicsWorld() : m_Impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Colliders may outlive the world, so each is detached and left without pointers into it. The
    // collision objects themselves are freed with the chunks in Impl.
    for (Collider* collider : m_Impl->colliders) {
        m_Impl->world.removeCollisionObject(collider->m_Object);
        collider->m_Object = nullptr;
        collider->m_World = nullptr;
        collider->m_WorldIndex = -1;
    }
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Get().GetOrAddSystem<PhysicsWorld>(); }

int PhysicsWorld::ColliderCount() const noexcept { return static_cast<int>(m_Impl->colliders.size()); }

// The collider must be in the world, since its index selects the pose record. A chainLength of -1
// marks that one record as waiting, and dirty notes that some record is.
void PhysicsWorld::Repose(Collider& collider) noexcept {
    m_Impl->poses[static_cast<std::size_t>(collider.m_WorldIndex)].chainLength = -1;
    m_Impl->dirty = true;
}

void PhysicsWorld::Add(Collider& collider) {
    assert(!collider.m_World && "a collider is added to the world once");
    Impl& impl = *m_Impl;
    collider.m_Object = impl.TakeObject();
    collider.m_Object->setUserPointer(&collider);
    if (collider.m_Shape) {
        collider.m_Object->setCollisionShape(collider.m_Shape.get());
    }
    collider.m_World = this;
    // Taken before the push, so with three colliders present the new one gets index 3. The
    // colliders and poses lists must grow and shrink together, as one index serves both.
    collider.m_WorldIndex = static_cast<int>(impl.colliders.size());
    impl.colliders.push_back(&collider);
    impl.poses.emplace_back();
    // The pose has to be set before addCollisionObject, which computes the tree bounds from the
    // object's shape and transform.
    impl.Pose(impl.colliders.size() - 1);
    impl.world.addCollisionObject(collider.m_Object, NO_PAIRS_GROUP, NO_PAIRS_MASK);
    impl.dirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    assert(collider.m_World == this);
    Impl& impl = *m_Impl;
    // The object leaves the Bullet world while it still has its shape and user pointer, because
    // GiveBack clears both.
    impl.world.removeCollisionObject(collider.m_Object);
    impl.GiveBack(collider.m_Object);
    collider.m_Object = nullptr;
    const auto index = static_cast<std::size_t>(collider.m_WorldIndex);
    // Fills the gap with the last collider, so removal takes constant time but changes the order.
    // Removing index 1 of 4 moves the collider at 3 to 1. If the removed collider is itself the
    // last, these lines write its own index back, which is why its index is reset to -1 only
    // afterwards.
    impl.colliders[index] = impl.colliders.back();
    impl.colliders[index]->m_WorldIndex = static_cast<int>(index);
    impl.colliders.pop_back();
    impl.poses[index] = impl.poses.back();
    impl.poses.pop_back();
    collider.m_World = nullptr;
    collider.m_WorldIndex = -1;
    // Leaving the world ends its trigger contacts, so coming back counts as a new entry.
    std::erase_if(impl.touching, [&collider](const Impl::Pair& pair) {
        return pair.first == &collider || pair.second == &collider;
    });
}

void PhysicsWorld::OnPhysicsStep(float step) {
    (void)step;
    // Detection relies on the trigger flags in the pose records and on the bounds in the tree, so
    // both are refreshed first.
    SyncTransforms();
    // The tree re-balances a little every step, as moving leaves make it lopsided.
    m_Impl->broadphase.m_sets[0].optimizeIncremental(1);
    m_Impl->DetectTriggers();
    m_Impl->Deliver();
}

btCollisionObject* PhysicsWorld::Impl::TakeObject() {
    if (freeObjects.empty()) {
        objectChunks.push_back(std::make_unique<btCollisionObject[]>(OBJECTS_PER_CHUNK));
        btCollisionObject* chunk = objectChunks.back().get();
        // Filled backwards because objects are taken from the end: chunk[0] is lent first, then
        // chunk[1], which keeps colliders added in succession adjacent in memory.
        for (int i = OBJECTS_PER_CHUNK - 1; i >= 0; --i) {
            freeObjects.push_back(&chunk[i]);
        }
    }
    btCollisionObject* object = freeObjects.back();
    freeObjects.pop_back();
    object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    return object;
}

// A user index of -1 makes Accepts refuse the object, and a null user pointer makes ColliderOf
// return null.
void PhysicsWorld::Impl::GiveBack(btCollisionObject* object) {
    object->setUserPointer(nullptr);
    object->setUserIndex(-1);
    object->setCollisionShape(nullptr);
    freeObjects.push_back(object);
}

} // namespace engine
