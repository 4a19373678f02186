/*
 * Turns pointer events, the interactable flag and canvas group permission into a single state, and
 * tints a graphic to match. Event handlers only record whether the pointer is down or inside;
 * ApplyTransition then derives the state afresh, so no stored state can go stale. The late frame
 * pass repeats this to pick up changes made elsewhere.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    m_Interactable = interactable;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return m_Interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetSceneObject());
}

void Selectable::SetTransition(SelectableTransition transition) {
    // The tint must be cleared here, because ApplyTransition returns early for None and would
    // leave the last state's colour on the graphic.
    if (transition == SelectableTransition::None) {
        if (Graphic* graphic = TargetGraphic()) {
            graphic->SetTintColor(Vec4(1.0f));
        }
    }
    m_Transition = transition;
    ApplyTransition();
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_Colors = colors;
    ApplyTransition();
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* graphic = m_TargetGraphic.Get()) {
        return graphic;
    }
    return GetSceneObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Has to run before the handle is overwritten, while TargetGraphic still finds the old
    // graphic, including one found by fallback.
    if (Graphic* previous = TargetGraphic(); previous && previous != graphic) {
        previous->SetTintColor(Vec4(1.0f));
    }
    m_TargetGraphic = graphic;
    ApplyTransition();
}

SelectionState Selectable::CurrentSelectionState() const {
    // The order sets the priority: disabled hides a press, and a press hides hovering. A control
    // held down stays Pressed even after the pointer slides off it.
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (m_PointerDown) {
        return SelectionState::Pressed;
    }
    return m_PointerInside ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::ApplyTransition() {
    if (m_Transition != SelectableTransition::ColorTint) {
        return;
    }
    Graphic* graphic = TargetGraphic();
    if (!graphic) {
        return;
    }
    Vec4 tint = m_Colors.NormalColor;
    switch (CurrentSelectionState()) {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        tint = m_Colors.HighlightedColor;
        break;
    case SelectionState::Pressed:
        tint = m_Colors.PressedColor;
        break;
    case SelectionState::Disabled:
        tint = m_Colors.DisabledColor;
        break;
    }
    // Alpha is scaled as well: a multiplier of 2 takes the default disabled alpha from 0.5 to 1. A
    // negative multiplier counts as 0.
    graphic->SetTintColor(glm::min(tint * std::max(0.0f, m_Colors.ColorMultiplier), Vec4(1.0f)));
}

void Selectable::OnPointerDown(PointerEventData&) {
    m_PointerDown = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_PointerDown = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_PointerInside = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_PointerInside = false;
    ApplyTransition();
}

void Selectable::OnEnable() {
    ApplyTransition();
}

void Selectable::OnDisable() {
    // Forgets the pointer, so a control enabled again does not begin as pressed or highlighted.
    m_PointerDown = false;
    m_PointerInside = false;
    ApplyTransition();
}

void Selectable::OnLateFrame() {
    ApplyTransition();
}

} // namespace engine
