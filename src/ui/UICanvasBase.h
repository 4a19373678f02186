#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Canvas;
class SceneObject;
class Transform;
} // namespace engine

namespace bulwark {

class UIWindowBase;

/// A screen: a drawing canvas on the same scene object and the windows below it, one of them
/// active. The UI manager registers it under its signature and shows one screen at a time.
class UICanvasBase : public engine::Component {
public:
    std::string m_CanvasSignature;
    /// Designer aids for choosing the signatures; not read at run time.
    int m_ChoiceIndex = 0;
    int m_WindowSignatureChoiceIndex = 0;
    /// The window `Open` opens.
    std::string m_DefaultWindowSignature;
    /// Where flying coins land on this screen.
    engine::Handle<engine::SceneObject> m_WalletTransform;
    /// The device variant this screen is laid out for.
    bool m_IsForTablet = false;
    /// Whether the device test applies to this screen at start-up.
    bool m_RegisteredToManager = false;

    [[nodiscard]] bool IsForTablet() const noexcept { return m_IsForTablet; }
    [[nodiscard]] bool IsRegisteredToManager() const noexcept { return m_RegisteredToManager; }
    [[nodiscard]] engine::Transform* WalletTransform() const;
    [[nodiscard]] const std::string& CanvasSignature() const noexcept { return m_CanvasSignature; }
    /// The active window's signature; empty when there is none.
    [[nodiscard]] std::string ActiveWindowSignature() const;
    [[nodiscard]] UIWindowBase* ActiveWindow() const;
    /// The registered window of that signature, or nullptr.
    [[nodiscard]] UIWindowBase* FindWindow(std::string_view signature) const;
    /// The drawing canvas is enabled.
    [[nodiscard]] bool IsOpen() const;

    /// Registers and initialises the windows below (not those of a screen nested below), hides
    /// them, and activates the default one.
    virtual engine::Routine Init();
    /// Shows the screen with whatever window it has.
    virtual void OpenWithoutOpeningWindow();
    /// Opens the default window and shows the screen.
    virtual void Open();
    /// Hides the screen and its active window.
    virtual void Close();

    void Show();
    void Hide();
    /// Closes the active window and opens that one in its place.
    void OpenWindow(std::string_view signature);
    /// Opens that window over the active one, which stays active.
    void OpenWindowAdditive(std::string_view signature);
    void CloseWindowAdditive(std::string_view signature);

protected:
    UICanvasBase() = default;

private:
    engine::Canvas* DrawingCanvas();
    /// The window of `signature`, or nullptr after logging that it is missing.
    UIWindowBase* RequireWindow(std::string_view signature) const;

    std::map<std::string, engine::Handle<UIWindowBase>, std::less<>> m_Windows;
    engine::Handle<UIWindowBase> m_ActiveWindow;
    engine::Handle<engine::Canvas> m_Canvas;
};

} // namespace bulwark
