#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Canvas;
class Image;
class Text;
} // namespace engine

namespace bulwark {

class StoreInfo;
class UICardInfoBase;

/// A store window that shows one catalogue entry over a screen blocker: its picture, name and
/// statistics card, and the buttons that buy or upgrade it. It shows and hides through its own
/// (nested) canvas; the cancel button closes it.
class UIDisplayWindowBase : public engine::Component {
public:
    engine::Handle<engine::Image> m_InfoImage;
    engine::Handle<engine::Text> m_NameText;
    engine::Handle<UICardInfoBase> m_CardInfo;
    engine::Handle<engine::Button> m_CancelButton;
    engine::Handle<engine::Button> m_AcceptButton;
    engine::Handle<engine::Text> m_AcceptButtonText;
    engine::Handle<engine::Button> m_FirstOptionButton;
    engine::Handle<engine::Text> m_FirstOptionButtonText;
    engine::Handle<engine::Button> m_SecondOptionButton;
    engine::Handle<engine::Text> m_SecondOptionButtonText;
    engine::Handle<engine::Canvas> m_Canvas;

    /// Enables the window's canvas.
    void Open();
    /// Disables the window's canvas.
    void Close();
    [[nodiscard]] bool IsOpen() const;

protected:
    UIDisplayWindowBase() = default;

    /// The cancel button closes the window.
    void OnStart() override;

    /// The entry's picture and name.
    void ShowEntry(const StoreInfo& info);
    /// Both option buttons lose their listeners and are hidden.
    void ClearOptions();
    /// Shows `button` with `caption`, interactable as given, clicking `callback` (labelled `label`)
    /// in place of its former listeners.
    static void AssignButton(const engine::Handle<engine::Button>& button,
                             const engine::Handle<engine::Text>& text, const std::string& caption,
                             bool interactable, std::function<void()> callback, std::string label);
    /// Shows or hides `button` with `caption`, interactable as given; its listeners stay.
    static void ShowButton(const engine::Handle<engine::Button>& button, const engine::Handle<engine::Text>& text,
                           const std::string& caption, bool shown, bool interactable);
};

} // namespace bulwark
