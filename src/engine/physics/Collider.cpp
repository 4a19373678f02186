#include "engine/physics/Collider.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

#include <btBulletCollisionCommon.h>

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // Normally gone from the world at OnDisable; a component torn down without it must not linger.
    if (m_World) {
        m_World->Remove(*this);
    }
}

void Collider::SetTrigger(bool isTrigger) noexcept {
    m_IsTrigger = isTrigger;
    // Re-posed at the next synchronisation, which refreshes what queries filter on.
    if (m_World) {
        m_World->Repose(*this);
    }
}

void Collider::SetCenter(const Vec3& center) {
    m_Center = center;
    InvalidateShape();
}

void Collider::InvalidateShape() noexcept {
    m_ShapeDirty = true;
    if (m_World) {
        m_World->Repose(*this);
    }
}

Bounds Collider::GetBounds() const {
    if (!m_World || !m_Object || !m_Object->getBroadphaseHandle()) {
        const Vec3 position = GetTransform().Position();
        return {position, position};
    }
    const btBroadphaseProxy* proxy = m_Object->getBroadphaseHandle();
    return {FromBullet(proxy->m_aabbMin), FromBullet(proxy->m_aabbMax)};
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Collider::OnDisable() {
    if (m_World) {
        m_World->Remove(*this);
    }
}

} // namespace engine
