#pragma once

#include "engine/render/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class EventSystem;
class SceneObject;

/// What a tool or test hook sees of one UI element, or of one pointer target of the 3D scene
/// (PhysicsRaycaster::IsSceneTarget; no text or targets then).
struct UiElementInfo {
    SceneObject* Object = nullptr;
    /// Screen pixels, origin bottom-left (as pointers are given).
    Rect ScreenRect;
    /// Drawn now: the object active, its canvases shown, every canvas group's alpha above 0, and
    /// its rectangle on the screen (an element parked far off screen is not on show).
    bool Shown = false;
    /// A click at the centre would reach it now: the pointer hit there lands on it (or on a child
    /// whose press goes to it), and its canvas groups and its own control let it interact.
    bool Interactable = false;
    /// The text of its Text, if it has one.
    std::optional<std::string> Text;
    /// The labels of its controls' listeners (Button clicks, Toggle, Slider and Dropdown value
    /// changes), in component order, then call order.
    std::vector<std::string> Targets;
};

/// Lists the UI as it stands, for test hooks and tools: nothing here changes what it looks at
/// (layouts are resolved, as drawing would).
class UiProbe {
public:
    /// Every object under every root canvas of the loaded scenes, shown or not: canvases in scene
    /// order, the objects of each in draw order. `events` answers the pointer hits.
    [[nodiscard]] static std::vector<UiElementInfo> Inspect(EventSystem& events);
    /// Every pointer target of the 3D scene in the loaded scenes, active or not, in scene order:
    /// its rectangle a square of SCENE_TARGET_SIZE pixels around its tap point (its collider's
    /// centre through the raycaster's camera, PhysicsRaycaster::TapPointOf; empty when no
    /// raycaster takes its layer), shown when a tap could land there now (the raycaster and its
    /// camera enabled, the point on the screen in front of the camera), interactable when a tap
    /// there reaches it (no UI element over it, and the camera ray hits its collider first).
    [[nodiscard]] static std::vector<UiElementInfo> InspectScene(EventSystem& events);

    /// Side in pixels of the square a scene target's rectangle is, around its tap point.
    static constexpr float SCENE_TARGET_SIZE = 24.0f;
};

} // namespace engine
