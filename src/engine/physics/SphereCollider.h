#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere of `Radius` around the collider's centre; under non-uniform scale the largest axis counts.
class SphereCollider : public Collider {
public:
    [[nodiscard]] float Radius() const noexcept { return m_Radius; }
    /// Radius in local units, > 0 (non-positive values are raised to a small minimum).
    void SetRadius(float radius);

protected:
    [[nodiscard]] btCollisionShape* CreateShape(const Vec3& scale) override;

private:
    float m_Radius = 0.5f;
};

} // namespace engine
