// The world's queries: rays, overlaps, sweeps and penetration. They read the world and never
// call game code.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

using namespace physics;

namespace {

// Closest point of triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5).
btVector3 ClosestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    // The plane around the triangle splits into regions nearest to a corner, an edge or the face.
    // The dot products d1 to d6 place p relative to edges ab and ac as seen from each corner, and
    // the tests go through corners and edges first, so the face is what remains at the end.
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
    // Here p lies outside edge ab but between its ends, so it projects onto the edge. With a =
    // (0,0,0), b = (1,0,0), c = (0,1,0) and p = (0.25,-1,0), d1 is 0.25 and d3 is -0.75, which
    // puts the point 0.25 / 1 of the way along ab.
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
    // va, vb and vc are the unnormalised weights of the three corners. For the same triangle and p
    // = (0.25,0.25,1) they are 0.5, 0.25 and 0.25, giving (0.25,0.25,0), the point straight below
    // p.
    const btScalar denominator = 1 / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// Receives triangles from a mesh's tree and remembers whether one of them comes within the radius
// of the centre. The centre and the triangles must be in the same space, which SphereTouches
// arranges by passing the centre in the object's own space.
class SphereTriangleTest : public btTriangleCallback {
public:
    SphereTriangleTest(const btVector3& center, btScalar radius) : m_Center(center), m_RadiusSquared(radius * radius) {}
    void processTriangle(btVector3* triangle, int, int) override {
        // The callback cannot stop Bullet's walk over the triangles, so once one touches, the rest
        // skip the costly part. Squared lengths avoid a root, and a distance equal to the radius
        // counts as touching.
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

// Bullet's closest-hit callback with the engine's filter. It makes the same Accepts call as
// RayCandidates, so both agree on what a ray may hit.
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
    using Entry = RayEntry;
    AllRayCallback(std::uint32_t layerMask, TriggerQuery triggers, std::vector<Entry>& entries)
        : m_LayerMask(layerMask), m_Triggers(triggers), m_Entries(entries) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(proxy, m_LayerMask, m_Triggers, nullptr);
    }
    // Never lowers m_closestHitFraction, because Bullet drops hits beyond that limit and colliders
    // farther along the ray would then be lost. A collider already in the list has its entry
    // updated in place when a nearer face turns up, for example from 0.6 to 0.4.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // A normal given in the object's space needs only the rotation part of the pose; the
        // translation must not affect a direction.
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

// Collects the colliders whose boxes the ray from–to crosses, in the order the tree visits them.
// Set up like Bullet's own ray test, so that the tree visits exactly the leaves it would.
class RayCandidates : public btBroadphaseRayCallback {
public:
    // Fills the base class fields that the tree's ray test reads: inverse direction, signs and
    // length. A ray from (0,0,0) to (10,0,0) has direction (1,0,0) and m_lambda_max 10. A zero
    // component gets a huge inverse instead of a division by zero.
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
    // Clips the ray against the box one axis at a time and keeps the stretch that is inside on all
    // axes so far; when that stretch becomes empty, the ray misses. Positions are fractions of the
    // whole ray, 0 at its start and 1 at its end, the same scale as Bullet's hit fractions, so
    // Raycast can compare the two directly.
    bool process(const btBroadphaseProxy* proxy) override {
        if (!Accepts(proxy, m_LayerMask, m_Triggers, nullptr)) {
            return true;
        }
        // Counted before the box test, so numbers may have gaps; only their relative order is
        // used, to settle ties.
        const int order = m_Order++;
        const btVector3 slack(RAY_BOUNDS_SLACK, RAY_BOUNDS_SLACK, RAY_BOUNDS_SLACK);
        const btVector3 minimum = proxy->m_aabbMin - slack;
        const btVector3 maximum = proxy->m_aabbMax + slack;
        // Starting at 0 means that a ray beginning inside a box gets entry 0 and is tried among
        // the first.
        btScalar enter = 0;
        btScalar leave = 1;
        for (int axis = 0; axis < 3; ++axis) {
            // A ray that does not move along this axis can only hit if it already lies between the
            // two faces; dividing by its zero delta would give infinities or NaN.
            if (m_Delta[axis] == btScalar(0)) {
                if (m_From[axis] < minimum[axis] || m_From[axis] > maximum[axis]) {
                    return true;
                }
                continue;
            }
            // For a start at x = 0, a delta of 10 and a box from 2 to 4, the slack makes it 1.95
            // to 4.05, so near is 0.195 and far is 0.405.
            btScalar near = (minimum[axis] - m_From[axis]) / m_Delta[axis];
            btScalar far = (maximum[axis] - m_From[axis]) / m_Delta[axis];
            // A ray running in the negative direction meets the maximum face first.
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

// Bullet's closest-hit callback for sweeps, with the engine's filter, which can also leave out one
// collider.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter)
        : ClosestConvexResultCallback(from, to), m_Filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(proxy, m_Filter.layerMask, m_Filter.triggers, m_Filter.ignore);
    }

private:
    // Held by value, so the callback does not depend on the lifetime of the caller's filter.
    QueryFilter m_Filter;
};

// Keeps only the deepest contact between the probe and the world, as the vector that moves the
// probe out of it. Triggers are left out, so they never push.
class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCallback(const btCollisionObject& probe, std::uint32_t layerMask, const Collider* ignore)
        : m_Probe(probe), m_LayerMask(layerMask), m_Ignore(ignore) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(proxy, m_LayerMask, TriggerQuery::IGNORE, m_Ignore);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet reports overlap as a negative distance. As m_Depth starts at 0, contacts that are
        // merely close, with a positive distance, give no push.
        const btScalar depth = -point.getDistance();
        if (depth > m_Depth) {
            m_Depth = depth;
            // The normal points from the second object towards the first.
            const btScalar side = wrap0->getCollisionObject() == &m_Probe ? 1 : -1;
            // A probe that is the first object, 0.2 deep in a floor with normal (0,1,0), gets
            // (0,0.2,0). If the probe is the second object, the sign flips so that the push still
            // leads away from the other one.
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

// A capsule shape along world segment point0–point1 and its pose at the segment's middle.
struct CapsuleProbe {
    // Bullet's capsule height is the distance between the two cap centres, without the caps.
    // Points (0,0,0) and (0,2,0) with radius 0.5 give height 2, centre (0,1,0) and a total length
    // of 3.
    CapsuleProbe(const Vec3& point0, const Vec3& point1, float radius)
        : shape(radius, glm::length(point1 - point0)) {
        const Vec3 axis = point1 - point0;
        const float length = glm::length(axis);
        // Bullet's capsule stands along its own Y axis, so it is turned from up to the segment's
        // direction. When the points coincide there is no direction to normalise and the capsule
        // is a sphere, for which the identity rotation will do.
        const Quat rotation = length > 1e-6f ? glm::rotation(VEC3_UP, axis / length) : Quat(1, 0, 0, 0);
        pose = btTransform(ToBullet(rotation), ToBullet(0.5f * (point0 + point1)));
    }
    btCapsuleShape shape;
    btTransform pose;
};

bool IsFiniteScalar(float value) noexcept { return std::isfinite(value); }

} // namespace

// Each shape is tested in the object's own space.
bool physics::SphereTouches(const btCollisionObject& object, const btVector3& center, btScalar radius) {
    const btCollisionShape* shape = object.getCollisionShape();
    // Moving the centre by the inverse pose keeps lengths, because the pose only rotates and
    // translates; the scale is already in the shape. The radius can therefore be used unchanged
    // below.
    const btVector3 local = object.getWorldTransform().invXform(center);
    switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
        const btScalar reach = radius + static_cast<const btSphereShape*>(shape)->getRadius();
        return local.length2() <= reach * reach;
    }
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        // Clamping gives the box point nearest the centre, or the centre itself when it is inside,
        // which makes the distance 0. With half extents of 1, a centre at (2,0,0) and radius 1,
        // the nearest point is (1,0,0) and the sphere just touches.
        const btVector3 closest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                                btClamped(local.z(), -half.z(), half.z()));
        return (local - closest).length2() <= radius * radius;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        const int axis = capsule->getUpAxis();
        btVector3 closest(0, 0, 0);
        // The half height covers the inner segment only, so the capsule's radius is added to the
        // reach. With half height 1 and radius 0.5, a sphere of radius 1.5 at 3 along the axis is
        // 2 from the segment's end and has a reach of 2, so it touches.
        closest[axis] = btClamped(local[axis], -capsule->getHalfHeight(), capsule->getHalfHeight());
        const btScalar reach = radius + capsule->getRadius();
        return (local - closest).length2() <= reach * reach;
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE:
    case SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE: {
        // The sphere's box picks the triangles and the callback tests each exactly. Only the
        // surface counts: a sphere wholly inside a closed mesh, clear of its faces, does not
        // touch.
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

// Refills the world's one candidate buffer, so the list lasts only until the next ray. The tree
// must hold current boxes, so callers run SyncTransforms first.
void PhysicsWorld::Impl::CollectRayCandidates(const btVector3& from, const btVector3& to, std::uint32_t layerMask,
                                              TriggerQuery triggers) {
    rayCandidates.clear();
    RayCandidates collector(from, to, layerMask, triggers, rayCandidates);
    broadphase.rayTest(from, to, collector);
}

// Distance from the origin beyond which no collider can lie: the farthest corner of the box around
// the whole tree, plus 1 so that the ray ends past it. For bounds from -10 to 10 on each axis and
// an origin at the centre this is about 17.3 + 1. It turns an unlimited query into a finite
// segment, which Bullet needs.
float PhysicsWorld::Impl::Reach(const Vec3& origin) const {
    btVector3 minimum;
    btVector3 maximum;
    broadphase.getBroadphaseAabb(minimum, maximum);
    float reach = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the corner number choose minimum or maximum for x, y and z, so 0 to 7
        // covers all eight corners.
        const Vec3 point((corner & 1) ? maximum.x() : minimum.x(), (corner & 2) ? maximum.y() : minimum.y(),
                         (corner & 4) ? maximum.z() : minimum.z());
        reach = std::max(reach, glm::length(point - origin));
    }
    return reach + 1.0f;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, TriggerQuery triggers) {
    const float length = glm::length(direction);
    // Checking the length also covers the direction's components, since a NaN or infinity in one
    // carries through. A huge direction is refused too: 1e20 squared overflows a float. An
    // infinite maxDistance is valid, so only NaN is tested there. On failure the hit is left
    // untouched.
    if (!IsFinite(origin) || !IsFiniteScalar(length) || length <= 0.0f || std::isnan(maxDistance) ||
        maxDistance <= 0.0f) {
        return false;
    }
    // Must come before Reach and the candidate search, which both read the tree's boxes.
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
    // Equal entries fall back to the tree's order, since std::sort alone would leave their order
    // open.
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
        // A box's entry is a lower bound for hits inside it, and the list is sorted by entry, so
        // nothing later can win. With the best hit at 0.3, a box entered at 0.35 ends the search.
        // An equal entry is still tested, because it may hold a tie.
        if (best && candidate.entry > bestFraction) {
            break;
        }
        ClosestRayCallback callback(from, to, layerMask, triggers);
        // Bullet keeps a hit only when it is strictly nearer than the best so far; one equal to the
        // best counts when it comes earlier in the tree's order.
        if (best && candidate.order < bestOrder) {
            // Say the best is 0.5 from order 5 and this candidate has order 2. A limit of exactly
            // 0.5 would make Bullet drop its equal hit, while the next float above lets it through
            // for the comparison below to decide.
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
    // Fractions refer to the shortened segment, not to maxDistance: 0.25 of a 20 unit segment is
    // 5.
    hit.distance = bestFraction * distance;
    hit.point = origin + unit * hit.distance;
    const Vec3 normal = FromBullet(bestNormal);
    // A zero normal cannot be normalised, so the hit then faces back along the ray.
    hit.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : -unit;
    return true;
}

int PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                             float maxDistance, std::uint32_t layerMask, TriggerQuery triggers) {
    // Cleared before the checks, so bad input also leaves an empty list and not the previous
    // results.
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
    // The callback appends to this buffer and searches it for known colliders, so entries of an
    // earlier ray must be gone.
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
    // No sorting and no early end here: each candidate may add a hit, and the order is settled
    // afterwards by distance.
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
    // Hits at equal distances come in no particular order.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(hits.size());
}

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::span<Collider*> results,
                                std::uint32_t layerMask, TriggerQuery triggers) {
    // A radius of 0 is allowed and asks which colliders contain or touch the point.
    if (results.empty() || !IsFinite(center) || !IsFiniteScalar(radius) || radius < 0.0f) {
        return 0;
    }
    SyncTransforms();
    Impl& impl = *m_Impl;
    const btVector3 middle = ToBullet(center);
    const btVector3 extent(radius, radius, radius);
    std::size_t count = 0;
    AabbCallback callback([&](const btBroadphaseProxy* proxy) {
        // Once the buffer is full, further colliders are passed over. A return value equal to the
        // buffer's size can therefore mean that there were more, and those kept are the first
        // visited, not the nearest.
        if (count == results.size() || !Accepts(proxy, layerMask, triggers, nullptr)) {
            return;
        }
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (SphereTouches(*object, middle, radius)) {
            results[count++] = ColliderOf(object);
        }
    });
    // The tree offers colliders whose boxes overlap the sphere's box; SphereTouches then removes
    // those that only come near a corner.
    impl.broadphase.aabbTest(middle - extent, middle + extent, callback);
    return static_cast<int>(count);
}

bool PhysicsWorld::CapsuleCast(const Vec3& point0, const Vec3& point1, float radius, const Vec3& direction,
                               RaycastHit& hit, float maxDistance, const QueryFilter& filter) {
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
    // Reach is measured from the capsule's middle, and the radius is added for the capsule's own
    // thickness.
    const float distance = std::min(maxDistance, impl.Reach(0.5f * (point0 + point1)) + radius);
    CapsuleProbe probe(point0, point1, radius);
    // The end pose copies the rotation and changes only the origin, so the capsule slides without
    // turning.
    btTransform end = probe.pose;
    end.setOrigin(probe.pose.getOrigin() + ToBullet(unit * distance));
    SweepCallback callback(probe.pose.getOrigin(), end.getOrigin(), filter);
    impl.world.convexSweepTest(&probe.shape, probe.pose, end, callback);
    if (!callback.hasHit()) {
        return false;
    }
    hit.collider = ColliderOf(callback.m_hitCollisionObject);
    // This is how far the capsule travels before contact, not the distance from its middle to
    // hit.point. A fraction of 0.5 over 8 units is 4 units of travel.
    hit.distance = callback.m_closestHitFraction * distance;
    hit.point = FromBullet(callback.m_hitPointWorld);
    const Vec3 normal = FromBullet(callback.m_hitNormalWorld);
    hit.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : -unit;
    return true;
}

// Returns the push for the deepest contact alone, so a capsule caught between several colliders
// may still overlap after one move. Zero means either no overlap or invalid input.
Vec3 PhysicsWorld::ComputePenetration(const Vec3& point0, const Vec3& point1, float radius, std::uint32_t layerMask,
                                      const Collider* ignore) {
    if (!IsFinite(point0) || !IsFinite(point1) || !IsFiniteScalar(radius) || radius <= 0.0f) {
        return Vec3(0.0f);
    }
    SyncTransforms();
    CapsuleProbe probe(point0, point1, radius);
    // A temporary object that is never added to the world. It keeps a plain pointer to the probe's
    // shape, so the probe is declared first and outlives it.
    btCollisionObject object;
    object.setCollisionShape(&probe.shape);
    object.setWorldTransform(probe.pose);
    PenetrationCallback callback(object, layerMask, ignore);
    m_Impl->world.contactTest(&object, callback);
    return FromBullet(callback.Push());
}

} // namespace engine
