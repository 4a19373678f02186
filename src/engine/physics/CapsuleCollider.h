#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule around the collider's centre along a local axis: `Height` end to end (caps included),
/// `Radius` around the axis. A height below twice the radius makes a sphere.
class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    [[nodiscard]] float Radius() const noexcept { return m_Radius; }
    void SetRadius(float radius);
    [[nodiscard]] float Height() const noexcept { return m_Height; }
    void SetHeight(float height);
    [[nodiscard]] Axis Direction() const noexcept { return m_Direction; }
    void SetDirection(Axis axis);

protected:
    [[nodiscard]] btCollisionShape* CreateShape(const Vec3& scale) override;

private:
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    Axis m_Direction = Axis::Y;
};

} // namespace engine
