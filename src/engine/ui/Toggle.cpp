/*
 * Clicks, callers and the group all change the state through Set. It returns early when nothing
 * changes, which also ends the calls that go from toggle to group and back.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (m_IsOn == on) {
        return;
    }
    // Stored before the group is told, so listeners of the toggles being switched off already see
    // this one on; its own listeners run after theirs.
    m_IsOn = on;
    ShowCheck();
    if (on) {
        if (ToggleGroup* group = m_Group.Get()) {
            group->TurnOthersOff(*this, notify);
        }
    }
    if (notify) {
        m_OnValueChanged.Invoke(on);
    }
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    m_CheckGraphic = graphic;
    ShowCheck();
}

void Toggle::ShowCheck() const {
    if (Graphic* check = m_CheckGraphic.Get()) {
        check->SetEnabled(m_IsOn);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* previous = m_Group.Get()) {
        previous->Unregister(*this);
    }
    m_Group = group;
    if (group) {
        group->Register(*this);
        if (m_IsOn) {
            group->TurnOthersOff(*this, true);
        }
    }
}

bool Toggle::Press() {
    if (!IsInteractable()) {
        return false;
    }
    const ToggleGroup* group = m_Group.Get();
    // Only clicks are refused here; SetIsOn(false) can still leave the group with none on.
    if (m_IsOn && group && !group->AllowSwitchOff()) {
        return false;
    }
    SetIsOn(!m_IsOn);
    return true;
}

void Toggle::OnPointerClick(PointerEventData&) {
    (void)Press();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = m_Group.Get()) {
        group->Unregister(*this);
    }
}

} // namespace engine
