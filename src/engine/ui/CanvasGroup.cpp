/*
 * Works out what the canvas groups on an object and its ancestors add up to. One walk climbs from
 * the object through its parents and hands each enabled group to a visitor, and nothing is cached,
 * so a changed group counts from the next query on.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasGroup::SetAlpha(float alpha) noexcept {
    // NaN would pass through clamp, so a non-finite value leaves the old alpha in place.
    if (std::isfinite(alpha)) {
        m_Alpha = std::clamp(alpha, 0.0f, 1.0f);
    }
}

namespace {

template <typename Visit> void ForEachEnabledGroup(const SceneObject& object, Visit visit) {
    for (const SceneObject* current = &object; current; current = current->Parent()) {
        for (const auto& component : current->Components()) {
            if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
                group && group->Enabled()) {
                if (!visit(*group)) {
                    return;
                }
            }
        }
    }
}

} // namespace

float CanvasGroup::AlphaAt(const SceneObject& object) {
    float alpha = 1.0f;
    ForEachEnabledGroup(object, [&](const CanvasGroup& group) {
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
    bool interactable = true;
    ForEachEnabledGroup(object, [&](const CanvasGroup& group) {
        // Overwriting is enough: the walk stops at the first false, and without a group the value
        // stays true.
        interactable = group.Interactable();
        return interactable;
    });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
    bool blocks = true;
    ForEachEnabledGroup(object, [&](const CanvasGroup& group) {
        blocks = group.BlocksRaycasts();
        return blocks;
    });
    return blocks;
}

} // namespace engine
