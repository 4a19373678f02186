/*
 * Turns touches, mouse movement, scrolling and scripted clicks into calls on handler components.
 * OnInput feeds ProcessPointer, which keeps one record per finger from Press through Move to
 * Release; the record remembers the pressed, dragged and entered objects, so later events reach
 * the objects chosen at the start. Targets come from a raycast through the canvases and, when that
 * finds nothing, from a physics raycast. ClickByName first checks that an object could really be
 * hit, then sends a tap down the same path. Raycast and WhyNotClickable share the node list
 * m_Nodes, and each canvas they collect replaces its contents.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/Selectable.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Calls `call` on every active, enabled component of `object` implementing Handler. The targets
// are gathered first so a handler that adds or removes components does not upset the walk.
template <typename Handler, typename Call> void Execute(SceneObject* object, Call call) {
    // Callers pass lookups and handles straight in, so null means that nobody is called.
    if (!object) {
        return;
    }
    std::vector<Handle<Component>> targets;
    for (const auto& component : object->Components()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) {
            targets.emplace_back(component.get());
        }
    }
    for (const Handle<Component>& target : targets) {
        // Resolved and checked again, because a handler called earlier in this loop may have
        // destroyed or disabled this one.
        if (Component* component = target.Get(); component && component->IsActiveAndEnabled()) {
            call(*dynamic_cast<Handler*>(component));
        }
    }
}

// Events that start an interaction go only to objects that every canvas group lets interact.
bool MayInteract(const SceneObject* object) {
    // Up, drag, end-drag, enter and exit events are sent without this check, so an interaction
    // that has begun is still finished when a group stops allowing it midway.
    return object && CanvasGroup::InteractableAt(*object);
}

// The control a click by name presses: a Selectable that handles clicks (not a Slider).
Selectable* ClickableOn(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* control = dynamic_cast<Selectable*>(component.get());
            control && dynamic_cast<IPointerClickHandler*>(control)) {
            return control;
        }
    }
    return nullptr;
}

template <typename Visit> void ForEachObject(SceneObject& object, Visit& visit) {
    // Inactive objects are visited too, which lets ClickByName report that a name is inactive
    // instead of unknown.
    visit(object);
    for (const auto& child : object.Children()) {
        ForEachObject(*child, visit);
    }
}

} // namespace

EventSystem::EventSystem() {
    Input::SetPointerOverUIQuery([this](Vec2 position) { return IsPointerOverUI(position); });
}

EventSystem::~EventSystem() {
    // The query captured this object's address, so it has to be removed before the object is gone.
    Input::SetPointerOverUIQuery(nullptr);
}

EventSystem& EventSystem::Current() {
    return Engine::Get().GetOrAddSystem<EventSystem>();
}

void EventSystem::SetDragThreshold(float pixels) {
    if (std::isfinite(pixels)) {
        // Negative values become 0, with which the first movement starts a drag.
        m_DragThreshold = std::max(0.0f, pixels);
    }
}

void EventSystem::OnInput() {
    const std::span<const Touch> touches = Input::Touches();
    for (const Touch& touch : touches) {
        ProcessPointer({touch.fingerId, touch.phase, touch.position});
    }
    // A finger Input no longer reports (input reset, focus lost) ends without a click.
    for (auto it = m_Pointers.begin(); it != m_Pointers.end();) {
        const int finger = it->first;
        const bool present = std::any_of(touches.begin(), touches.end(),
                                         [finger](const Touch& touch) { return touch.fingerId == finger; });
        // The script finger is fed by ClickByName, not by Input, so its absence from the touches
        // does not mean that it was lifted.
        if (present || finger == SCRIPT_FINGER_ID) {
            ++it;
            continue;
        }
        // Copied and erased before the handlers run, so FindPointer no longer reports the finger
        // while they are being told of its end.
        PointerEventData data = it->second;
        it = m_Pointers.erase(it);
        Release(data, data.Position, true);
    }
    // A pressed mouse is handled above as a touch; only a mouse without one hovers.
    if (!Input::FindTouch(Input::MOUSE_FINGER_ID)) {
        const Vec2 mouse = Input::MousePosition();
        // A resting mouse causes no raycast. The stored position is not updated during a press, so
        // hovering resumes after the release if the mouse has moved since.
        if (mouse != m_LastMousePosition) {
            m_LastMousePosition = mouse;
            ProcessHover(mouse);
        }
    }
    if (const Vec2 steps = Input::MouseScrollDelta(); steps != Vec2(0.0f)) {
        ProcessScroll(Input::MousePosition(), steps);
    }
}

void EventSystem::ProcessPointer(const PointerInput& input) {
    if (!std::isfinite(input.Position.x) || !std::isfinite(input.Position.y)) {
        return;
    }
    // A handler under the mouse thus gets an exit from the hover record, then an enter from the
    // new press, and only then the down event.
    if (input.FingerId == Input::MOUSE_FINGER_ID && m_HoverKnown) {
        UpdateEnter(m_Hover, nullptr); // the pressed pointer takes over from the hovering mouse
        m_HoverKnown = false;
    }
    auto found = m_Pointers.find(input.FingerId);
    switch (input.Phase) {
    case TouchPhase::Began:
        if (found != m_Pointers.end()) {
            // A second Began without an end finishes the old press as canceled: its handlers get
            // up and exit events, but no click.
            PointerEventData stale = found->second;
            m_Pointers.erase(found);
            Release(stale, stale.Position, true);
        }
        [[fallthrough]];
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        // Searched again, because the case above may have erased the entry and run handlers since
        // the first lookup.
        if (found = m_Pointers.find(input.FingerId); found == m_Pointers.end()) {
            // A finger first seen moving came down before this system was there: a press now.
            PointerEventData& data = m_Pointers[input.FingerId];
            data.FingerId = input.FingerId;
            Press(data, input.Position);
        } else {
            Move(found->second, input.Position);
        }
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (found != m_Pointers.end()) {
            PointerEventData data = found->second;
            m_Pointers.erase(found);
            Release(data, input.Position, input.Phase == TouchPhase::Canceled);
        }
        break;
    }
}

void EventSystem::ProcessHover(const Vec2& position) {
    // While the mouse is pressed, its record in m_Pointers tracks what it is over, so hovering
    // must not send enter and exit events of its own.
    if (m_Pointers.contains(Input::MOUSE_FINGER_ID) || !std::isfinite(position.x) ||
        !std::isfinite(position.y)) {
        return;
    }
    m_HoverKnown = true;
    m_Hover.FingerId = Input::MOUSE_FINGER_ID;
    m_Hover.Delta = position - m_Hover.Position;
    m_Hover.Position = position;
    UpdateEnter(m_Hover, PointerHit(position));
}

void EventSystem::ProcessScroll(const Vec2& position, const Vec2& steps) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        return;
    }
    SceneObject* target = FindHandler<IScrollHandler>(PointerHit(position));
    if (!MayInteract(target)) {
        return;
    }
    // Scrolling leaves no state behind: the record lives for this one call and touches neither a
    // press nor the hover.
    PointerEventData data;
    data.FingerId = Input::MOUSE_FINGER_ID;
    data.Position = position;
    data.PressPosition = position;
    data.ScrollDelta = steps;
    Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::Press(PointerEventData& data, const Vec2& position) {
    data.Position = position;
    data.PressPosition = position;
    data.Delta = Vec2(0.0f);
    data.EligibleForClick = true;
    data.Dragging = false;
    SceneObject* hit = PointerHit(position);
    // Enter is sent before down, so a finger, which cannot hover, still enters an object before
    // pressing it.
    UpdateEnter(data, hit);
    SceneObject* press = PressTarget(hit);
    if (MayInteract(press)) {
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    }
    // Recorded even when the groups refused the down event; Release asks them again before it
    // sends a click.
    data.PointerPress = press;
    data.RawPointerPress = hit;
    // Looked up apart from the press target, so the object that is dragged may be another one than
    // the object that is pressed.
    data.PointerDrag = FindHandler<IDragHandler>(hit);
}

void EventSystem::Move(PointerEventData& data, const Vec2& position) {
    data.Delta = position - data.Position;
    data.Position = position;
    UpdateEnter(data, PointerHit(position));
    SceneObject* drag = data.PointerDrag.Get();
    if (!drag) {
        return;
    }
    const bool moving = data.Delta != Vec2(0.0f);
    // Measured from where the press began, so small steps add up: with a threshold of 10 pixels,
    // steps of 4 in one direction reach 4, 8 and 12, and the third starts the drag.
    if (!data.Dragging && moving && glm::length(position - data.PressPosition) >= m_DragThreshold) {
        if (!MayInteract(drag)) {
            // The refusal holds for the rest of this press, even if the groups allow interaction
            // again before the finger lifts.
            data.PointerDrag.Reset();
            return;
        }
        data.Dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Another object dragging takes the pointer from the pressed one: no click follows.
        if (SceneObject* press = data.PointerPress.Get(); press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.EligibleForClick = false;
            // Cleared so that Release does not send a second up event to the same object.
            data.PointerPress.Reset();
            data.RawPointerPress.Reset();
        }
    }
    if (data.Dragging && moving) {
        // The step that started the drag is delivered here too, right after OnBeginDrag. The
        // handle is read again, since that handler may have destroyed the object.
        Execute<IDragHandler>(data.PointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::Release(PointerEventData& data, const Vec2& position, bool canceled) {
    // A release at a new position counts as a move first, so the last step can still begin a drag
    // and thereby rule out the click.
    if (!canceled && position != data.Position) {
        Move(data, position);
    }
    SceneObject* hit = canceled ? nullptr : PointerHit(position);
    SceneObject* press = data.PointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A click needs the release to find the same click handler that was pressed. An object that
    // drags itself stays eligible, so it can get a click after its own drag, sent before the
    // end-drag event.
    if (!canceled && press && data.EligibleForClick && FindHandler<IPointerClickHandler>(hit) == press &&
        MayInteract(press)) {
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.Dragging) {
        Execute<IEndDragHandler>(data.PointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.Dragging = false;
    data.EligibleForClick = false;
    data.PointerPress.Reset();
    data.PointerDrag.Reset();
    UpdateEnter(data, nullptr);
}

void EventSystem::UpdateEnter(PointerEventData& data, SceneObject* hit) {
    SceneObject* previous = data.PointerEnter.Get();
    if (previous == hit) {
        return;
    }
    SceneObject* exitHandler = FindHandler<IPointerExitHandler>(previous);
    SceneObject* enterHandler = FindHandler<IPointerEnterHandler>(hit);
    // Stored before the handlers run, so they already see the new object in the record, during the
    // exit event as well.
    data.PointerEnter = hit;
    // Two hits that lead to the same handler cause no events, so crossing the parts of one control
    // does not make it flicker.
    if (exitHandler != enterHandler) {
        Execute<IPointerExitHandler>(exitHandler, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        Execute<IPointerEnterHandler>(enterHandler, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

SceneObject* EventSystem::Raycast(const Vec2& position) {
    const std::vector<Canvas*> canvases = Canvas::ShownRootCanvases();
    // The last canvas in the list has precedence, so the search runs backwards and stops at the
    // first hit.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        UiTree::Collect(**it, m_Nodes);
        if (SceneObject* hit = UiTree::Raycast(m_Nodes, position)) {
            return hit;
        }
    }
    return nullptr;
}

SceneObject* EventSystem::PointerHit(const Vec2& position) {
    if (SceneObject* element = Raycast(position)) {
        return element;
    }
    RaycastHit hit;
    // Colliders are asked only when no canvas element was hit, so an element shields the scene
    // behind it. The collider is read only after a successful cast.
    return PhysicsRaycaster::RaycastScreen(position, hit) ? &hit.collider->GetSceneObject() : nullptr;
}

bool EventSystem::IsPointerOverUI(const Vec2& position) {
    // Looks at canvas elements alone; a collider under the pointer does not count as UI.
    return Raycast(position) != nullptr;
}

SceneObject* EventSystem::PressTarget(SceneObject* hit) {
    // A down handler is preferred. Falling back to a click handler lets an object with no interest
    // in the down event be remembered as pressed, which Release needs for its click.
    if (SceneObject* down = FindHandler<IPointerDownHandler>(hit)) {
        return down;
    }
    return FindHandler<IPointerClickHandler>(hit);
}

const PointerEventData* EventSystem::FindPointer(int fingerId) const {
    const auto found = m_Pointers.find(fingerId);
    return found == m_Pointers.end() ? nullptr : &found->second;
}

Status EventSystem::IsClickable(Selectable& control) {
    Vec2 centre;
    int stage = 0;
    return WhyNotClickable(control, centre, stage);
}

Status EventSystem::WhyNotClickable(Selectable& control, Vec2& centre, int& stage) {
    SceneObject& object = control.GetSceneObject();
    const std::string& name = object.Name();
    // Set before each check, so on failure it tells how far the control got, from 0 to 8.
    // ClickByName compares these numbers, so they must keep rising in this order.
    stage = 0;
    if (!object.ActiveInHierarchy()) {
        return Status::Fail(fmt::format("'{}' is inactive", name));
    }
    stage = 1;
    if (!control.Enabled()) {
        return Status::Fail(fmt::format("the control of '{}' is disabled", name));
    }
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    stage = 2;
    if (!canvas) {
        return Status::Fail(fmt::format("'{}' is not on a canvas", name));
    }
    stage = 3;
    if (!canvas->IsShown()) {
        return Status::Fail(
            fmt::format("'{}' is on the hidden canvas '{}'", name, canvas->GetSceneObject().Name()));
    }
    stage = 4;
    if (!control.IsInteractable()) {
        return Status::Fail(fmt::format("'{}' is not interactable", name));
    }
    stage = 5;
    if (!CanvasGroup::BlocksRaycastsAt(object)) {
        return Status::Fail(
            fmt::format("'{}' takes no pointer hits (its canvas group lets them through)", name));
    }
    UiTree::Collect(canvas->RootCanvas(), m_Nodes);
    const auto node =
        std::find_if(m_Nodes.begin(), m_Nodes.end(), [&](const UiNode& n) { return n.Object == &object; });
    stage = 6;
    if (node == m_Nodes.end()) {
        return Status::Fail(fmt::format("'{}' is not laid out on its canvas", name));
    }
    centre = node->ScreenRect.Center();
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    stage = 7;
    // The centre decides, since that is where the tap would land: on a screen 1280 wide, an
    // element from 1200 to 1400 has its centre at 1300 and is refused though part of it shows.
    if (node->ScreenRect.IsEmpty() || !screen.Contains(centre)) {
        return Status::Fail(fmt::format("'{}' is not on the screen", name));
    }
    stage = 8;
    // Raycast refills m_Nodes, so `node` must not be used from here on; the centre was copied out
    // before.
    SceneObject* hit = Raycast(centre);
    if (FindHandler<IPointerClickHandler>(hit) != &object) {
        return Status::Fail(hit ? fmt::format("'{}' is covered by '{}'", name, hit->Name())
                                : fmt::format("'{}' takes no pointer hit at its centre", name));
    }
    return Status::Ok();
}

Status EventSystem::WhyNotTappable(SceneObject& object, Vec2& point, int& stage) {
    const std::string& name = object.Name();
    stage = 0;
    if (!object.ActiveInHierarchy()) {
        return Status::Fail(fmt::format("'{}' is inactive", name));
    }
    stage = 1;
    if (PressTarget(&object) != &object) {
        return Status::Fail(fmt::format("the pointer handlers of '{}' are disabled", name));
    }
    const std::optional<SceneTapPoint> tap = PhysicsRaycaster::TapPointOf(object);
    stage = 2;
    if (!tap || !tap->Raycaster) {
        return Status::Fail(fmt::format("no PhysicsRaycaster takes pointers on the layer of '{}'", name));
    }
    const std::string& cameraName = tap->Raycaster->GetSceneObject().Name();
    stage = 3;
    if (!tap->Raycaster->IsCasting()) {
        return Status::Fail(fmt::format("'{}' is seen through '{}', whose camera or raycaster is disabled", name,
                                        cameraName));
    }
    // The numbers skip to those WhyNotClickable uses for the same failures, 7 for off the screen
    // and 8 for covered, so both kinds of candidate can be compared.
    stage = 7;
    if (!tap->Shown) {
        return Status::Fail(fmt::format("'{}' is not on the screen of '{}'", name, cameraName));
    }
    point = Vec2(tap->ScreenPoint);
    stage = 8;
    // Goes through the canvases first, so an element in front of the object counts as covering it.
    SceneObject* hit = PointerHit(point);
    if (PressTarget(hit) != &object) {
        return Status::Fail(hit ? fmt::format("'{}' is covered by '{}'", name, hit->Name())
                                : fmt::format("'{}' takes no pointer hit at its screen point", name));
    }
    return Status::Ok();
}

Status EventSystem::ClickByName(std::string_view objectName) {
    std::vector<Handle<SceneObject>> candidates;
    bool named = false;
    bool namedInScene = false;
    const bool isPath = objectName.find('/') != std::string_view::npos;
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole name is kept;
    // "Menu/Play" gives "Play".
    const std::string_view lastName = objectName.substr(objectName.rfind('/') + 1);
    auto visit = [&](SceneObject& object) {
        if (object.Name() == lastName && !object.IsPendingDestroy() &&
            (!isPath || object.Path() == objectName)) {
            named = true;
            namedInScene = namedInScene || object.GetComponentInParent<Canvas>() == nullptr;
            if (ClickableOn(object) || PhysicsRaycaster::IsSceneTarget(object)) {
                candidates.emplace_back(&object);
            }
        }
    };
    // The whole search ends before a tap is sent, because handlers may change the object trees
    // that are walked here.
    for (const auto& scene : Engine::Get().Scenes()) {
        for (const auto& root : scene->Roots()) {
            ForEachObject(*root, visit);
        }
    }
    if (candidates.empty()) {
        if (!named) {
            return Status::Fail(fmt::format("no object {} '{}'", isPath ? "at" : "named", objectName));
        }
        return Status::Fail(namedInScene ? fmt::format("'{}' has no Button or Toggle, nor a pointer handler and a "
                                                       "collider in the scene",
                                                       objectName)
                                         : fmt::format("'{}' has no Button or Toggle", objectName));
    }
    // The reason reported is that of the candidate that came closest to being clickable, so a
    // hidden phone variant does not mask why the shown tablet variant could not be clicked.
    Status best;
    // Starts below the lowest stage, so the first failure is kept even at stage 0. On a tie the
    // earlier candidate's reason stays.
    int bestStage = -1;
    for (const Handle<SceneObject>& handle : candidates) {
        SceneObject* object = handle.Get();
        if (!object) {
            continue;
        }
        Vec2 point(0.0f);
        int stage = 0;
        Selectable* control = ClickableOn(*object);
        Status why = control ? WhyNotClickable(*control, point, stage) : WhyNotTappable(*object, point, stage);
        if (why.IsOk()) {
            // A tap at that point, so the object sees down, up and click as from a finger.
            ProcessPointer({SCRIPT_FINGER_ID, TouchPhase::Began, point});
            // Both phases use the same point, so no drag can start in between, and the script
            // finger's record is erased again before the up event goes out.
            ProcessPointer({SCRIPT_FINGER_ID, TouchPhase::Ended, point});
            return Status::Ok();
        }
        if (stage > bestStage) {
            bestStage = stage;
            best = std::move(why);
        }
    }
    return best;
}

} // namespace engine
