#pragma once

#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <optional>

namespace engine {

class Camera;
class PhysicsRaycaster;
class SceneObject;

/// Where a pointer taps a scene object: the centre of its collider as a raycaster's camera shows it.
struct SceneTapPoint {
    /// The raycaster whose camera shows the collider's layer; nullptr when no raycaster's mask holds it.
    PhysicsRaycaster* Raycaster = nullptr;
    /// Screen pixels, bottom-left origin; z is the distance in front of the camera (negative behind).
    Vec3 ScreenPoint{0.0f};
    /// A tap could land there now: the object active, the raycaster casting, the point in front
    /// of the camera and inside its viewport on the screen.
    bool Shown = false;
};

/// Lets pointers reach objects of the 3D scene through the camera on its object. While it and
/// that camera are active and enabled (and the camera draws to the screen), the EventSystem casts
/// a ray from the camera through a pointer that lands on no UI element (unlimited length, on
/// EventMask, triggers included) and hands the pointer events to the object of the collider hit,
/// or the nearest parent with a handler, exactly as a UI element gets them. Several raycasters:
/// the camera of the highest depth that hits something wins.
class PhysicsRaycaster final : public Component {
public:
    PhysicsRaycaster();
    ~PhysicsRaycaster() override;
    PhysicsRaycaster(const PhysicsRaycaster&) = delete;
    PhysicsRaycaster& operator=(const PhysicsRaycaster&) = delete;

    /// The layers whose colliders take pointers (bit n = layer n); all layers by default.
    [[nodiscard]] std::uint32_t EventMask() const noexcept { return m_EventMask; }
    void SetEventMask(std::uint32_t mask) noexcept { m_EventMask = mask; }
    /// The camera on this raycaster's object, or nullptr.
    [[nodiscard]] Camera* EventCamera() const;
    /// Casts now: this component and its camera active and enabled, the camera drawing to the screen.
    [[nodiscard]] bool IsCasting() const;
    /// The nearest collider on EventMask on the ray from the camera through a screen point (pixels,
    /// bottom-left) inside the camera's viewport, casting or not; false when none is hit.
    [[nodiscard]] bool Raycast(const Vec2& screenPoint, RaycastHit& hit) const;

    /// The first hit at a screen point of the raycasters that cast, the camera of highest depth
    /// first; false when none hits. UI elements are not consulted (EventSystem::PointerHit is).
    [[nodiscard]] static bool RaycastScreen(const Vec2& screenPoint, RaycastHit& hit);
    /// Where a tap reaches `target`: its own collider's centre, else the first in its children,
    /// through the raycaster that casts on that collider's layer (the highest camera depth), else
    /// one that would; nullopt when the object has no collider.
    [[nodiscard]] static std::optional<SceneTapPoint> TapPointOf(const SceneObject& target);
    /// Whether `object` is a pointer target of the 3D scene: outside every canvas, with a component
    /// (enabled or not) that handles pointer downs or clicks, and a collider on it or below it.
    [[nodiscard]] static bool IsSceneTarget(const SceneObject& object);

private:
    std::uint32_t m_EventMask = LayerMask::ALL;
};

} // namespace engine
