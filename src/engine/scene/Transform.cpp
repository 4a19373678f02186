/*
 * Computes world position, rotation and scale by recursing through the parents up to the root;
 * nothing is cached, so reads cost more with depth. World setters convert into the parent's space,
 * store the local value and then call MarkChanged.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Transform* Transform::Parent() const noexcept {
    SceneObject* parent = m_Owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(const Vec3& position) {
    const Transform* parent = Parent();
    // Goes through the inverse of the parent's whole matrix, so scales up the chain must not be
    // zero.
    m_LocalPosition = parent ? parent->InverseTransformPoint(position) : position;
    MarkChanged();
}

Quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(const Quat& rotation) {
    const Transform* parent = Parent();
    // World is parent times local, hence local is inverse parent times world. Normalizing stops
    // rounding errors from building up.
    m_LocalRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
    MarkChanged();
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * m_LocalScale : m_LocalScale;
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 direction = target - Position();
    // Compares the squared length: targets nearer than 1e-6 units give no usable direction to
    // normalize.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    const Vec3 forward = glm::normalize(direction);
    // Looking along the up axis itself: any up that is not parallel will do.
    const Vec3 up = std::abs(glm::dot(forward, glm::normalize(worldUp))) > 0.9999f ? VEC3_FORWARD : worldUp;
    SetRotation(glm::quatLookAtLH(forward, up));
}

Mat4 Transform::LocalMatrix() const {
    // Applied right to left: scale, then rotation, then translation.
    return glm::translate(Mat4(1.0f), m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
           glm::scale(Mat4(1.0f), m_LocalScale);
}

Mat4 Transform::LocalToWorldMatrix() const {
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::TransformPoint(const Vec3& point) const {
    return Vec3(LocalToWorldMatrix() * Vec4(point, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& point) const {
    return Vec3(WorldToLocalMatrix() * Vec4(point, 1.0f));
}

} // namespace engine
