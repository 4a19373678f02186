/*
 * Flattens a canvas into a list of laid-out nodes and answers pointer hits from such a list.
 * Collect resolves the layouts and seeds a state from the root canvas and the canvas groups on and
 * above it; Visit then walks down, refining rectangle, mapping, alpha, flags and clip for each
 * object. A node thus carries finished screen values and needs no look back at its parents. The
 * order of the list is the draw order, and Raycast depends on it: it reads the list backwards to
 * find what lies on top.
 */
#include "engine/ui/UiTree.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"

#include <limits>

namespace engine {

Vec2 UiNode::ToDrawSpace(const Vec2& point) const noexcept {
    if (!Rotated) {
        return point;
    }
    const glm::mat2& linear = FrameToScreen.Linear;
    // An element scaled to nothing on an axis has no inverse mapping. Infinity stands in for the
    // point because it lies outside every finite rectangle.
    if (glm::determinant(linear) == 0.0f) {
        return Vec2(std::numeric_limits<float>::infinity());
    }
    // Undoes FrameToScreen: first the origin, then the linear part. With a quarter turn that maps
    // (x, y) to (-y, x) and origin (100, 100), the screen point (100, 110) becomes (0, 10) and
    // then (10, 0).
    return glm::inverse(linear) * (point - FrameToScreen.Origin);
}

namespace {

// What a parent hands down to its children. Visit takes it by value, so changes made in one
// subtree never reach a sibling. Clip has a meaning only while Clipped is set.
struct Inherited {
    Rect Local;
    UiMapping Mapping;
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool Clipped = false;
    Rect Clip;
};

void Visit(SceneObject& object, Inherited state, UiCollectScope scope, std::vector<UiNode>& nodes) {
    if (scope == UiCollectScope::Shown) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->IsActiveAndEnabled()) {
            return; // a hidden nested canvas hides its subtree
        }
    }
    // Local comes in as the parent's rectangle and becomes this object's own, which ChildMapping
    // then needs, so the order matters. An object without a RectTransform takes over its parent's
    // rectangle and mapping unchanged.
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        state.Local = rect->LocalRectIn(state.Local);
        state.Mapping = rect->ChildMapping(state.Mapping, state.Local);
    }
    // Groups can only restrict further, as flags are joined with "and" and alphas multiply: 0.5
    // inside 0.5 gives 0.25. A disabled group has no effect.
    for (const auto& component : object.Components()) {
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            group && group->Enabled()) {
            state.Alpha *= group->Alpha();
            state.Interactable = state.Interactable && group->Interactable();
            state.BlocksRaycasts = state.BlocksRaycasts && group->BlocksRaycasts();
        }
    }
    const Rect screenRect = state.Mapping.Apply(state.Local);
    // This reference points into the vector, which may reallocate while children are visited, so
    // it must not be used after the recursion starts.
    UiNode& node = nodes.emplace_back();
    node = {.Object = &object,
            .ScreenRect = screenRect,
            .Scale = state.Mapping.Scale,
            .Alpha = state.Alpha,
            .Interactable = state.Interactable,
            .BlocksRaycasts = state.BlocksRaycasts,
            .Clipped = state.Clipped,
            .Clip = state.Clip};
    if (state.Mapping.Rotated) {
        node.Rotated = true;
        node.FrameRect = state.Mapping.FrameRect(state.Local);
        node.FrameToScreen = state.Mapping.FrameToScreen();
    }
    // Comes after the node is written, so a mask clips its children but not its own object. Nested
    // masks narrow the clip: 0 to 100 and 50 to 150 leave 50 to 100.
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
        state.Clip = state.Clipped ? state.Clip.Intersect(screenRect) : screenRect;
        state.Clipped = true;
    }
    for (const auto& child : object.Children()) {
        Visit(*child, state, scope, nodes);
    }
}

} // namespace

void UiTree::Collect(Canvas& rootCanvas, std::vector<UiNode>& nodes, UiCollectScope scope) {
    // Cleared before the early return, so an inactive canvas leaves an empty list and not the
    // nodes of an earlier call.
    nodes.clear();
    SceneObject& root = rootCanvas.GetSceneObject();
    if (!root.ActiveInHierarchy() && scope == UiCollectScope::Shown) {
        return;
    }
    // Has to run before any rectangle is read, since layouts decide them.
    LayoutGroup::ResolveLayouts(rootCanvas);
    const float factor = rootCanvas.ScaleFactor();
    Inherited state;
    state.Local = rootCanvas.CanvasRect();
    // Maps canvas units to pixels from a zero offset: with a factor of 2, 960 units span 1920
    // pixels.
    state.Mapping = {Vec2(factor), Vec2(0.0f)};
    // The root takes its rectangle from the canvas and does not go through Visit, so its own
    // groups are folded in here.
    for (const auto& component : root.Components()) {
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            group && group->Enabled()) {
            state.Alpha *= group->Alpha();
            state.Interactable = state.Interactable && group->Interactable();
            state.BlocksRaycasts = state.BlocksRaycasts && group->BlocksRaycasts();
        }
    }
    // Groups above a root canvas (on plain parent objects) count too.
    if (const SceneObject* parent = root.Parent()) {
        state.Alpha *= CanvasGroup::AlphaAt(*parent);
        state.Interactable = state.Interactable && CanvasGroup::InteractableAt(*parent);
        state.BlocksRaycasts = state.BlocksRaycasts && CanvasGroup::BlocksRaycastsAt(*parent);
    }
    nodes.push_back({.Object = &root,
                     .ScreenRect = state.Mapping.Apply(state.Local),
                     .Scale = state.Mapping.Scale,
                     .Alpha = state.Alpha,
                     .Interactable = state.Interactable,
                     .BlocksRaycasts = state.BlocksRaycasts});
    for (const auto& child : root.Children()) {
        Visit(*child, state, scope, nodes);
    }
}

// Looks at the graphics alone: position, masks and canvas groups play no part.
bool UiTree::HasRaycastTarget(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            graphic && graphic->IsActiveAndEnabled() && graphic->RaycastTarget()) {
            return true;
        }
    }
    return false;
}

SceneObject* UiTree::Raycast(const std::vector<UiNode>& nodes, const Vec2& point) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        // For a turned node ScreenRect is only the bounding box, so this is a coarse test; HitTest
        // below decides in the upright frame. Alpha is not asked, so a fully transparent graphic
        // still takes hits unless a group stops them.
        if (!it->BlocksRaycasts || !it->ScreenRect.Contains(point) || !it->ShowsPoint(point)) {
            continue;
        }
        const Vec2 local = it->ToDrawSpace(point);
        for (const auto& component : it->Object->Components()) {
            if (const auto* graphic = dynamic_cast<const Graphic*>(component.get());
                graphic && graphic->IsActiveAndEnabled() && graphic->RaycastTarget() &&
                graphic->HitTest(it->DrawRect(), local)) {
                return it->Object;
            }
        }
    }
    return nullptr;
}

} // namespace engine
