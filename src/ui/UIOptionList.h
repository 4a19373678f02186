#pragma once

#include "audio/SoundType.h"
#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace bulwark {

/// A choice stepped through with previous and next arrows, bound two ways to a bus event (an int,
/// the option's index): it shows every index the event carries, and each step raises the event.
/// The steps wrap around at both ends.
class UIOptionList final : public engine::Component {
public:
    /// The bus event it is bound to ("UI_LANGUAGE_CHANGED").
    std::string m_UIEventCode;
    int m_ChoiceIndex = 0;
    engine::Handle<engine::Text> m_OptionText;
    /// The texts shown, by index.
    std::vector<std::string> m_Options;
    SoundType m_SoundType = SoundType::PLASTIC;

    [[nodiscard]] std::int32_t CurrentOptionIndex() const noexcept { return m_CurrentOptionIndex; }

    /// Makes `previous` and `next` step the list (their click listeners name the event).
    void BindButtons(engine::Button& previous, engine::Button& next);
    /// Plays the sound and steps to the next option (the last wraps to the first), then Refresh.
    void NextOption();
    /// Plays the sound and steps to the previous option (the first wraps to the last), then Refresh.
    void PreviousOption();
    /// Shows option `index` without raising anything; an index outside the list is ignored.
    void SetSelectedOptionIndex(int index);
    /// Shows the current option and raises the event with its index.
    void Refresh();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Step(int delta);
    void ShowCurrent();

    std::int32_t m_CurrentOptionIndex = 0;
    EventSubscription m_Subscription;
};

} // namespace bulwark
