#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

#include <cstdint>

namespace engine {

/// Which sides of a controller touched something during its last Move.
enum class CollisionFlags : std::uint8_t { NONE = 0, SIDES = 1, ABOVE = 2, BELOW = 4 };

[[nodiscard]] constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) noexcept {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
[[nodiscard]] constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) noexcept {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(flag)) != 0;
}

/// An upright capsule moved by code: Move sweeps it through the world, slides along what it meets
/// and keeps it on walkable ground. It is a collider itself (rays hit it, it enters triggers) and
/// passes through triggers. Gravity is the caller's: put it into the motion.
class CharacterController : public Collider {
public:
    /// Moves by `motion` (world units, this call) as far as obstacles allow, sliding along them;
    /// walking off a step no higher than StepOffset keeps the controller on the ground.
    /// Does nothing on a disabled controller or an inactive object.
    CollisionFlags Move(const Vec3& motion);

    /// Standing on walkable ground after the last Move.
    [[nodiscard]] bool IsGrounded() const noexcept { return HasFlag(m_Flags, CollisionFlags::BELOW); }
    [[nodiscard]] CollisionFlags Flags() const noexcept { return m_Flags; }

    [[nodiscard]] float Height() const noexcept { return m_Height; }
    /// End-to-end height in world units (> 0; at least twice the radius).
    void SetHeight(float height);
    [[nodiscard]] float Radius() const noexcept { return m_Radius; }
    void SetRadius(float radius);
    /// Steepest walkable slope in degrees, 0..90.
    [[nodiscard]] float SlopeLimit() const noexcept { return m_SlopeLimit; }
    void SetSlopeLimit(float degrees);
    /// How far down the controller follows the ground when walking over an edge, world units >= 0.
    [[nodiscard]] float StepOffset() const noexcept { return m_StepOffset; }
    void SetStepOffset(float offset);
    /// Gap kept between the capsule and what it touches, world units > 0.
    [[nodiscard]] float SkinWidth() const noexcept { return m_SkinWidth; }
    void SetSkinWidth(float width);
    /// Layers that block the controller.
    [[nodiscard]] std::uint32_t CollisionMask() const noexcept { return m_CollisionMask; }
    void SetCollisionMask(std::uint32_t mask) noexcept { m_CollisionMask = mask; }

protected:
    [[nodiscard]] btCollisionShape* CreateShape(const Vec3& scale) override;

private:
    [[nodiscard]] Vec3 CapsuleCenter() const;
    void Segment(const Vec3& center, Vec3& bottom, Vec3& top) const;

    float m_Height = 2.0f;
    float m_Radius = 0.5f;
    float m_SlopeLimit = 45.0f;
    float m_StepOffset = 0.3f;
    float m_SkinWidth = 0.02f;
    std::uint32_t m_CollisionMask = LayerMask::ALL;
    CollisionFlags m_Flags = CollisionFlags::NONE;
};

} // namespace engine
