#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace bulwark {

/// A desktop key that clicks the button it sits on while a stage is fought: the pointer is locked
/// then, so the mouse cannot reach the HUD's buttons. The key runs the button's own listeners, and
/// only while the button is shown (its object active) and can be pressed.
class UIKeyShortcut final : public engine::Component {
public:
    /// The caption form, "{value1} [{value2}]": the button's text, then the key.
    static constexpr std::string_view HINT_KEY = "input.keyHint";

    engine::KeyCode m_Key = engine::KeyCode::None;

    /// `text` with the key after it in the current language: "Next wave [N]".
    [[nodiscard]] std::string Caption(std::string_view text) const;

protected:
    void OnFrame() override;
};

} // namespace bulwark
