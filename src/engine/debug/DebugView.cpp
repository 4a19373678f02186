/*
 * Draws debugging lines over the main camera's picture in two stages: shapes become world-space
 * segments in the DebugDraw list, then the whole list is projected and handed to the Overlay as
 * thin quads. The list is shared, so segments that other code added earlier in the frame are drawn
 * in the same pass. Colliders and agents are read afresh on each render, while the navmesh
 * triangles are kept between frames.
 */
#include "engine/debug/DebugView.h"

#include "engine/core/Engine.h"
#include "engine/debug/DebugDraw.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"

#include <array>

namespace engine {
namespace {

const Vec4 COLLIDER_COLOUR{0.2f, 1.0f, 0.3f, 0.9f};
const Vec4 TRIGGER_COLOUR{1.0f, 0.9f, 0.2f, 0.9f};
const Vec4 NAVMESH_COLOUR{0.2f, 0.6f, 1.0f, 0.5f};
const Vec4 PATH_COLOUR{1.0f, 0.3f, 0.9f, 0.9f};
constexpr float LINE_WIDTH = 1.5f;
// Navigation lines float this far above the ground they lie on.
const Vec3 NAV_LIFT{0.0f, 0.05f, 0.0f};

// Walks the engine's own scene list by reference, so `visit` must not load or unload scenes.
template <typename T>
void ForEachActive(const std::function<void(T&)>& visit) {
    for (const auto& scene : Engine::Get().Scenes()) {
        for (const auto& root : scene->Roots()) {
            for (T* component : root->GetComponentsInChildren<T>()) {
                if (component->IsActiveAndEnabled()) {
                    visit(*component);
                }
            }
        }
    }
}

void OutlineCapsule(const CapsuleCollider& capsule, const Vec4& colour) {
    const Transform& transform = capsule.GetTransform();
    const Vec3 local[] = {VEC3_RIGHT, VEC3_UP, VEC3_FORWARD};
    // Direction() indexes the three local axes, so its values must stay 0 for x, 1 for y and 2 for
    // z.
    const Vec3 axis = transform.TransformDirection(local[static_cast<int>(capsule.Direction())]);
    const Vec3 centre = transform.TransformPoint(capsule.Center());
    // The height includes both round caps: height 2 and radius 0.5 put the sphere centres 0.5 from
    // the middle. A height below twice the radius gives 0, and the two spheres coincide.
    const float halfSpine = std::max(capsule.Height() * 0.5f - capsule.Radius(), 0.0f);
    const Vec3 top = centre + axis * halfSpine;
    const Vec3 bottom = centre - axis * halfSpine;
    DebugDraw::AddSphere(top, capsule.Radius(), colour);
    DebugDraw::AddSphere(bottom, capsule.Radius(), colour);
    DebugDraw::AddLine(top, bottom, colour);
}

} // namespace

// The outline passes fill the list that DrawLines reads, so they come first. Clearing here,
// outside DrawLines, empties the list even when there is no main camera; otherwise it would grow
// every frame.
void DebugView::OnRender() {
    OutlineColliders();
    OutlineNavigation();
    DrawLines();
    DebugDraw::Clear();
}

void DebugView::OutlineColliders() {
    ForEachActive<Collider>([](Collider& collider) {
        const Vec4& colour = collider.IsTrigger() ? TRIGGER_COLOUR : COLLIDER_COLOUR;
        const Transform& transform = collider.GetTransform();
        if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
            DebugDraw::AddBox(transform.TransformPoint(box->Center()), box->Size() * transform.LossyScale(),
                              transform.Rotation(), colour);
        } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
            // A sphere has one radius, so under uneven scale the largest axis decides: radius 0.5
            // at scale (1, 2, 1) is drawn as 1.0.
            const Vec3 scale = transform.LossyScale();
            DebugDraw::AddSphere(transform.TransformPoint(sphere->Center()),
                                 sphere->Radius() * std::max({scale.x, scale.y, scale.z}), colour);
        } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
            OutlineCapsule(*capsule, colour);
        } else {
            // Any other kind of collider is shown by its bounds, as a box without rotation.
            const Bounds bounds = collider.GetBounds();
            DebugDraw::AddBox((bounds.min + bounds.max) * 0.5f, bounds.max - bounds.min, Quat(1, 0, 0, 0), colour);
        }
    });
}

void DebugView::OutlineNavigation() {
    const NavMesh* mesh = NavSystem::Get().GetNavMesh();
    // Triangles are collected again only when the mesh pointer changes; losing the mesh leaves the
    // list empty, so nothing is drawn.
    if (mesh != m_CachedMesh) {
        m_CachedMesh = mesh;
        m_NavTriangles.clear();
        if (mesh) {
            mesh->CollectTriangles(m_NavTriangles);
        }
    }
    // Every three points form one triangle. Testing i + 2 against the size, rather than
    // subtracting from it, also holds for an empty list, where an unsigned subtraction would wrap.
    for (std::size_t i = 0; i + 2 < m_NavTriangles.size(); i += 3) {
        const Vec3 a = m_NavTriangles[i] + NAV_LIFT;
        const Vec3 b = m_NavTriangles[i + 1] + NAV_LIFT;
        const Vec3 c = m_NavTriangles[i + 2] + NAV_LIFT;
        DebugDraw::AddLine(a, b, NAVMESH_COLOUR);
        DebugDraw::AddLine(b, c, NAVMESH_COLOUR);
        DebugDraw::AddLine(c, a, NAVMESH_COLOUR);
    }
    ForEachActive<NavAgent>([](NavAgent& agent) {
        if (agent.HasDestination()) {
            // This is the straight line to the destination, not the route the agent walks.
            DebugDraw::AddLine(agent.GetTransform().Position() + NAV_LIFT, agent.Destination() + NAV_LIFT, PATH_COLOUR);
        }
    });
}

void DebugView::DrawLines() {
    const Camera* camera = Camera::Main();
    if (!camera) {
        return;
    }
    const Vec3 eye = camera->GetTransform().Position();
    const Vec3 forward = camera->GetTransform().Forward();
    // Cutting slightly beyond the near plane keeps rounding from leaving a cut end behind it.
    const float nearPlane = camera->NearClipPlane() * 1.01f;
    for (const DebugDraw::Line& line : DebugDraw::Lines()) {
        Vec3 from = line.from;
        Vec3 to = line.to;
        const float depthFrom = glm::dot(from - eye, forward);
        const float depthTo = glm::dot(to - eye, forward);
        if (depthFrom < nearPlane && depthTo < nearPlane) {
            continue;
        }
        // Cut the part behind the near plane, which would project mirrored.
        if (depthFrom < nearPlane) {
            // With nearPlane 0.1, depthFrom -0.9 and depthTo 1.1 the factor is 1.0 / 2.0, so
            // `from` moves halfway and lands at depth 0.1. The divisor cannot be zero, because the
            // ends lie on different sides of the plane.
            from += (to - from) * ((nearPlane - depthFrom) / (depthTo - depthFrom));
        } else if (depthTo < nearPlane) {
            to += (from - to) * ((nearPlane - depthTo) / (depthFrom - depthTo));
        }
        const Vec2 a = Vec2(camera->WorldToScreenPoint(from));
        const Vec2 b = Vec2(camera->WorldToScreenPoint(to));
        const Vec2 along = b - a;
        const float length = glm::length(along);
        // A line seen end-on has no direction on the screen, and its length is a divisor below.
        if (length < 1e-3f) {
            continue;
        }
        // The perpendicular, scaled to half the line width: along (10, 0) gives side (0, 0.75), so
        // the quad is 1.5 thick.
        const Vec2 side = Vec2(-along.y, along.x) * (LINE_WIDTH * 0.5f / length);
        m_Overlay.AddQuadCorners({a - side, b - side, b + side, a + side}, line.color);
    }
}

} // namespace engine
