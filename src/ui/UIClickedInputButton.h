#pragma once

#include "ui/UIBaseInputButton.h"

#include "engine/ui/PointerEvents.h"

namespace bulwark {

/// Raises its button event with CLICK when clicked (aim, reload).
class UIClickedInputButton final : public UIBaseInputButton, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& data) override;
};

} // namespace bulwark
