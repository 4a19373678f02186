#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <map>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Colliders never form broadphase pairs: triggers are found by tree queries of their own bounds,
// which costs per trigger rather than per pair of moving colliders.
constexpr int NO_PAIRS_GROUP = 1;
constexpr int NO_PAIRS_MASK = 0;
// A scale change smaller than this keeps the shape.
constexpr float SCALE_TOLERANCE = 1e-6f;

Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

// The collision object's user index mirrors its collider's layer and trigger flag, so queries
// filter without reaching into the scene graph.
constexpr int TRIGGER_BIT = 0x100;
constexpr int LAYER_BITS = 0xFF;

int FilterIndex(const Collider& collider) {
    return collider.GetSceneObject().Layer() | (collider.IsTrigger() ? TRIGGER_BIT : 0);
}

bool Accepts(const btBroadphaseProxy* proxy, std::uint32_t layerMask, TriggerQuery triggers, const Collider* ignore) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const int filter = object->getUserIndex();
    if (filter < 0 || (triggers == TriggerQuery::IGNORE && (filter & TRIGGER_BIT))) {
        return false;
    }
    return LayerMask::Contains(layerMask, filter & LAYER_BITS) && (!ignore || ColliderOf(object) != ignore);
}

// Closest point of triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5).
btVector3 ClosestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 ab = b - a;
    const btVector3 ac = c - a;
    const btVector3 ap = p - a;
    const btScalar d1 = ab.dot(ap);
    const btScalar d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) {
        return a;
    }
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp);
    const btScalar d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) {
        return b;
    }
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        return a + ab * (d1 / (d1 - d3));
    }
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp);
    const btScalar d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) {
        return c;
    }
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        return a + ac * (d2 / (d2 - d6));
    }
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    const btScalar denominator = 1 / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

class SphereTriangleTest : public btTriangleCallback {
public:
    SphereTriangleTest(const btVector3& center, btScalar radius) : m_Center(center), m_RadiusSquared(radius * radius) {}
    void processTriangle(btVector3* triangle, int, int) override {
        if (!m_Touching &&
            (ClosestPointOnTriangle(m_Center, triangle[0], triangle[1], triangle[2]) - m_Center).length2() <=
                m_RadiusSquared) {
            m_Touching = true;
        }
    }
    [[nodiscard]] bool Touching() const noexcept { return m_Touching; }

private:
    btVector3 m_Center;
    btScalar m_RadiusSquared;
    bool m_Touching = false;
};

// Exact test of a sphere against one collision object, in the object's own space.
bool SphereTouches(const btCollisionObject& object, const btVector3& center, btScalar radius) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btVector3 local = object.getWorldTransform().invXform(center);
    switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
        const btScalar reach = radius + static_cast<const btSphereShape*>(shape)->getRadius();
        return local.length2() <= reach * reach;
    }
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        const btVector3 closest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                                btClamped(local.z(), -half.z(), half.z()));
        return (local - closest).length2() <= radius * radius;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        const int axis = capsule->getUpAxis();
        btVector3 closest(0, 0, 0);
        closest[axis] = btClamped(local[axis], -capsule->getHalfHeight(), capsule->getHalfHeight());
        const btScalar reach = radius + capsule->getRadius();
        return (local - closest).length2() <= reach * reach;
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE:
    case SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE: {
        SphereTriangleTest test(local, radius);
        const btVector3 extent(radius, radius, radius);
        static_cast<const btConcaveShape*>(shape)->processAllTriangles(&test, local - extent, local + extent);
        return test.Touching();
    }
    case EMPTY_SHAPE_PROXYTYPE:
        return false;
    default:
        return true; // bounds overlap already established; no exact test for other shapes
    }
}

class ClosestRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    ClosestRayCallback(const btVector3& from, const btVector3& to, std::uint32_t layerMask, TriggerQuery triggers)
        : ClosestRayResultCallback(from, to), m_LayerMask(layerMask), m_Triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(proxy, m_LayerMask, m_Triggers, nullptr);
    }

private:
    std::uint32_t m_LayerMask;
    TriggerQuery m_Triggers;
};

// One hit per collider, its nearest: a triangle mesh reports every face the ray crosses.
class AllRayCallback : public btCollisionWorld::RayResultCallback {
public:
    struct Entry {
        const btCollisionObject* object;
        btScalar fraction;
        btVector3 normal;
    };
    AllRayCallback(std::uint32_t layerMask, TriggerQuery triggers, std::vector<Entry>& entries)
        : m_LayerMask(layerMask), m_Triggers(triggers), m_Entries(entries) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(proxy, m_LayerMask, m_Triggers, nullptr);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        for (Entry& entry : m_Entries) {
            if (entry.object == result.m_collisionObject) {
                if (result.m_hitFraction < entry.fraction) {
                    entry.fraction = result.m_hitFraction;
                    entry.normal = normal;
                }
                return m_closestHitFraction;
            }
        }
        m_Entries.push_back({result.m_collisionObject, result.m_hitFraction, normal});
        m_collisionObject = result.m_collisionObject;
        return m_closestHitFraction;
    }

private:
    std::uint32_t m_LayerMask;
    TriggerQuery m_Triggers;
    std::vector<Entry>& m_Entries;
};

// Slack around a collider's box when deciding whether a ray can strike it: the narrow phase stops
// within 0.01 of a convex surface, so a hit it reports always lies inside the box grown by this.
constexpr btScalar RAY_BOUNDS_SLACK = 0.05f;

struct RayCandidate {
    btCollisionObject* object;
    btScalar entry; // fraction of the ray where it enters the collider's (grown) box
    int order;      // place in the tree's own visiting order, which settles equal hits as Bullet does
};

// Collects the colliders whose boxes the ray from–to crosses, in the order the tree visits them.
// Set up like Bullet's own ray test, so that the tree visits exactly the leaves it would.
class RayCandidates : public btBroadphaseRayCallback {
public:
    RayCandidates(const btVector3& from, const btVector3& to, std::uint32_t layerMask, TriggerQuery triggers,
                  std::vector<RayCandidate>& out)
        : m_From(from), m_Delta(to - from), m_LayerMask(layerMask), m_Triggers(triggers), m_Out(out) {
        btVector3 direction = to - from;
        direction.normalize();
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] =
                direction[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < btScalar(0);
        }
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (!Accepts(proxy, m_LayerMask, m_Triggers, nullptr)) {
            return true;
        }
        const int order = m_Order++;
        const btVector3 slack(RAY_BOUNDS_SLACK, RAY_BOUNDS_SLACK, RAY_BOUNDS_SLACK);
        const btVector3 minimum = proxy->m_aabbMin - slack;
        const btVector3 maximum = proxy->m_aabbMax + slack;
        btScalar enter = 0;
        btScalar leave = 1;
        for (int axis = 0; axis < 3; ++axis) {
            if (m_Delta[axis] == btScalar(0)) {
                if (m_From[axis] < minimum[axis] || m_From[axis] > maximum[axis]) {
                    return true;
                }
                continue;
            }
            btScalar near = (minimum[axis] - m_From[axis]) / m_Delta[axis];
            btScalar far = (maximum[axis] - m_From[axis]) / m_Delta[axis];
            if (near > far) {
                std::swap(near, far);
            }
            enter = std::max(enter, near);
            leave = std::min(leave, far);
            if (enter > leave) {
                return true;
            }
        }
        m_Out.push_back({static_cast<btCollisionObject*>(proxy->m_clientObject), enter, order});
        return true;
    }

private:
    btVector3 m_From;
    btVector3 m_Delta;
    std::uint32_t m_LayerMask;
    TriggerQuery m_Triggers;
    std::vector<RayCandidate>& m_Out;
    int m_Order = 0;
};

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btVector3& from, const btVector3& to, std::uint32_t layerMask, TriggerQuery triggers,
                  const Collider* ignore)
        : ClosestConvexResultCallback(from, to), m_LayerMask(layerMask), m_Triggers(triggers), m_Ignore(ignore) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(proxy, m_LayerMask, m_Triggers, m_Ignore);
    }

private:
    std::uint32_t m_LayerMask;
    TriggerQuery m_Triggers;
    const Collider* m_Ignore;
};

class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCallback(const btCollisionObject& probe, std::uint32_t layerMask, const Collider* ignore)
        : m_Probe(probe), m_LayerMask(layerMask), m_Ignore(ignore) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(proxy, m_LayerMask, TriggerQuery::IGNORE, m_Ignore);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const btScalar depth = -point.getDistance();
        if (depth > m_Depth) {
            m_Depth = depth;
            // The normal points from the second object towards the first.
            const btScalar side = wrap0->getCollisionObject() == &m_Probe ? 1 : -1;
            m_Push = point.m_normalWorldOnB * (side * depth);
        }
        return 0;
    }
    [[nodiscard]] const btVector3& Push() const noexcept { return m_Push; }

private:
    const btCollisionObject& m_Probe;
    std::uint32_t m_LayerMask;
    const Collider* m_Ignore;
    btScalar m_Depth = 0;
    btVector3 m_Push{0, 0, 0};
};

class TouchCallback : public btCollisionWorld::ContactResultCallback {
public:
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() <= 0) {
            touching = true;
        }
        return 0;
    }
    bool touching = false;
};

template <typename Visit>
class AabbCallback : public btBroadphaseAabbCallback {
public:
    explicit AabbCallback(Visit visit) : m_Visit(std::move(visit)) {}
    bool process(const btBroadphaseProxy* proxy) override {
        m_Visit(proxy);
        return true;
    }

private:
    Visit m_Visit;
};

// A capsule shape along world segment point0–point1 and its pose at the segment's middle.
struct CapsuleProbe {
    CapsuleProbe(const Vec3& point0, const Vec3& point1, float radius)
        : shape(radius, glm::length(point1 - point0)) {
        const Vec3 axis = point1 - point0;
        const float length = glm::length(axis);
        const Quat rotation = length > 1e-6f ? glm::rotation(VEC3_UP, axis / length) : Quat(1, 0, 0, 0);
        pose = btTransform(ToBullet(rotation), ToBullet(0.5f * (point0 + point1)));
    }
    btCapsuleShape shape;
    btTransform pose;
};

bool IsFiniteScalar(float value) noexcept { return std::isfinite(value); }

} // namespace

struct PhysicsWorld::Impl {
    Impl() : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration) {
        broadphase.m_deferedcollide = true;
        world.setForceUpdateAllAabbs(false);
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;

    std::vector<Collider*> colliders;
    // Deeper hierarchies are re-posed at every synchronisation.
    static constexpr int MAX_CACHED_DEPTH = 8;
    // What each collider's pose was made from, side by side with `colliders` so that a pass over
    // still colliders reads this array and the transforms' versions, not the colliders.
    struct PoseState {
        // The transforms from the collider's object up to its root, and their versions then; the
        // length is -1 while the collider waits for a pose.
        std::array<const Transform*, MAX_CACHED_DEPTH> chain{};
        std::array<std::uint32_t, MAX_CACHED_DEPTH> versions{};
        int chainLength = -1;
        bool trigger = false;
    };
    std::vector<PoseState> poses;
    // Collision objects are lent to colliders from chunks, so neighbours in the scene (the parts of
    // a figure, made one after another) are neighbours in memory too.
    static constexpr int OBJECTS_PER_CHUNK = 256;
    std::vector<std::unique_ptr<btCollisionObject[]>> objectChunks;
    std::vector<btCollisionObject*> freeObjects;
    btCollisionObject* TakeObject();
    void GiveBack(btCollisionObject* object);
    std::uint64_t syncedChangeCount = ~std::uint64_t{0};
    bool dirty = true;

    // Trigger pairs touching after the last step, sorted; and the scratch of the current step.
    using Pair = std::pair<Collider*, Collider*>;
    std::vector<Pair> touching;
    std::vector<Pair> current;
    std::vector<Collider*> candidates;
    struct TriggerEvent {
        Handle<Collider> trigger;
        Handle<Collider> other;
    };
    std::vector<TriggerEvent> events;
    std::vector<AllRayCallback::Entry> rayEntries;
    std::vector<RayCandidate> rayCandidates;
    // Gathers the candidates of the ray from–to into rayCandidates, in the tree's visiting order.
    void CollectRayCandidates(const btVector3& from, const btVector3& to, std::uint32_t layerMask,
                              TriggerQuery triggers);
    std::vector<Handle<Component>> listeners;
    // Convex shapes by kind and size: one shape serves every collider that has it, which keeps the
    // narrow phase of queries in cache.
    std::map<std::array<float, 5>, std::weak_ptr<btCollisionShape>> sharedShapes;
    std::shared_ptr<btCollisionShape> Share(btCollisionShape* shape);

    // World poses along the chain of the last collider posed in a synchronisation pass, from its
    // root down: the parts of one figure sit next to each other in the list and share the top of
    // their chains, which is then worked out once per figure rather than once per part.
    struct PassPoses {
        struct Level {
            const Transform* transform = nullptr;
            Vec3 position{0.0f};
            Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
            Vec3 scale{1.0f};
        };
        std::array<Level, MAX_CACHED_DEPTH> levels{};
        int depth = 0;
    };
    // Re-poses the collider at `index` unless its chain is unchanged; true when it was re-posed.
    bool Pose(std::size_t index, PassPoses* pass = nullptr);
    void RebuildShape(Collider& collider, const Vec3& scale);
    [[nodiscard]] float Reach(const Vec3& origin) const;
    [[nodiscard]] bool Touching(const Collider& trigger, const Collider& other);
    void DetectTriggers();
    void Deliver();
    void Notify(SceneObject& object, Collider& other);
};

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

btCollisionObject* PhysicsWorld::Impl::TakeObject() {
    if (freeObjects.empty()) {
        objectChunks.push_back(std::make_unique<btCollisionObject[]>(OBJECTS_PER_CHUNK));
        btCollisionObject* chunk = objectChunks.back().get();
        for (int i = OBJECTS_PER_CHUNK - 1; i >= 0; --i) {
            freeObjects.push_back(&chunk[i]);
        }
    }
    btCollisionObject* object = freeObjects.back();
    freeObjects.pop_back();
    object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    return object;
}

void PhysicsWorld::Impl::GiveBack(btCollisionObject* object) {
    object->setUserPointer(nullptr);
    object->setUserIndex(-1);
    object->setCollisionShape(nullptr);
    freeObjects.push_back(object);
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

void PhysicsWorld::Impl::CollectRayCandidates(const btVector3& from, const btVector3& to, std::uint32_t layerMask,
                                              TriggerQuery triggers) {
    rayCandidates.clear();
    RayCandidates collector(from, to, layerMask, triggers, rayCandidates);
    broadphase.rayTest(from, to, collector);
}

float PhysicsWorld::Impl::Reach(const Vec3& origin) const {
    btVector3 minimum;
    btVector3 maximum;
    broadphase.getBroadphaseAabb(minimum, maximum);
    float reach = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point((corner & 1) ? maximum.x() : minimum.x(), (corner & 2) ? maximum.y() : minimum.y(),
                         (corner & 4) ? maximum.z() : minimum.z());
        reach = std::max(reach, glm::length(point - origin));
    }
    return reach + 1.0f;
}

bool PhysicsWorld::Impl::Touching(const Collider& trigger, const Collider& other) {
    const btCollisionObject& a = *trigger.m_Object;
    const btCollisionObject& b = *other.m_Object;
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
    std::sort(current.begin(), current.end());
    for (const Pair& pair : current) {
        if (!std::binary_search(touching.begin(), touching.end(), pair)) {
            events.push_back({pair.first, pair.second});
        }
    }
    touching.swap(current);
}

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
    pending.swap(events);
    for (const TriggerEvent& event : pending) {
        Collider* trigger = event.trigger.Get();
        Collider* other = event.other.Get();
        if (!trigger || !other || !trigger->IsInWorld() || !other->IsInWorld()) {
            continue;
        }
        Notify(trigger->GetSceneObject(), *other);
        trigger = event.trigger.Get();
        other = event.other.Get();
        if (trigger && other) {
            Notify(other->GetSceneObject(), *trigger);
        }
    }
    pending.clear();
    if (events.empty()) {
        events.swap(pending); // keep the storage
    }
}

PhysicsWorld::PhysicsWorld() : m_Impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* collider : m_Impl->colliders) {
        m_Impl->world.removeCollisionObject(collider->m_Object);
        collider->m_Object = nullptr;
        collider->m_World = nullptr;
        collider->m_WorldIndex = -1;
    }
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Get().GetOrAddSystem<PhysicsWorld>(); }

int PhysicsWorld::ColliderCount() const noexcept { return static_cast<int>(m_Impl->colliders.size()); }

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
    collider.m_WorldIndex = static_cast<int>(impl.colliders.size());
    impl.colliders.push_back(&collider);
    impl.poses.emplace_back();
    impl.Pose(impl.colliders.size() - 1);
    impl.world.addCollisionObject(collider.m_Object, NO_PAIRS_GROUP, NO_PAIRS_MASK);
    impl.dirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    assert(collider.m_World == this);
    Impl& impl = *m_Impl;
    impl.world.removeCollisionObject(collider.m_Object);
    impl.GiveBack(collider.m_Object);
    collider.m_Object = nullptr;
    const auto index = static_cast<std::size_t>(collider.m_WorldIndex);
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

void PhysicsWorld::OnPhysicsStep(float step) {
    (void)step;
    SyncTransforms();
    // The tree re-balances a little every step, as moving leaves make it lopsided.
    m_Impl->broadphase.m_sets[0].optimizeIncremental(1);
    m_Impl->DetectTriggers();
    m_Impl->Deliver();
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, TriggerQuery triggers) {
    const float length = glm::length(direction);
    if (!IsFinite(origin) || !IsFiniteScalar(length) || length <= 0.0f || std::isnan(maxDistance) ||
        maxDistance <= 0.0f) {
        return false;
    }
    SyncTransforms();
    Impl& impl = *m_Impl;
    if (impl.colliders.empty()) {
        return false;
    }
    const Vec3 unit = direction / length;
    const float distance = std::min(maxDistance, impl.Reach(origin));
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * distance);
    // The same answer as one pass of Bullet's ray test over the tree (the nearest hit, the first in the
    // tree's order among equals), but the colliders are tried nearest box first, so the search ends
    // at the first box that starts beyond the best hit instead of testing every shape along the ray.
    impl.CollectRayCandidates(from, to, layerMask, triggers);
    std::vector<RayCandidate>& candidates = impl.rayCandidates;
    std::sort(candidates.begin(), candidates.end(), [](const RayCandidate& a, const RayCandidate& b) {
        return a.entry != b.entry ? a.entry < b.entry : a.order < b.order;
    });
    btTransform fromPose;
    fromPose.setIdentity();
    fromPose.setOrigin(from);
    btTransform toPose;
    toPose.setIdentity();
    toPose.setOrigin(to);
    const btCollisionObject* best = nullptr;
    btScalar bestFraction = 1;
    int bestOrder = 0;
    btVector3 bestNormal(0, 0, 0);
    for (const RayCandidate& candidate : candidates) {
        if (best && candidate.entry > bestFraction) {
            break;
        }
        ClosestRayCallback callback(from, to, layerMask, triggers);
        // Bullet keeps a hit only when it is strictly nearer than the best so far; one equal to the
        // best counts when it comes earlier in the tree's order.
        if (best && candidate.order < bestOrder) {
            callback.m_closestHitFraction = std::nextafter(bestFraction, btScalar(2));
        } else {
            callback.m_closestHitFraction = bestFraction;
        }
        btCollisionWorld::rayTestSingle(fromPose, toPose, candidate.object, candidate.object->getCollisionShape(),
                                        candidate.object->getWorldTransform(), callback);
        if (!callback.hasHit()) {
            continue;
        }
        const btScalar fraction = callback.m_closestHitFraction;
        if (!best || fraction < bestFraction || (fraction == bestFraction && candidate.order < bestOrder)) {
            best = callback.m_collisionObject;
            bestFraction = fraction;
            bestOrder = candidate.order;
            bestNormal = callback.m_hitNormalWorld;
        }
    }
    if (!best) {
        return false;
    }
    hit.collider = ColliderOf(best);
    hit.distance = bestFraction * distance;
    hit.point = origin + unit * hit.distance;
    const Vec3 normal = FromBullet(bestNormal);
    hit.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : -unit;
    return true;
}

int PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                             float maxDistance, std::uint32_t layerMask, TriggerQuery triggers) {
    hits.clear();
    const float length = glm::length(direction);
    if (!IsFinite(origin) || !IsFiniteScalar(length) || length <= 0.0f || std::isnan(maxDistance) ||
        maxDistance <= 0.0f) {
        return 0;
    }
    SyncTransforms();
    Impl& impl = *m_Impl;
    if (impl.colliders.empty()) {
        return 0;
    }
    const Vec3 unit = direction / length;
    const float distance = std::min(maxDistance, impl.Reach(origin));
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * distance);
    impl.rayEntries.clear();
    AllRayCallback callback(layerMask, triggers, impl.rayEntries);
    // Bullet's ray test, in its order, without the shapes whose boxes the ray misses.
    impl.CollectRayCandidates(from, to, layerMask, triggers);
    btTransform fromPose;
    fromPose.setIdentity();
    fromPose.setOrigin(from);
    btTransform toPose;
    toPose.setIdentity();
    toPose.setOrigin(to);
    for (const RayCandidate& candidate : impl.rayCandidates) {
        btCollisionWorld::rayTestSingle(fromPose, toPose, candidate.object, candidate.object->getCollisionShape(),
                                        candidate.object->getWorldTransform(), callback);
    }
    for (const AllRayCallback::Entry& entry : impl.rayEntries) {
        RaycastHit hit;
        hit.collider = ColliderOf(entry.object);
        hit.distance = entry.fraction * distance;
        hit.point = origin + unit * hit.distance;
        const Vec3 normal = FromBullet(entry.normal);
        hit.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : -unit;
        hits.push_back(hit);
    }
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(hits.size());
}

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::span<Collider*> results,
                                std::uint32_t layerMask, TriggerQuery triggers) {
    if (results.empty() || !IsFinite(center) || !IsFiniteScalar(radius) || radius < 0.0f) {
        return 0;
    }
    SyncTransforms();
    Impl& impl = *m_Impl;
    const btVector3 middle = ToBullet(center);
    const btVector3 extent(radius, radius, radius);
    std::size_t count = 0;
    AabbCallback callback([&](const btBroadphaseProxy* proxy) {
        if (count == results.size() || !Accepts(proxy, layerMask, triggers, nullptr)) {
            return;
        }
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (SphereTouches(*object, middle, radius)) {
            results[count++] = ColliderOf(object);
        }
    });
    impl.broadphase.aabbTest(middle - extent, middle + extent, callback);
    return static_cast<int>(count);
}

bool PhysicsWorld::CapsuleCast(const Vec3& point0, const Vec3& point1, float radius, const Vec3& direction,
                               RaycastHit& hit, float maxDistance, std::uint32_t layerMask, TriggerQuery triggers,
                               const Collider* ignore) {
    const float length = glm::length(direction);
    if (!IsFinite(point0) || !IsFinite(point1) || !IsFiniteScalar(radius) || radius <= 0.0f ||
        !IsFiniteScalar(length) || length <= 0.0f || std::isnan(maxDistance) || maxDistance <= 0.0f) {
        return false;
    }
    SyncTransforms();
    Impl& impl = *m_Impl;
    if (impl.colliders.empty()) {
        return false;
    }
    const Vec3 unit = direction / length;
    const float distance = std::min(maxDistance, impl.Reach(0.5f * (point0 + point1)) + radius);
    CapsuleProbe probe(point0, point1, radius);
    btTransform end = probe.pose;
    end.setOrigin(probe.pose.getOrigin() + ToBullet(unit * distance));
    SweepCallback callback(probe.pose.getOrigin(), end.getOrigin(), layerMask, triggers, ignore);
    impl.world.convexSweepTest(&probe.shape, probe.pose, end, callback);
    if (!callback.hasHit()) {
        return false;
    }
    hit.collider = ColliderOf(callback.m_hitCollisionObject);
    hit.distance = callback.m_closestHitFraction * distance;
    hit.point = FromBullet(callback.m_hitPointWorld);
    const Vec3 normal = FromBullet(callback.m_hitNormalWorld);
    hit.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : -unit;
    return true;
}

Vec3 PhysicsWorld::ComputePenetration(const Vec3& point0, const Vec3& point1, float radius, std::uint32_t layerMask,
                                      const Collider* ignore) {
    if (!IsFinite(point0) || !IsFinite(point1) || !IsFiniteScalar(radius) || radius <= 0.0f) {
        return Vec3(0.0f);
    }
    SyncTransforms();
    CapsuleProbe probe(point0, point1, radius);
    btCollisionObject object;
    object.setCollisionShape(&probe.shape);
    object.setWorldTransform(probe.pose);
    PenetrationCallback callback(object, layerMask, ignore);
    m_Impl->world.contactTest(&object, callback);
    return FromBullet(callback.Push());
}

} // namespace engine
