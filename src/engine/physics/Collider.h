#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Transform;

/// What a collider contributes when a navmesh is built from the scene (NavMeshBuilder).
enum class NavigationSource { NONE, WALKABLE, OBSTACLE };

/// World-space axis-aligned box.
struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
};

/// Base of every collision shape on a scene object. A collider follows its object's world pose
/// (position, rotation, scale) and activation: while the component is enabled and its object active it
/// is part of the physics world; otherwise queries never see it. Trigger colliders are hit by queries
/// too and report colliders that enter them through Component::OnTriggerEnter, once per entry.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    [[nodiscard]] bool IsTrigger() const noexcept { return m_IsTrigger; }
    /// A trigger reports entering colliders instead of blocking; character controllers pass through.
    void SetTrigger(bool isTrigger) noexcept;
    /// Offset of the shape from the object's origin, in the object's local space.
    [[nodiscard]] const Vec3& Center() const noexcept { return m_Center; }
    void SetCenter(const Vec3& center);
    [[nodiscard]] NavigationSource GetNavigationSource() const noexcept { return m_NavigationSource; }
    /// Marks the collider as walkable ground or as an obstacle for navmesh builds (box and mesh colliders).
    void SetNavigationSource(NavigationSource source) noexcept { m_NavigationSource = source; }
    /// World bounds of the shape as the physics world sees it (after its last synchronisation);
    /// zero-sized at the object's position while the collider is not in the world.
    [[nodiscard]] Bounds GetBounds() const;
    /// True while the collider is part of the physics world (enabled on an active object).
    [[nodiscard]] bool IsInWorld() const noexcept { return m_World != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Call after a shape parameter changed: the shape is rebuilt before the next query or step.
    void InvalidateShape() noexcept;
    /// A new Bullet shape for world scale `scale` (the object's lossy scale); the collider owns it.
    [[nodiscard]] virtual btCollisionShape* CreateShape(const Vec3& scale) = 0;

private:
    friend class PhysicsWorld;

    bool m_IsTrigger = false;
    bool m_ShapeDirty = true;
    Vec3 m_Center{0.0f};
    NavigationSource m_NavigationSource = NavigationSource::NONE;
    PhysicsWorld* m_World = nullptr;
    int m_WorldIndex = -1;
    int m_TriggerIndex = -1;
    // Lent by the world while the collider is in it (the world keeps them side by side in memory).
    btCollisionObject* m_Object = nullptr;
    // Shared between colliders of equal shape and size (the parts of every figure of a kind).
    std::shared_ptr<btCollisionShape> m_Shape;
    Vec3 m_ShapeScale{1.0f};
};

} // namespace engine
