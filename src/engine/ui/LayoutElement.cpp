/*
 * Answers what a layout group asks about one object: whether it takes part, and its minimum,
 * preferred and flexible sizes along an axis. Sizes start from the object's own source and are
 * then overridden value by value; a nested group is measured in turn through its own children.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace {

template <typename T> const T* EnabledOn(const SceneObject& object) {
    const T* component = object.GetComponent<T>();
    return component && component->Enabled() ? component : nullptr;
}

} // namespace

bool LayoutElement::TakesPartInLayout(const SceneObject& object) {
    if (!object.ActiveInHierarchy() || !object.GetComponent<RectTransform>()) {
        return false;
    }
    const LayoutElement* element = EnabledOn<LayoutElement>(object);
    return !(element && element->IgnoreLayout());
}

LayoutSizes LayoutElement::SizesOf(const SceneObject& object, RectTransform::Axis axis) {
    const bool horizontal = axis == RectTransform::Axis::Horizontal;
    const LayoutElement* element = EnabledOn<LayoutElement>(object);
    LayoutSizes sizes;
    if (const LayoutGroup* group = EnabledOn<LayoutGroup>(object)) {
        sizes = group->SizesAlong(axis);
    } else if (const Text* text = EnabledOn<Text>(object)) {
        sizes.Preferred = horizontal ? text->PreferredWidth() : text->PreferredHeight();
    } else if (!element) {
        // Needs a RectTransform; TakesPartInLayout has already required one of the children a
        // group measures.
        const Rect rect = object.GetComponent<RectTransform>()->GetRect();
        sizes.Min = sizes.Preferred = horizontal ? rect.Width : rect.Height;
    }
    // An element on an object without group or text overrides zeros, not the rectangle's size.
    if (element) {
        const int i = Index(axis);
        sizes.Min = element->m_Min[i] >= 0.0f ? element->m_Min[i] : sizes.Min;
        sizes.Preferred = element->m_Preferred[i] >= 0.0f ? element->m_Preferred[i] : sizes.Preferred;
        sizes.Flexible = element->m_Flexible[i] >= 0.0f ? element->m_Flexible[i] : sizes.Flexible;
    }
    // A minimum of 50 on a text 30 wide lifts preferred to 50, so the room to shrink, preferred
    // minus min, is not negative.
    sizes.Preferred = std::max(sizes.Preferred, sizes.Min);
    return sizes;
}

} // namespace engine
