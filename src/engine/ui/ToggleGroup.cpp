#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Handle<Toggle>& handle : m_Toggles) {
        if (Toggle* toggle = handle.Get(); toggle && toggle->IsOn()) {
            return toggle;
        }
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    // Off is always allowed here: this is the caller's choice, not a click.
    const std::vector<Handle<Toggle>> members = m_Toggles;
    for (const Handle<Toggle>& handle : members) {
        if (Toggle* toggle = handle.Get()) {
            toggle->SetIsOn(false);
        }
    }
}

void ToggleGroup::Register(Toggle& toggle) {
    m_Toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(const Toggle& toggle) {
    std::erase_if(m_Toggles, [&](const Handle<Toggle>& handle) {
        const Toggle* member = handle.Get();
        return !member || member == &toggle;
    });
}

void ToggleGroup::TurnOthersOff(const Toggle& on, bool notify) {
    // A listener may change the group, so the walk uses a copy.
    const std::vector<Handle<Toggle>> members = m_Toggles;
    for (const Handle<Toggle>& handle : members) {
        Toggle* toggle = handle.Get();
        if (!toggle || toggle == &on || !toggle->IsOn()) {
            continue;
        }
        if (notify) {
            toggle->SetIsOn(false);
        } else {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
}

} // namespace engine
