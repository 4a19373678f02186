#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// An oriented box: `Size` (full edge lengths, local space) around the collider's centre.
class BoxCollider : public Collider {
public:
    [[nodiscard]] const Vec3& Size() const noexcept { return m_Size; }
    /// Edge lengths in local units, each > 0 (non-positive values are raised to a small minimum).
    void SetSize(const Vec3& size);

protected:
    [[nodiscard]] btCollisionShape* CreateShape(const Vec3& scale) override;

private:
    Vec3 m_Size{1.0f};
};

} // namespace engine
