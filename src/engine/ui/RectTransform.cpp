#include "engine/ui/RectTransform.h"

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

Rect UiMapping::Apply(const Rect& rect) const noexcept {
    if (Rotated) {
        return FrameToScreen().Bounds(FrameRect(rect));
    }
    const Vec2 a = Apply(Vec2(rect.X, rect.Y));
    const Vec2 b = Apply(Vec2(rect.XMax(), rect.YMax()));
    const Vec2 low = glm::min(a, b);
    const Vec2 high = glm::max(a, b);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect UiMapping::FrameRect(const Rect& rect) const noexcept {
    return {rect.X * Scale.x, rect.Y * Scale.y, rect.Width * Scale.x, rect.Height * Scale.y};
}

OverlayTransform UiMapping::FrameToScreen() const noexcept {
    // Linear with its columns' lengths taken out; a collapsed axis stays collapsed.
    const Vec2 inverse(Scale.x > 0.0f ? 1.0f / Scale.x : 0.0f, Scale.y > 0.0f ? 1.0f / Scale.y : 0.0f);
    return {Linear * glm::mat2(inverse.x, 0.0f, 0.0f, inverse.y), Offset};
}

RectTransform& RectTransform::Of(SceneObject& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return object.AddComponent<RectTransform>();
}

void RectTransform::StretchToParent(float inset) noexcept {
    m_AnchorMin = {0.0f, 0.0f};
    m_AnchorMax = {1.0f, 1.0f};
    m_AnchoredPosition = {0.0f, 0.0f};
    m_SizeDelta = {-2.0f * inset, -2.0f * inset};
}

Rect RectTransform::LocalRectIn(const Rect& parent) const noexcept {
    const Vec2 origin(parent.X, parent.Y);
    const Vec2 parentSize(parent.Width, parent.Height);
    const Vec2 anchorLow = origin + m_AnchorMin * parentSize;
    const Vec2 anchorHigh = origin + m_AnchorMax * parentSize;
    const Vec2 size = (anchorHigh - anchorLow) + m_SizeDelta;
    const Vec2 reference = anchorLow + (anchorHigh - anchorLow) * m_Pivot;
    const Vec2 low = reference + m_AnchoredPosition - m_Pivot * size;
    return {low.x, low.y, size.x, size.y};
}

UiMapping RectTransform::ChildMapping(const UiMapping& parent, const Rect& local) const {
    const Transform& transform = GetSceneObject().GetTransform();
    const Vec2 scale(transform.LocalScale().x, transform.LocalScale().y);
    // Most elements are upright: skip the angle unless the object is turned at all.
    const float degrees =
        transform.LocalRotation() == Quat(1.0f, 0.0f, 0.0f, 0.0f) ? 0.0f : transform.LocalEulerAngles().z;
    if (degrees == 0.0f && scale == Vec2(1.0f, 1.0f)) {
        return parent;
    }
    const Vec2 pivot(local.X + m_Pivot.x * local.Width, local.Y + m_Pivot.y * local.Height);
    if (degrees == 0.0f && !parent.Rotated) {
        // Scaling about the pivot: p' = c + k (p - c), then the parent's mapping.
        return {parent.Scale * scale, parent.Offset + parent.Scale * pivot * (Vec2(1.0f) - scale)};
    }
    // Turning and scaling about the pivot: p' = c + R K (p - c), then the parent's linear map.
    const float radians = glm::radians(degrees);
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const glm::mat2 turn = glm::mat2(cosine, sine, -sine, cosine) * glm::mat2(scale.x, 0.0f, 0.0f, scale.y);
    const glm::mat2 above =
        parent.Rotated ? parent.Linear : glm::mat2(parent.Scale.x, 0.0f, 0.0f, parent.Scale.y);
    UiMapping mapping;
    mapping.Rotated = true;
    mapping.Linear = above * turn;
    mapping.Offset = parent.Offset + above * (pivot - turn * pivot);
    mapping.Scale = {glm::length(mapping.Linear[0]), glm::length(mapping.Linear[1])};
    return mapping;
}

namespace {

// Lays the chain from the layout root down to `target`, giving its rectangle in its parent's local
// space and the mapping of that space to pixels (with the target's own scale applied).
void Resolve(const SceneObject& target, Rect& local, UiMapping& mapping) {
    std::vector<const SceneObject*> chain;
    std::size_t rootIndex = 0;
    bool underCanvas = false;
    for (const SceneObject* object = &target; object; object = object->Parent()) {
        chain.push_back(object);
        if (object->GetComponent<Canvas>()) {
            rootIndex = chain.size() - 1;
            underCanvas = true;
        }
    }
    std::size_t next;
    if (underCanvas) {
        const Canvas& canvas = *chain[rootIndex]->GetComponent<Canvas>();
        const float factor = canvas.ScaleFactor();
        local = canvas.CanvasRect();
        mapping = {Vec2(factor), Vec2(0.0f)};
        next = rootIndex;
    } else {
        // Not on a canvas: lay out against the screen, one pixel per unit.
        local = {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        mapping = {};
        next = chain.size();
    }
    while (next-- > 0) {
        if (const RectTransform* rect = chain[next]->GetComponent<RectTransform>()) {
            local = rect->LocalRectIn(local);
            mapping = rect->ChildMapping(mapping, local);
        }
    }
}

} // namespace

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect local;
    UiMapping mapping;
    const SceneObject* parent = GetSceneObject().Parent();
    if (parent) {
        Resolve(*parent, local, mapping);
    }
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const float parentSize = parent ? (i == 0 ? local.Width : local.Height) : 0.0f;
    m_SizeDelta[i] = size - parentSize * (m_AnchorMax[i] - m_AnchorMin[i]);
}

Rect RectTransform::GetRect() const {
    Rect local;
    UiMapping mapping;
    Resolve(GetSceneObject(), local, mapping);
    return {-m_Pivot.x * local.Width, -m_Pivot.y * local.Height, local.Width, local.Height};
}

Rect RectTransform::ScreenRect() const {
    Rect local;
    UiMapping mapping;
    Resolve(GetSceneObject(), local, mapping);
    return mapping.Apply(local);
}

} // namespace engine
