#pragma once

#include "core/events/PopupData.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace bulwark {

class TraceWriter;

/// A popup window: a message and a confirmation button. Its buttons close it by raising
/// "UI_CLOSE_POPUP" with the popup; the popup manager shows and hides it.
class UIPopupBase : public engine::Component {
public:
    /// Labels of the listeners the popups put on their buttons.
    static constexpr std::string_view CLOSE_LABEL = "UI_CLOSE_POPUP";
    static constexpr std::string_view SOUND_LABEL = "AudioManager.PlayUIAudio METALLIC";
    static constexpr std::string_view CALLBACK_LABEL = "PopupData.callback";
    static constexpr std::string_view CANCEL_CALLBACK_LABEL = "PopupData.cancelCallback";

    engine::Handle<engine::Image> m_Background;
    engine::Handle<engine::Button> m_ConfirmationButton;
    engine::Handle<engine::Text> m_PopupText;

    /// Shows `data`: its text, and its accept callback on the confirmation button (after closing,
    /// before the click sound). Without a callback the button only closes the popup.
    virtual void Init(const PopupData& data);

    /// Raises "UI_CLOSE_POPUP" with this popup.
    void Close();

protected:
    /// The confirmation button closes the popup until an Init gives it a callback.
    void OnCreate() override;

    /// Replaces the confirmation button's listeners by: close, `callback` (carrying `label`), the
    /// click sound. An empty callback leaves only the closing.
    void BindConfirmation(std::function<void()> callback, std::string_view label);
    /// Adds the listener that closes this popup to `button`.
    void AddCloseListener(engine::Button& button);
    /// Adds the interface click sound to `button`.
    static void AddSoundListener(engine::Button& button);
};

/// Trace form: {"UIPopupBase": object name}.
void WriteTraceValue(TraceWriter& writer, const UIPopupBase& popup);

} // namespace bulwark
