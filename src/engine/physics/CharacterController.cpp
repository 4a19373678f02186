#include "engine/physics/CharacterController.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Slides per Move: each one follows one more surface of a corner.
constexpr int MAX_SLIDES = 4;
// Overlaps resolved per Move before sweeping.
constexpr int MAX_DEPENETRATION_PASSES = 3;
// Motion shorter than this is no motion.
constexpr float MIN_MOVE = 1e-5f;
// A hit normal pointing this far down is a ceiling.
constexpr float CEILING_NORMAL_Y = -0.7f;

} // namespace

void CharacterController::SetHeight(float height) {
    m_Height = std::max(FiniteOr(height, 2.0f), 1e-3f);
    InvalidateShape();
}

void CharacterController::SetRadius(float radius) {
    m_Radius = std::max(FiniteOr(radius, 0.5f), 1e-3f);
    InvalidateShape();
}

void CharacterController::SetSlopeLimit(float degrees) { m_SlopeLimit = std::clamp(FiniteOr(degrees, 45.0f), 0.0f, 90.0f); }

void CharacterController::SetStepOffset(float offset) { m_StepOffset = std::max(FiniteOr(offset, 0.3f), 0.0f); }

void CharacterController::SetSkinWidth(float width) { m_SkinWidth = std::max(FiniteOr(width, 0.02f), 1e-4f); }

btCollisionShape* CharacterController::CreateShape(const Vec3& scale) {
    (void)scale; // a controller keeps its own size whatever the object's scale
    const float radius = m_Radius;
    return new btCapsuleShape(radius, std::max(m_Height - 2.0f * radius, 0.0f));
}

Vec3 CharacterController::CapsuleCenter() const {
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * (transform.LossyScale() * Center());
}

void CharacterController::Segment(const Vec3& center, Vec3& bottom, Vec3& top) const {
    const float half = std::max(0.5f * m_Height - m_Radius, 0.0f);
    bottom = center - VEC3_UP * half;
    top = center + VEC3_UP * half;
}

CollisionFlags CharacterController::Move(const Vec3& motion) {
    if (!IsInWorld() || !IsFinite(motion)) {
        return CollisionFlags::NONE;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    const bool wasGrounded = IsGrounded();
    const float walkableNormalY = std::cos(glm::radians(m_SlopeLimit)) - 1e-4f;
    // The controller never stops on its own capsule or on triggers.
    const QueryFilter sweepFilter{m_CollisionMask, TriggerQuery::IGNORE, this};
    const Vec3 start = CapsuleCenter();
    Vec3 center = start;
    Vec3 bottom;
    Vec3 top;

    // Start from a free position: something may have moved into the capsule since the last Move.
    for (int pass = 0; pass < MAX_DEPENETRATION_PASSES; ++pass) {
        Segment(center, bottom, top);
        const Vec3 push = world.ComputePenetration(bottom, top, m_Radius, m_CollisionMask, this);
        if (glm::length(push) < MIN_MOVE) {
            break;
        }
        center += push * 1.01f;
    }

    CollisionFlags flags = CollisionFlags::NONE;
    Vec3 remaining = motion;
    for (int slide = 0; slide < MAX_SLIDES; ++slide) {
        const float length = glm::length(remaining);
        if (length < MIN_MOVE) {
            break;
        }
        const Vec3 direction = remaining / length;
        Segment(center, bottom, top);
        RaycastHit hit;
        if (!world.CapsuleCast(bottom, top, m_Radius, direction, hit, length + m_SkinWidth, sweepFilter)) {
            center += remaining;
            break;
        }
        const float travel = std::max(hit.distance - m_SkinWidth, 0.0f);
        center += direction * travel;
        if (hit.normal.y >= walkableNormalY) {
            flags = flags | CollisionFlags::BELOW;
        } else if (hit.normal.y <= CEILING_NORMAL_Y) {
            flags = flags | CollisionFlags::ABOVE;
        } else {
            flags = flags | CollisionFlags::SIDES;
        }
        // What is left of the motion goes along the surface.
        remaining = direction * (length - travel);
        remaining -= hit.normal * glm::dot(remaining, hit.normal);
    }

    // Stay on the ground: a grounded controller that is not moving up follows the floor down.
    if (!HasFlag(flags, CollisionFlags::BELOW) && motion.y <= 0.0f) {
        Segment(center, bottom, top);
        RaycastHit ground;
        const float probe = (wasGrounded ? m_StepOffset : 0.0f) + 2.0f * m_SkinWidth;
        if (world.CapsuleCast(bottom, top, m_Radius, -VEC3_UP, ground, probe, sweepFilter) &&
            ground.normal.y >= walkableNormalY) {
            center.y -= std::max(ground.distance - m_SkinWidth, 0.0f);
            flags = flags | CollisionFlags::BELOW;
        }
    }

    m_Flags = flags;
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + (center - start));
    return flags;
}

} // namespace engine
