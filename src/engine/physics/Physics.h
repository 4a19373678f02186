#pragma once

#include "engine/physics/PhysicsWorld.h"

namespace engine {

/// Queries against the current engine's physics world (see PhysicsWorld for the rules).
class Physics {
public:
    /// Closest hit along a ray of up to `maxDistance` (unlimited by default) on `layerMask`,
    /// triggers included unless asked otherwise.
    [[nodiscard]] static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = LayerMask::ALL,
                                      TriggerQuery triggers = TriggerQuery::HIT) {
        return PhysicsWorld::Get().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    }
    /// Every collider along the ray, nearest first, one hit each; `hits` is cleared and reused.
    static int RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                          float maxDistance = std::numeric_limits<float>::infinity(),
                          std::uint32_t layerMask = LayerMask::ALL, TriggerQuery triggers = TriggerQuery::HIT) {
        return PhysicsWorld::Get().RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
    }
    /// Colliders touching the sphere into the caller's fixed buffer; returns how many were written.
    static int OverlapSphereNonAlloc(const Vec3& center, float radius, std::span<Collider*> results,
                                     std::uint32_t layerMask = LayerMask::ALL,
                                     TriggerQuery triggers = TriggerQuery::HIT) {
        return PhysicsWorld::Get().OverlapSphere(center, radius, results, layerMask, triggers);
    }
    /// Brings colliders to their objects' current poses (queries do it themselves).
    static void SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }
};

} // namespace engine
