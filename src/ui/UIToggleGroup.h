#pragma once

#include "audio/SoundType.h"
#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bulwark {

class UIToggleButton;

/// A choice of one option among toggles, bound two ways to a bus event (an int, the selected
/// index): it shows every index the event carries, and the player's pick raises the event.
/// Exactly the selected option is on.
class UIToggleGroup final : public engine::Component {
public:
    /// The bus event it is bound to ("UI_LANGUAGE_CHANGED").
    std::string m_UIEventCode;
    int m_ChoiceIndex = 0;
    /// The options, in index order; each is a UIToggleButton without an event code.
    std::vector<engine::Handle<UIToggleButton>> m_ToggleOptions;
    SoundType m_SoundType = SoundType::PLASTIC;

    [[nodiscard]] std::int32_t SelectedToggleIndex() const noexcept { return m_SelectedToggleIndex; }
    /// The player picked option `index`: plays the sound and, for another option than the
    /// selected one, selects it and raises the event with it.
    void OnNewToggleIndexSelected(int index);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Select(int index);

    std::int32_t m_SelectedToggleIndex = 0;
    EventSubscription m_Subscription;
};

} // namespace bulwark
