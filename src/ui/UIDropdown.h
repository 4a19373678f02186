#pragma once

#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine {
class Dropdown;
}

namespace bulwark {

/// A drop-down setting bound two ways to a bus event (an int, the option's index): it shows every
/// index the event carries, and the player's pick raises the event with it.
class UIDropdown final : public engine::Component {
public:
    /// The bus event it is bound to ("UI_LANGUAGE_CHANGED").
    std::string m_UIEventCode;
    int m_ChoiceIndex = 0;
    engine::Handle<engine::Dropdown> m_Dropdown;

    /// The player picked option `index`: raises the event with it.
    void OnSelectedOptionChange(int index);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Show(int index);

    EventSubscription m_Subscription;
};

} // namespace bulwark
