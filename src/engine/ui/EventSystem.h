#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"
#include "engine/platform/Status.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiTree.h"

#include <map>
#include <string_view>
#include <vector>

namespace engine {

class Selectable;

/// One pointer sample: a finger (mouse = 0) in a phase at a screen position (pixels, bottom-left).
struct PointerInput {
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vec2 Position{0.0f, 0.0f};
};

/// Routes pointers to UI elements and, through PhysicsRaycasters, to objects of the 3D scene. Each
/// frame, in the input phase (add it after the InputSystem), it reads Input's touches and, for each
/// finger, hits the shown canvases at the finger's position (highest canvas first, topmost element
/// of a canvas first), else the scene colliders a casting raycaster's camera sees there (the UI
/// keeps priority), and delivers, to the nearest handler at or above the object hit: pointer down / up / click (released over the pressed object),
/// enter / exit, scroll (the mouse wheel, at the mouse pointer), and begin-drag / drag / end-drag
/// once the finger moved DragThreshold pixels from where it came down. While it lives it answers
/// Input::IsPointerOverUI. One per engine.
class EventSystem final : public EngineSystem {
public:
    /// Pixels a pointer must move from where it came down before a drag begins.
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f;
    /// Finger id of the synthetic pointer ClickByName uses.
    static constexpr int SCRIPT_FINGER_ID = 1000;

    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The event system of the running engine, made on first use; asserts that an engine exists.
    [[nodiscard]] static EventSystem& Current();

    /// Reads this frame's touches from Input (the Engine calls it).
    void OnInput() override;
    /// Handles one pointer sample at once (tests, scripted input).
    void ProcessPointer(const PointerInput& input);
    /// The mouse pointer hovering with no button held: enter / exit only.
    void ProcessHover(const Vec2& position);
    /// The mouse wheel turned by `steps` with the pointer at `position`: a scroll event to the
    /// nearest scroll handler at or above the element hit.
    void ProcessScroll(const Vec2& position, const Vec2& steps);

    /// The topmost element under a screen point that takes pointer hits, or nullptr.
    [[nodiscard]] SceneObject* Raycast(const Vec2& position);
    /// What a pointer at a screen point lands on: the topmost UI element that takes hits, else the
    /// object of the collider a casting PhysicsRaycaster strikes first (PhysicsRaycaster::
    /// RaycastScreen), else nullptr.
    [[nodiscard]] SceneObject* PointerHit(const Vec2& position);
    /// Whether a screen point is over a UI element that takes pointer hits.
    [[nodiscard]] bool IsPointerOverUI(const Vec2& position);
    /// The pointer of a finger that is down, or nullptr.
    [[nodiscard]] const PointerEventData* FindPointer(int fingerId) const;

    /// Clicks the shown, interactable control (Button, Toggle: a Selectable that takes clicks) on
    /// an object named `objectName`, or at that path from its root object ("Menu/Panel/Play"; the
    /// first such object among those with one) with a press and release at its centre; a scene
    /// target (PhysicsRaycaster::IsSceneTarget) is tapped at its collider's screen point. Fails,
    /// naming the object and the reason, when none is found, shown, interactable or uncovered.
    [[nodiscard]] Status ClickByName(std::string_view objectName);
    /// Whether a click at the control's centre would reach it now (shown, interactable, not
    /// covered by anything over it, such as a popup's blocker); else why not.
    [[nodiscard]] Status IsClickable(Selectable& control);

    [[nodiscard]] float DragThreshold() const noexcept { return m_DragThreshold; }
    /// [Limit: >= 0]
    void SetDragThreshold(float pixels);

    /// The nearest object at or above `from` with an active, enabled component implementing
    /// `Handler`, or nullptr.
    template <typename Handler> [[nodiscard]] static SceneObject* FindHandler(SceneObject* from);
    /// The object a press on `hit` goes to: the nearest pointer-down handler at or above it, else
    /// the nearest click handler; nullptr for none.
    [[nodiscard]] static SceneObject* PressTarget(SceneObject* hit);

private:
    void Press(PointerEventData& data, const Vec2& position);
    void Move(PointerEventData& data, const Vec2& position);
    void Release(PointerEventData& data, const Vec2& position, bool canceled);
    void UpdateEnter(PointerEventData& data, SceneObject* hit);
    // Ok with the point to tap when the control can be clicked, else why not; `stage` says how
    // far the checks got (higher is closer to clickable).
    [[nodiscard]] Status WhyNotClickable(Selectable& control, Vec2& centre, int& stage);
    // The same for an object of the 3D scene, tapped at its collider's screen point.
    [[nodiscard]] Status WhyNotTappable(SceneObject& object, Vec2& point, int& stage);

    float m_DragThreshold = DEFAULT_DRAG_THRESHOLD;
    std::map<int, PointerEventData> m_Pointers;
    PointerEventData m_Hover;
    bool m_HoverKnown = false;
    Vec2 m_LastMousePosition{0.0f, 0.0f};
    std::vector<UiNode> m_Nodes;
};

template <typename Handler> SceneObject* EventSystem::FindHandler(SceneObject* from) {
    for (SceneObject* object = from; object; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) {
                return object;
            }
        }
    }
    return nullptr;
}

} // namespace engine
