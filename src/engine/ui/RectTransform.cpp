#include "engine/ui/RectTransform.h"

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

Rect UiMapping::Apply(const Rect& rect) const noexcept {
    const Vec2 a = Apply(Vec2(rect.X, rect.Y));
    const Vec2 b = Apply(Vec2(rect.XMax(), rect.YMax()));
    const Vec2 low = glm::min(a, b);
    const Vec2 high = glm::max(a, b);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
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
    const Vec3& scale3 = GetSceneObject().GetTransform().LocalScale();
    const Vec2 scale(scale3.x, scale3.y);
    if (scale == Vec2(1.0f, 1.0f)) {
        return parent;
    }
    // Scaling about the pivot: p' = c + k (p - c), then the parent's mapping.
    const Vec2 pivot(local.X + m_Pivot.x * local.Width, local.Y + m_Pivot.y * local.Height);
    return {parent.Scale * scale, parent.Offset + parent.Scale * pivot * (Vec2(1.0f) - scale)};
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
