/*
 * Takes a snapshot of the UI and of the 3D scene's pointer targets as UiElementInfo records. Both
 * entry points walk the loaded scenes from their roots to gather pointers, then describe what they
 * found in a second pass: Inspect turns each root canvas into UiNodes through UiTree, InspectScene
 * works from each object's tap point. Whether an element is interactable is settled by a pointer
 * query through the caller's EventSystem, so the answer takes account of what covers it. The
 * records hold raw object pointers and are good only while those objects live.
 */
#include "engine/ui/UiProbe.h"

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {

// Walks depth first, so canvases come out in scene order. An object pending destruction drops out
// together with its whole subtree.
void CollectRootCanvases(SceneObject& object, std::vector<Canvas*>& canvases) {
    if (object.IsPendingDestroy()) {
        return;
    }
    if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
        canvases.push_back(canvas);
        return; // nested canvases belong to their root's tree
    }
    for (const auto& child : object.Children()) {
        CollectRootCanvases(*child, canvases);
    }
}

// One Selectable that is not interactable vetoes the object, even beside others that are. An
// object without any passes, which leaves the verdict to the canvas groups and the pointer hit.
bool ControlsAllowInteraction(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (const auto* control = dynamic_cast<const Selectable*>(component.get());
            control && !control->IsInteractable()) {
            return false;
        }
    }
    return true;
}

Rect ScreenArea() {
    return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// Touching counts: an empty container at the screen's edge is still on it.
bool OnScreen(const Rect& rect) {
    // The comparisons are inclusive on all four sides: on a screen 1920 pixels wide a rectangle
    // starting at X 1920 passes and one starting at 1921 fails.
    const Rect screen = ScreenArea();
    return rect.X <= screen.XMax() && rect.Y <= screen.YMax() && rect.XMax() >= 0.0f && rect.YMax() >= 0.0f;
}

bool ReachedAtCentre(const UiNode& node, EventSystem& events) {
    const Vec2 centre = node.ScreenRect.Center();
    const Rect screen = ScreenArea();
    // Stricter than OnScreen: a rectangle from X -100 to 50 touches the screen, but its centre at
    // -25 is off it, so the element counts as out of reach and no raycast is made.
    if (node.ScreenRect.IsEmpty() || !screen.Contains(centre)) {
        return false;
    }
    SceneObject* hit = events.Raycast(centre);
    return hit != nullptr && (hit == node.Object || EventSystem::PressTarget(hit) == node.Object);
}

std::vector<std::string> TargetsOf(const SceneObject& object) {
    std::vector<std::string> targets;
    const auto append = [&targets](std::vector<std::string> labels) {
        targets.insert(targets.end(), labels.begin(), labels.end());
    };
    // Each component adds the labels of the first type it matches; an object with several controls
    // gets the labels of all of them in one list.
    for (const auto& component : object.Components()) {
        if (auto* button = dynamic_cast<Button*>(component.get())) {
            append(button->OnClick().Labels());
        } else if (auto* toggle = dynamic_cast<Toggle*>(component.get())) {
            append(toggle->OnValueChanged().Labels());
        } else if (auto* slider = dynamic_cast<Slider*>(component.get())) {
            append(slider->OnValueChanged().Labels());
        } else if (auto* dropdown = dynamic_cast<Dropdown*>(component.get())) {
            append(dropdown->OnValueChanged().Labels());
        }
    }
    return targets;
}

// Any canvas ends this walk, nested or root, and its own object is left out too. Below a target
// the search goes on, so a target inside another is listed as well.
void CollectSceneTargets(SceneObject& object, std::vector<SceneObject*>& targets) {
    if (object.IsPendingDestroy() || object.GetComponent<Canvas>() != nullptr) {
        return; // what is under a canvas is a UI element
    }
    if (PhysicsRaycaster::IsSceneTarget(object)) {
        targets.push_back(&object);
    }
    for (const auto& child : object.Children()) {
        CollectSceneTargets(*child, targets);
    }
}

UiElementInfo DescribeSceneTarget(SceneObject& object, EventSystem& events) {
    UiElementInfo info;
    info.Object = &object;
    const std::optional<SceneTapPoint> tap = PhysicsRaycaster::TapPointOf(object);
    // Without a tap point or a raycaster the record keeps its defaults: an empty rectangle,
    // neither shown nor interactable.
    if (!tap || !tap->Raycaster) {
        return info;
    }
    const Vec2 point(tap->ScreenPoint);
    // Half the size is taken off to centre the square: a tap point at (100, 50) with size 24 gives
    // a rectangle from (88, 38) to (112, 62).
    const float half = UiProbe::SCENE_TARGET_SIZE * 0.5f;
    info.ScreenRect = {point.x - half, point.y - half, UiProbe::SCENE_TARGET_SIZE, UiProbe::SCENE_TARGET_SIZE};
    info.Shown = tap->Shown && ScreenArea().Contains(point);
    // The pointer query runs only for a shown target. The hit may be another object, as long as
    // its press goes to this one.
    info.Interactable = info.Shown && EventSystem::PressTarget(events.PointerHit(point)) == &object;
    return info;
}

UiElementInfo Describe(const UiNode& node, EventSystem& events) {
    SceneObject& object = *node.Object;
    UiElementInfo info;
    info.Object = &object;
    info.ScreenRect = node.ScreenRect;
    // The nodes were collected with scope Everything, so inactive objects and those on hidden
    // canvases get this far and have to be ruled out here.
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    // Pools park unused elements far off screen (health bars): those are not on show.
    info.Shown = object.ActiveInHierarchy() && canvas != nullptr && canvas->IsShown() && node.Alpha > 0.0f &&
                 OnScreen(node.ScreenRect);
    // The raycast stands last, so it is made only for elements that pass the flag checks.
    info.Interactable =
        info.Shown && node.Interactable && ControlsAllowInteraction(object) && ReachedAtCentre(node, events);
    // Text and targets are filled in for hidden elements too. An object without a Text leaves the
    // optional unset, which is not the same as a Text holding an empty string.
    if (const auto* text = object.GetComponent<engine::Text>()) {
        info.Text = text->GetText();
    }
    info.Targets = TargetsOf(object);
    return info;
}

} // namespace

std::vector<UiElementInfo> UiProbe::InspectScene(EventSystem& events) {
    std::vector<SceneObject*> targets;
    for (const auto& scene : Engine::Get().Scenes()) {
        for (const auto& root : scene->Roots()) {
            CollectSceneTargets(*root, targets);
        }
    }
    std::vector<UiElementInfo> elements;
    elements.reserve(targets.size());
    for (SceneObject* target : targets) {
        elements.push_back(DescribeSceneTarget(*target, events));
    }
    return elements;
}

std::vector<UiElementInfo> UiProbe::Inspect(EventSystem& events) {
    std::vector<Canvas*> canvases;
    for (const auto& scene : Engine::Get().Scenes()) {
        for (const auto& root : scene->Roots()) {
            CollectRootCanvases(*root, canvases);
        }
    }
    std::vector<UiElementInfo> elements;
    std::vector<UiNode> nodes;
    for (Canvas* canvas : canvases) {
        // Collect clears the list first, so one buffer serves all canvases, and its nodes must be
        // used before the next round.
        UiTree::Collect(*canvas, nodes, UiCollectScope::Everything);
        for (const UiNode& node : nodes) {
            // The search for canvases stops at each root canvas, so objects below one have not
            // been checked for pending destruction until now.
            if (!node.Object->IsPendingDestroy()) {
                elements.push_back(Describe(node, events));
            }
        }
    }
    return elements;
}

} // namespace engine
