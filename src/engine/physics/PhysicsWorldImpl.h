#pragma once

// The inside of PhysicsWorld, shared by its sources: the world's state (PhysicsWorld.cpp),
// pose synchronisation (PhysicsPoseSync.cpp), trigger detection (PhysicsTriggers.cpp) and
// queries (PhysicsQueries.cpp). Engine-private: nothing outside engine/physics includes it.

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine::physics {

// Colliders never form broadphase pairs: triggers are found by tree queries of their own bounds,
// which costs per trigger rather than per pair of moving colliders.
constexpr int NO_PAIRS_GROUP = 1;
constexpr int NO_PAIRS_MASK = 0;
// A scale change smaller than this keeps the shape.
constexpr float SCALE_TOLERANCE = 1e-6f;

inline Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

// The collision object's user index mirrors its collider's layer and trigger flag, so queries
// filter without reaching into the scene graph.
constexpr int TRIGGER_BIT = 0x100;
constexpr int LAYER_BITS = 0xFF;

inline int FilterIndex(const Collider& collider) {
    return collider.GetSceneObject().Layer() | (collider.IsTrigger() ? TRIGGER_BIT : 0);
}

inline bool Accepts(const btBroadphaseProxy* proxy, std::uint32_t layerMask, TriggerQuery triggers, const Collider* ignore) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const int filter = object->getUserIndex();
    if (filter < 0 || (triggers == TriggerQuery::IGNORE && (filter & TRIGGER_BIT))) {
        return false;
    }
    return LayerMask::Contains(layerMask, filter & LAYER_BITS) && (!ignore || ColliderOf(object) != ignore);
}

/// Exact test of a sphere (world centre and radius) against one collision object.
bool SphereTouches(const btCollisionObject& object, const btVector3& center, btScalar radius);

/// One collider a ray struck, at its nearest hit.
struct RayEntry {
    const btCollisionObject* object;
    btScalar fraction;
    btVector3 normal;
};

struct RayCandidate {
    btCollisionObject* object;
    btScalar entry; // fraction of the ray where it enters the collider's (grown) box
    int order;      // place in the tree's own visiting order, which settles equal hits as Bullet does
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

} // namespace engine::physics

namespace engine {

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
    std::vector<physics::RayEntry> rayEntries;
    std::vector<physics::RayCandidate> rayCandidates;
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

} // namespace engine
