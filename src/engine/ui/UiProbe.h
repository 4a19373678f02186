#pragma once

#include "engine/render/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class EventSystem;
class SceneObject;

/// What a tool or test hook sees of one UI element.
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
};

} // namespace engine
