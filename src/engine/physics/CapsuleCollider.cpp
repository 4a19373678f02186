/*
 * Keeps a capsule's measures usable and builds the Bullet shape from them and the object's scale.
 * Setters only mark the shape stale; CreateShape reads the stored values later.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float MINIMUM_SIZE = 1e-4f;
} // namespace

void CapsuleCollider::SetRadius(float radius) {
    // The finite test is needed because std::max would let a NaN in its first argument through.
    m_Radius = std::isfinite(radius) ? std::max(radius, MINIMUM_SIZE) : 0.5f;
    InvalidateShape();
}

void CapsuleCollider::SetHeight(float height) {
    m_Height = std::isfinite(height) ? std::max(height, MINIMUM_SIZE) : 2.0f;
    InvalidateShape();
}

void CapsuleCollider::SetDirection(Axis axis) {
    m_Direction = axis;
    InvalidateShape();
}

btCollisionShape* CapsuleCollider::CreateShape(const Vec3& scale) {
    const Vec3 magnitude = glm::abs(scale);
    const int axis = static_cast<int>(m_Direction);
    // The radius follows the larger of the two cross axes, the length the capsule's own axis.
    const float crossScale = std::max(magnitude[(axis + 1) % 3], magnitude[(axis + 2) % 3]);
    const float radius = std::max(m_Radius * crossScale, MINIMUM_SIZE);
    // Bullet wants the length without the caps. Radius 0.5 and height 2 along Y at scale (2, 1, 1)
    // give radius 1 and length 0, a sphere.
    const float cylinder = std::max(m_Height * magnitude[axis] - 2.0f * radius, 0.0f);
    switch (m_Direction) {
    case Axis::X:
        return new btCapsuleShapeX(radius, cylinder);
    case Axis::Z:
        return new btCapsuleShapeZ(radius, cylinder);
    case Axis::Y:
        break;
    }
    return new btCapsuleShape(radius, cylinder);
}

} // namespace engine
