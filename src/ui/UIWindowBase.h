#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
}

namespace bulwark {

class IUIWindowComponent;

/// A window of a canvas: shown and hidden through its canvas group, identified by its signature.
class UIWindowBase : public engine::Component {
public:
    std::string m_WindowSignature;
    /// Designer aid for choosing the signature; not read at run time.
    int m_ChoiceIndex = 0;

    [[nodiscard]] const std::string& WindowSignature() const noexcept { return m_WindowSignature; }

    /// Takes the canvas group and initialises the window components of the direct children, in
    /// order, waiting for each.
    virtual engine::Routine Init();
    /// Refreshes every window component in list order.
    virtual void Refresh();
    virtual void Open() = 0;
    virtual void Close() = 0;

    /// Alpha 1, blocking pointer hits, interactable.
    void Show();
    /// Alpha 0, not blocking, not interactable.
    void Hide();
    /// Deactivates the window's scene object (the end of a close animation).
    void WindowClosed();
    /// Active and taking input through its canvas group (an opening window counts while it fades in).
    [[nodiscard]] bool IsShown() const;

protected:
    UIWindowBase() = default;

    /// Pointer hits and interaction on or off, the alpha left as it is (a window fading out).
    void SetTakesInput(bool takesInput);

private:
    struct WindowComponent {
        engine::Handle<engine::Component> owner;
        IUIWindowComponent* part = nullptr;
    };

    engine::CanvasGroup& Group();

    engine::Handle<engine::CanvasGroup> m_CanvasGroup;
    std::vector<WindowComponent> m_WindowComponents;
};

} // namespace bulwark
