/*
 * Keeps a sphere's local radius positive and finite, and builds its Bullet shape from that radius
 * and the object's scale.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float MINIMUM_RADIUS = 1e-4f;
} // namespace

void SphereCollider::SetRadius(float radius) {
    m_Radius = std::isfinite(radius) ? std::max(radius, MINIMUM_RADIUS) : 0.5f;
    InvalidateShape();
}

btCollisionShape* SphereCollider::CreateShape(const Vec3& scale) {
    const Vec3 magnitude = glm::abs(scale);
    // Scale (1, -3, 2) with radius 0.5 gives 1.5.
    const float largest = std::max({magnitude.x, magnitude.y, magnitude.z});
    return new btSphereShape(std::max(m_Radius * largest, MINIMUM_RADIUS));
}

} // namespace engine
