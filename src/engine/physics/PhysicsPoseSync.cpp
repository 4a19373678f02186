// Bringing collision objects to their scene objects' world poses, and the shapes they share.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>

namespace engine {

using namespace physics;

void PhysicsWorld::SyncTransforms() {
    Impl& impl = *m_Impl;
    if (!impl.dirty && impl.syncedChangeCount == Transform::ChangeCount()) {
        return;
    }
    // Transforms do not change during the pass, so a parent's pose holds for all of its children.
    Impl::PassPoses pass;
    for (std::size_t index = 0; index < impl.colliders.size(); ++index) {
        impl.Pose(index, &pass);
    }
    impl.syncedChangeCount = Transform::ChangeCount();
    impl.dirty = false;
}

bool PhysicsWorld::Impl::Pose(std::size_t index, PassPoses* pass) {
    PoseState& state = poses[index];
    // Still when every transform of the recorded chain has its recorded version. Going up from the
    // collider's own object and stopping at the first change keeps this safe: a transform whose
    // version is unchanged still has the parent it had (re-parenting counts as a change), so every
    // link read is alive.
    if (state.chainLength >= 0) {
        int i = 0;
        while (i < state.chainLength &&
               state.chain[static_cast<std::size_t>(i)]->Version() == state.versions[static_cast<std::size_t>(i)]) {
            ++i;
        }
        if (i == state.chainLength) {
            return false;
        }
    }

    Collider& collider = *colliders[index];
    std::array<const Transform*, MAX_CACHED_DEPTH> chain{};
    int depth = 0;
    for (const SceneObject* object = &collider.GetSceneObject(); object; object = object->Parent()) {
        if (depth < MAX_CACHED_DEPTH) {
            chain[static_cast<std::size_t>(depth)] = &object->GetTransform();
        }
        ++depth;
    }

    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    if (depth <= MAX_CACHED_DEPTH) {
        // From the root down; the levels this chain shares with the previous one are taken as they are.
        int level = 0;
        if (pass) {
            while (level < pass->depth && level < depth &&
                   pass->levels[static_cast<std::size_t>(level)].transform ==
                       chain[static_cast<std::size_t>(depth - 1 - level)]) {
                ++level;
            }
            if (level > 0) {
                const PassPoses::Level& shared = pass->levels[static_cast<std::size_t>(level - 1)];
                position = shared.position;
                rotation = shared.rotation;
                scale = shared.scale;
            }
        }
        for (; level < depth; ++level) {
            const Transform& transform = *chain[static_cast<std::size_t>(depth - 1 - level)];
            position += rotation * (scale * transform.LocalPosition());
            rotation = rotation * transform.LocalRotation();
            scale *= transform.LocalScale();
            if (pass) {
                pass->levels[static_cast<std::size_t>(level)] = {&transform, position, rotation, scale};
            }
        }
        if (pass) {
            pass->depth = depth;
        }
        for (int i = 0; i < depth; ++i) {
            state.chain[static_cast<std::size_t>(i)] = chain[static_cast<std::size_t>(i)];
            state.versions[static_cast<std::size_t>(i)] = chain[static_cast<std::size_t>(i)]->Version();
        }
        state.chainLength = depth;
    } else {
        const Transform& transform = collider.GetTransform();
        position = transform.Position();
        rotation = transform.Rotation();
        scale = transform.LossyScale();
        state.chainLength = -1;
    }
    state.trigger = collider.m_IsTrigger;

    const bool reshaped = collider.m_ShapeDirty || !collider.m_Shape ||
                          glm::any(glm::greaterThan(glm::abs(scale - collider.m_ShapeScale), Vec3(SCALE_TOLERANCE)));
    if (reshaped) {
        RebuildShape(collider, scale);
    }
    const btTransform pose(ToBullet(rotation), ToBullet(position + rotation * (scale * collider.m_Center)));
    btCollisionObject& object = *collider.m_Object;
    object.setWorldTransform(pose);
    object.setUserIndex(FilterIndex(collider));
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        btVector3 minimum;
        btVector3 maximum;
        object.getCollisionShape()->getAabb(pose, minimum, maximum);
        // The tree keeps a moved leaf's box a little larger, so small moves cost nothing; a new
        // shape gets its exact box at once, or a shrunk shape would keep the old size in the tree.
        if (reshaped) {
            broadphase.setAabbForceUpdate(proxy, minimum, maximum, &dispatcher);
        } else {
            broadphase.setAabb(proxy, minimum, maximum, &dispatcher);
        }
    }
    return true;
}

std::shared_ptr<btCollisionShape> PhysicsWorld::Impl::Share(btCollisionShape* shape) {
    std::array<float, 5> key{};
    key[0] = static_cast<float>(shape->getShapeType());
    switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        key = {key[0], half.x(), half.y(), half.z(), shape->getMargin()};
        break;
    }
    case SPHERE_SHAPE_PROXYTYPE:
        key[1] = static_cast<const btSphereShape*>(shape)->getRadius();
        break;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        key = {key[0], static_cast<float>(capsule->getUpAxis()), capsule->getRadius(), capsule->getHalfHeight(), 0.0f};
        break;
    }
    default:
        return std::shared_ptr<btCollisionShape>(shape); // meshes and the like stay one per collider
    }
    std::weak_ptr<btCollisionShape>& entry = sharedShapes[key];
    if (std::shared_ptr<btCollisionShape> existing = entry.lock()) {
        delete shape;
        return existing;
    }
    std::shared_ptr<btCollisionShape> owned(shape);
    entry = owned;
    if (sharedShapes.size() > 64 && sharedShapes.size() % 64 == 0) {
        std::erase_if(sharedShapes, [](const auto& item) { return item.second.expired(); });
    }
    return owned;
}

void PhysicsWorld::Impl::RebuildShape(Collider& collider, const Vec3& scale) {
    std::shared_ptr<btCollisionShape> shape = Share(collider.CreateShape(scale));
    collider.m_Object->setCollisionShape(shape.get());
    collider.m_Shape = std::move(shape);
    collider.m_ShapeScale = scale;
    collider.m_ShapeDirty = false;
}

} // namespace engine
