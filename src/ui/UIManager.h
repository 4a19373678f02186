#pragma once

#include "core/EventSubscription.h"
#include "core/ManagerBase.h"
#include "enemies/ZombieEnums.h"
#include "ui/UITheme.h"
#include "ui/UITransitionStack.h"

#include "engine/math/Math.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Canvas;
class Font;
class Transform;
} // namespace engine

namespace bulwark {

class UICanvasBase;

/// The screens: finds and initialises every canvas at start-up, keeps exactly one active, switches
/// canvases and windows on the bus's transition requests, and remembers where each transition came
/// from so that a back button (or the Escape / phone back key) can return.
class UIManager final : public ManagerBase {
public:
    using UITransitionInfo = UITransitionStack::UITransitionInfo;

    /// Tablet and phone variants of an often-redrawn overlay; the other device's is deactivated.
    engine::Handle<engine::Canvas> m_FrequentlyChangingCanvasTablet;
    engine::Handle<engine::Canvas> m_FrequentlyChangingCanvasMobile;
    engine::Vec4 m_SelectedBorderColor = UITheme::SELECTED_BORDER;
    engine::Vec4 m_UnselectedBorderColor = UITheme::UNSELECTED_BORDER;
    /// Tab backgrounds: the game's flat look draws them as colours.
    engine::Vec4 m_ActiveButtonBackground = UITheme::TAB_ACTIVE;
    engine::Vec4 m_InactiveButtonBackground = UITheme::TAB_INACTIVE;
    /// Given to text-based buttons; none is the engine's default font.
    std::shared_ptr<const engine::Font> defaultGameFont;
    /// The canvas opened at start-up (by its signature, so either device variant will do).
    engine::Handle<UICanvasBase> m_StartingCanvas;
    std::map<HealthBarColor, engine::Vec4> mobHealthbarColors{
        {HealthBarColor::GREEN, UITheme::HEALTH_BAR_GREEN},
        {HealthBarColor::YELLOW, UITheme::HEALTH_BAR_YELLOW},
        {HealthBarColor::RED, UITheme::HEALTH_BAR_RED},
        {HealthBarColor::DARK, UITheme::HEALTH_BAR_DARK},
    };

    engine::Routine Init() override;
    /// The manager saves nothing: both raise a not-implemented error.
    [[nodiscard]] std::any GetData() override;
    engine::Routine UpdateData(std::any data) override;

    /// Where flying coins land on the active screen; nullptr without one.
    [[nodiscard]] engine::Transform* WalletTransform() const;
    [[nodiscard]] const engine::Vec4& SelectedBorderColor() const noexcept { return m_SelectedBorderColor; }
    [[nodiscard]] const engine::Vec4& UnselectedBorderColor() const noexcept { return m_UnselectedBorderColor; }
    [[nodiscard]] const engine::Vec4& ActiveButtonBackground() const noexcept { return m_ActiveButtonBackground; }
    [[nodiscard]] const engine::Vec4& InactiveButtonBackground() const noexcept { return m_InactiveButtonBackground; }
    /// The colour of that health-bar class; white for a class without one.
    [[nodiscard]] engine::Vec4 GetMobHealthbarColor(HealthBarColor color) const;

    /// Whether the active canvas has that signature.
    [[nodiscard]] bool IsCanvasActive(std::string_view canvasSignature) const;
    [[nodiscard]] UICanvasBase* ActiveCanvas() const;
    /// The canvas registered under that signature, or nullptr.
    [[nodiscard]] UICanvasBase* FindCanvas(std::string_view canvasSignature) const;
    [[nodiscard]] const UITransitionStack& TransitionStack() const noexcept { return transitionStack; }

    /// Goes back one transition; nothing with an empty stack. Going back never pushes.
    void OnBackButtonClicked();
    void FlushTransitionStack() noexcept { transitionStack.Flush(); }

protected:
    /// The Escape key (and a phone's back key) pauses a stage being fought, and elsewhere presses
    /// the back button of the active screen.
    void OnFrame() override;

private:
    engine::Routine InitUIObjects(std::string baseCanvas);
    /// The canvas is part of a screen above it (a tab), registered or not.
    [[nodiscard]] static bool IsNestedInScreen(const UICanvasBase& canvas);

    void SceneTransition(const std::string& sceneName);
    void CanvasTransition(const std::string& canvasSignature);
    void WindowTransition(const std::string& windowSignature);

    /// Closes the active canvas and opens `canvasSignature` with its default window.
    void OpenCanvas(std::string_view canvasSignature);
    /// Closes the active canvas and shows `info.canvas` with `info.window` open.
    void OpenCanvasWindow(const UITransitionInfo& info);
    /// Closes the active canvas; the registered canvas of that signature, or nullptr after logging.
    UICanvasBase* SwitchTo(std::string_view canvasSignature);
    void PressBackButton();

    std::map<std::string, engine::Handle<UICanvasBase>, std::less<>> m_Canvases;
    engine::Handle<UICanvasBase> m_ActiveCanvas;
    UITransitionStack transitionStack;
    EventSubscriptions<3> m_Listeners;
};

} // namespace bulwark
