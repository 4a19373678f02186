#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// A pressable control: a click (released over the button it was pressed on) while it is
/// interactable calls its onClick listeners.
class Button : public Selectable, public IPointerClickHandler {
public:
    using ButtonClickedEvent = UiEvent<>;

    /// The click listeners (AddListener, RemoveListener, RemoveAllListeners, Invoke).
    [[nodiscard]] ButtonClickedEvent& OnClick() noexcept { return m_OnClick; }

    /// Clicks the button as the player would: the listeners run when it is interactable.
    /// Returns whether they ran.
    bool Press();

    void OnPointerClick(PointerEventData& data) override;

private:
    ButtonClickedEvent m_OnClick;
};

} // namespace engine
