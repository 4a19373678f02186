/*
 * Keeps a shared list of the enabled cameras and converts points between world, viewport and
 * screen space. Conversions between screen and world go through viewport space: PixelRect relates
 * pixels to the 0..1 viewport, and the field of view, aspect and transform relate the viewport to
 * the world. Derived values are worked out again on each call, so they follow changes to the
 * transform, target or screen size. OnEnable adds a camera to the list, and OnDisable or the
 * destructor takes it out.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr float MIN_FIELD_OF_VIEW = 1.0f;
constexpr float MAX_FIELD_OF_VIEW = 179.0f;
// Points this close to the camera plane project as if just in front of (or behind) it.
constexpr float MIN_PROJECTION_DEPTH = 1e-6f;

std::vector<Camera*>& ActiveCameraList() {
    // Never destroyed: resources and components may go away during static destruction.
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

} // namespace

Camera::~Camera() { Unregister(); }

Camera* Camera::Main() noexcept {
    const auto& cameras = ActiveCameraList();
    for (Camera* camera : cameras) {
        if (camera->GetSceneObject().CompareTag("MainCamera")) {
            return camera;
        }
    }
    return cameras.empty() ? nullptr : cameras.front();
}

// The span views the list's own storage, so enabling or disabling a camera while iterating can
// invalidate it.
std::span<Camera* const> Camera::ActiveCameras() noexcept { return ActiveCameraList(); }

void Camera::OnEnable() {
    // The flag keeps a camera from being listed twice if OnEnable runs again without an OnDisable
    // between.
    if (!m_Registered) {
        ActiveCameraList().push_back(this);
        m_Registered = true;
    }
}

void Camera::OnDisable() { Unregister(); }

void Camera::Unregister() noexcept {
    if (m_Registered) {
        // Erasing keeps the order of the remaining cameras, so the fallback in Main stays the one
        // enabled earliest.
        std::erase(ActiveCameraList(), this);
        m_Registered = false;
    }
}

void Camera::SetFieldOfView(float degrees) noexcept {
    // std::clamp would let NaN through, so non-finite input becomes 60; finite input is limited,
    // so 0 gives 1 and 200 gives 179.
    m_FieldOfView = std::isfinite(degrees) ? std::clamp(degrees, MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW) : 60.0f;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    assert(nearPlane > 0.0f && farPlane > nearPlane && "camera clip planes need 0 < near < far");
    // Repeats the assert for builds that compile it out. The negated form also rejects NaN, and a
    // refused pair leaves both old distances in place.
    if (!(nearPlane > 0.0f && farPlane > nearPlane)) {
        return;
    }
    m_Near = nearPlane;
    m_Far = farPlane;
}

void Camera::SetViewportRect(const Rect& rect) noexcept {
    const float x = std::clamp(rect.X, 0.0f, 1.0f);
    const float y = std::clamp(rect.Y, 0.0f, 1.0f);
    // The far edges are clamped to no less than x and y, so the size is never negative: edges at
    // -0.2 and 0.3 give x 0 and width 0.3.
    m_Rect = {x, y, std::clamp(rect.XMax(), x, 1.0f) - x, std::clamp(rect.YMax(), y, 1.0f) - y};
}

Vec2 Camera::TargetSize() const noexcept {
    if (m_Target) {
        return {static_cast<float>(m_Target->Width()), static_cast<float>(m_Target->Height())};
    }
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

Rect Camera::PixelRect() const noexcept {
    const Vec2 size = TargetSize();
    return {m_Rect.X * size.x, m_Rect.Y * size.y, m_Rect.Width * size.x, m_Rect.Height * size.y};
}

int Camera::PixelWidth() const noexcept { return static_cast<int>(std::lround(PixelRect().Width)); }

int Camera::PixelHeight() const noexcept { return static_cast<int>(std::lround(PixelRect().Height)); }

float Camera::Aspect() const noexcept {
    const Rect pixels = PixelRect();
    // An empty viewport reports 1, which keeps the projection and the divisions by Aspect finite.
    return pixels.Height > 0.0f && pixels.Width > 0.0f ? pixels.Width / pixels.Height : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // The inverse of the camera's placement: move the world by minus the position first, then undo
    // the rotation. The conjugate is the inverse only for a unit quaternion.
    return glm::mat4_cast(glm::conjugate(transform.Rotation())) * glm::translate(Mat4(1.0f), -transform.Position());
}

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(m_FieldOfView), Aspect(), m_Near, m_Far);
}

Vec3 Camera::CameraSpaceDirection(const Vec2& viewport) const {
    // Half the view height at distance 1. At 60 degrees it is about 0.577, so viewport y 1 gives
    // 0.577 and y 0.5 gives 0.
    const float tanHalf = std::tan(glm::radians(m_FieldOfView) * 0.5f);
    return {(viewport.x * 2.0f - 1.0f) * tanHalf * Aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f};
}

Ray Camera::ViewportPointToRay(const Vec3& viewportPoint) const {
    const Transform& transform = GetTransform();
    const Quat rotation = transform.Rotation();
    const Vec3 direction = CameraSpaceDirection(Vec2(viewportPoint));
    // The direction still has z = 1 here, so scaling it by the near distance lands on the near
    // plane; normalizing first would pull off-centre origins in front of that plane.
    return {transform.Position() + rotation * (direction * m_Near), glm::normalize(rotation * direction)};
}

Ray Camera::ScreenPointToRay(const Vec3& screenPoint) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

Vec3 Camera::WorldToViewportPoint(const Vec3& worldPoint) const {
    const Transform& transform = GetTransform();
    const Vec3 local = glm::conjugate(transform.Rotation()) * (worldPoint - transform.Position());
    // Keeps the sign, so a point just behind the camera stays behind, while the returned z is the
    // unadjusted depth. Negative depths mirror x and y, so callers need to check z before using
    // them.
    const float depth = std::abs(local.z) < MIN_PROJECTION_DEPTH ? std::copysign(MIN_PROJECTION_DEPTH, local.z)
                                                                 : local.z;
    const float tanHalf = std::tan(glm::radians(m_FieldOfView) * 0.5f);
    const float ndcX = local.x / (depth * tanHalf * Aspect());
    const float ndcY = local.y / (depth * tanHalf);
    return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewportPoint) const {
    const Transform& transform = GetTransform();
    // With z = 1 in the direction, the multiplier is depth along Forward, not distance from the
    // camera; a z of 0 gives the camera position for any x and y.
    return transform.Position() + transform.Rotation() * (CameraSpaceDirection(Vec2(viewportPoint)) * viewportPoint.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screenPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screenPoint) const {
    const Rect pixels = PixelRect();
    // An empty viewport maps to its centre instead of dividing by zero. With X 960 and width 960,
    // pixel 1440 gives 0.5.
    const float x = pixels.Width > 0.0f ? (screenPoint.x - pixels.X) / pixels.Width : 0.5f;
    const float y = pixels.Height > 0.0f ? (screenPoint.y - pixels.Y) / pixels.Height : 0.5f;
    return {x, y, screenPoint.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewportPoint) const {
    const Rect pixels = PixelRect();
    return {pixels.X + viewportPoint.x * pixels.Width, pixels.Y + viewportPoint.y * pixels.Height, viewportPoint.z};
}

} // namespace engine
