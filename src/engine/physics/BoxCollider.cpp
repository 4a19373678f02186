#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {
namespace {
// Shapes thinner than this behave badly in the narrow phase; sizes are raised to it.
constexpr float MINIMUM_EXTENT = 1e-4f;
} // namespace

void BoxCollider::SetSize(const Vec3& size) {
    m_Size = glm::max(IsFinite(size) ? size : Vec3(1.0f), Vec3(MINIMUM_EXTENT));
    InvalidateShape();
}

btCollisionShape* BoxCollider::CreateShape(const Vec3& scale) {
    const Vec3 half = glm::max(0.5f * m_Size * glm::abs(scale), Vec3(MINIMUM_EXTENT));
    auto* shape = new btBoxShape(ToBullet(half));
    // Bullet keeps the margin inside the box's extents; a thin box must not round it away.
    shape->setMargin(std::min({0.04f, half.x, half.y, half.z}));
    return shape;
}

} // namespace engine
