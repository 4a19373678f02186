#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace bulwark {

/// Base of the screen buttons that sit on an engine Button: its background, its caption, and the
/// designer's extra click action.
class UIButtonBase : public engine::Component {
public:
    engine::Handle<engine::Image> m_ButtonBackground;
    /// A text-based button takes the game's font; any other hides its caption.
    bool m_IsTextBased = true;
    engine::Handle<engine::Text> m_ButtonText;
    /// Runs after the button's own action on every click.
    engine::UiEvent<> m_AdditionalAction;

    /// The engine Button on the same object stops / starts taking clicks (shown greyed out).
    void DisableButton();
    void EnableButton();

protected:
    UIButtonBase() = default;

    void OnStart() override;

    [[nodiscard]] engine::Button* PressableButton() const;
};

} // namespace bulwark
