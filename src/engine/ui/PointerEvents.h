#pragma once

// The pointer event record and the handler interfaces a component implements to receive pointer
// events from the EventSystem. An event goes to the nearest object, from the element hit upwards,
// with an active and enabled component implementing its interface; every such component on that
// object receives it.

#include "engine/math/Math.h"
#include "engine/scene/Handle.h"

namespace engine {

class SceneObject;

/// One pointer (a finger; the mouse is finger 0) as the event system follows it.
struct PointerEventData {
    int FingerId = -1;
    /// Pixels, (0, 0) bottom-left.
    Vec2 Position{0.0f, 0.0f};
    /// Pixels moved since the previous event of this pointer.
    Vec2 Delta{0.0f, 0.0f};
    /// Wheel steps of a scroll event (see Input::MouseScrollDelta).
    Vec2 ScrollDelta{0.0f, 0.0f};
    /// Where the pointer came down.
    Vec2 PressPosition{0.0f, 0.0f};
    /// The topmost element under the pointer (raycast hit), or none.
    Handle<SceneObject> PointerEnter;
    /// The object that received the pointer down (or would receive the click).
    Handle<SceneObject> PointerPress;
    /// The element hit when the pointer came down.
    Handle<SceneObject> RawPointerPress;
    /// The object that drags with this pointer.
    Handle<SceneObject> PointerDrag;
    /// Still a click if released over the pressed object.
    bool EligibleForClick = false;
    /// The pointer moved past the drag threshold and the drag began.
    bool Dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// Goes to the object that received the pointer down, wherever the pointer is released.
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// Released over the same object it was pressed on.
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// Each frame the dragging pointer moves (also in the frame the drag begins).
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    /// The mouse wheel turned with the pointer over this object.
    virtual void OnScroll(PointerEventData& data) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

} // namespace engine
