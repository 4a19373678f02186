#pragma once

#include "engine/math/Math.h"

#include <cstdint>

namespace engine {

class SceneObject;

/// Position, rotation and scale of a SceneObject relative to its parent (or the world for a root).
/// World values are derived from the parent chain on demand. Angles are in degrees; +Z is forward.
class Transform {
public:
    explicit Transform(SceneObject& owner) : m_Owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] SceneObject& GetSceneObject() const noexcept { return m_Owner; }
    /// The parent's transform, or nullptr for a root object.
    [[nodiscard]] Transform* Parent() const noexcept;

    [[nodiscard]] const Vec3& LocalPosition() const noexcept { return m_LocalPosition; }
    void SetLocalPosition(const Vec3& position) noexcept {
        m_LocalPosition = position;
        MarkChanged();
    }
    [[nodiscard]] const Quat& LocalRotation() const noexcept { return m_LocalRotation; }
    void SetLocalRotation(const Quat& rotation) noexcept {
        m_LocalRotation = glm::normalize(rotation);
        MarkChanged();
    }
    [[nodiscard]] const Vec3& LocalScale() const noexcept { return m_LocalScale; }
    void SetLocalScale(const Vec3& scale) noexcept {
        m_LocalScale = scale;
        MarkChanged();
    }
    [[nodiscard]] Vec3 LocalEulerAngles() const { return EulerFromQuat(m_LocalRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

    [[nodiscard]] Vec3 Position() const;
    void SetPosition(const Vec3& position);
    [[nodiscard]] Quat Rotation() const;
    void SetRotation(const Quat& rotation);
    [[nodiscard]] Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    /// World scale along the object's own axes (exact for unrotated or uniformly scaled parents).
    [[nodiscard]] Vec3 LossyScale() const;

    [[nodiscard]] Vec3 Forward() const { return Rotation() * VEC3_FORWARD; }
    [[nodiscard]] Vec3 Right() const { return Rotation() * VEC3_RIGHT; }
    [[nodiscard]] Vec3 Up() const { return Rotation() * VEC3_UP; }

    /// Turns the object so that Forward points at `target` with its up close to `worldUp`.
    /// A target at the object's own position leaves the rotation unchanged.
    void LookAt(const Vec3& target, const Vec3& worldUp = VEC3_UP);
    /// Moves by `offset` in world space.
    void Translate(const Vec3& offset) { SetPosition(Position() + offset); }
    /// Turns by Euler angles in degrees about the object's own axes.
    void Rotate(const Vec3& degrees) { SetLocalRotation(m_LocalRotation * QuatFromEuler(degrees)); }

    [[nodiscard]] Mat4 LocalMatrix() const;
    [[nodiscard]] Mat4 LocalToWorldMatrix() const;
    [[nodiscard]] Mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    /// A point from local to world space (position, rotation and scale apply).
    [[nodiscard]] Vec3 TransformPoint(const Vec3& point) const;
    [[nodiscard]] Vec3 InverseTransformPoint(const Vec3& point) const;
    /// A direction from local to world space (rotation only).
    [[nodiscard]] Vec3 TransformDirection(const Vec3& direction) const { return Rotation() * direction; }
    [[nodiscard]] Vec3 InverseTransformDirection(const Vec3& direction) const {
        return glm::inverse(Rotation()) * direction;
    }

    /// Grows by one at every change of this transform's local values or parent, so that services
    /// that mirror world poses (physics) can tell moved objects from still ones without recomputing.
    [[nodiscard]] std::uint32_t Version() const noexcept { return m_Version; }
    /// Grows at every change of any transform: nothing moved while it stays the same.
    [[nodiscard]] static std::uint64_t ChangeCount() noexcept { return s_ChangeCount; }
    /// Records a change that did not go through a setter (a new parent).
    void MarkChanged() noexcept {
        ++m_Version;
        ++s_ChangeCount;
    }

private:
    SceneObject& m_Owner;
    Vec3 m_LocalPosition{0.0f};
    Quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 m_LocalScale{1.0f};
    std::uint32_t m_Version = 0;
    static inline std::uint64_t s_ChangeCount = 0;
};

} // namespace engine
