#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Collider;

/// Whether a query sees trigger colliders.
enum class TriggerQuery { HIT, IGNORE };

/// Which colliders a sweep sees: those on `layerMask`, triggers or not, never `ignore` (the
/// mover's own collider, say).
struct QueryFilter {
    std::uint32_t layerMask = LayerMask::ALL;
    TriggerQuery triggers = TriggerQuery::IGNORE;
    const Collider* ignore = nullptr;
};

/// The collision world of the engine (one per Engine, made on first use): every enabled collider on an
/// active object, kept in a dynamic AABB tree. Queries read the world as the transforms are now
/// (moved colliders are re-posed first); each fixed physics step re-poses and detects trigger entries.
/// Queries never call into game code; trigger callbacks run after detection, outside Bullet.
/// Main thread only. Game code usually goes through the static `Physics` functions.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of the current Engine, made and added to it on first use.
    [[nodiscard]] static PhysicsWorld& Get();

    /// Re-poses moved colliders, then finds colliders that entered triggers and calls OnTriggerEnter.
    void OnPhysicsStep(float step) override;
    /// Brings every collider to its object's current world pose. Cheap when nothing moved; queries
    /// call it themselves.
    void SyncTransforms();

    /// Closest collider on `layerMask` along the ray from `origin` in `direction` (any length > 0),
    /// up to `maxDistance` (infinity: unlimited). False (and `hit` untouched) when nothing is struck
    /// or the input is not finite.
    [[nodiscard]] bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                               float maxDistance = std::numeric_limits<float>::infinity(),
                               std::uint32_t layerMask = LayerMask::ALL, TriggerQuery triggers = TriggerQuery::HIT);
    /// Every collider the ray strikes, one hit each (its nearest), nearest first, into `hits`
    /// (cleared first; its storage is reused). Returns the count.
    int RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                   float maxDistance = std::numeric_limits<float>::infinity(),
                   std::uint32_t layerMask = LayerMask::ALL, TriggerQuery triggers = TriggerQuery::HIT);
    /// Colliders on `layerMask` touching the sphere, into `results` in the tree's order; at most
    /// results.size() are written. Returns how many were written. Radius >= 0.
    int OverlapSphere(const Vec3& center, float radius, std::span<Collider*> results,
                      std::uint32_t layerMask = LayerMask::ALL, TriggerQuery triggers = TriggerQuery::HIT);
    /// Sweeps a capsule (segment `point0`–`point1`, `radius`) along `direction` up to `maxDistance` and
    /// reports the first collider it touches that `filter` lets through.
    [[nodiscard]] bool CapsuleCast(const Vec3& point0, const Vec3& point1, float radius, const Vec3& direction,
                                   RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                                   const QueryFilter& filter = {});
    /// The deepest way out of the non-trigger colliders that the capsule overlaps: a move that ends
    /// its deepest overlap (zero when it overlaps nothing). Repeat for several overlaps.
    [[nodiscard]] Vec3 ComputePenetration(const Vec3& point0, const Vec3& point1, float radius,
                                          std::uint32_t layerMask = LayerMask::ALL,
                                          const Collider* ignore = nullptr);

    /// Colliders currently in the world.
    [[nodiscard]] int ColliderCount() const noexcept;

private:
    friend class Collider;
    struct Impl;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// The collider's pose or filter is out of date: it is re-posed at the next synchronisation.
    void Repose(Collider& collider) noexcept;

    std::unique_ptr<Impl> m_Impl;
};

} // namespace engine
