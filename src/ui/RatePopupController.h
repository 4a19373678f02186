#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiEvent.h"

#include <string_view>
#include <vector>

namespace engine {
class Button;
class Canvas;
} // namespace engine

namespace bulwark {

class RateStarButtonController;

/// The rating prompt: five stars, submit and cancel, on its own canvas over the screens. Tapping a
/// star lights it and the ones before it and allows submitting; submit, cancel, the back key and a
/// tap outside the panel hide it. A submitted rating is only kept here (logged and stored in the
/// preferences as "RATING_STARS"); nothing is sent and no store page opens. One instance.
class RatePopupController final : public engine::Component {
public:
    /// The preference the last submitted star count is stored under.
    static constexpr std::string_view RATING_STARS_KEY = "RATING_STARS";
    static constexpr std::string_view SHOW_LABEL = "RatePopupController.Show";
    static constexpr std::string_view SUBMIT_LABEL = "RatePopupController.Submit";
    static constexpr std::string_view CANCEL_LABEL = "RatePopupController.Cancel";
    static constexpr std::string_view DISABLER_LABEL = "RatePopupController.OnDisablerTapped";

    engine::Handle<engine::Button> submitButton;
    engine::Handle<engine::Button> cancelButton;
    /// The full-screen dim behind the panel: a tap on it closes the prompt.
    engine::Handle<engine::Button> m_Disabler;
    /// Shown while the prompt is.
    engine::Handle<engine::Canvas> m_Canvas;
    /// The stars in order, collected from the descendants on creation.
    std::vector<engine::Handle<RateStarButtonController>> rateStarButtonControllers;
    int starCount = 0;

    /// The live instance, or nullptr.
    [[nodiscard]] static RatePopupController* Instance() noexcept { return s_Instance.Get(); }

    [[nodiscard]] bool IsVisible() const;
    /// Opens the prompt with no star lit and submit not yet possible.
    void Show();
    /// The back key: closes the prompt when it is open.
    void OnBackButtonSignalReceived();
    /// A tap outside the panel: closes the prompt.
    void OnDisablerTapped();

protected:
    void OnCreate() override;
    /// The back key is read after every frame's screens have had it, so that the key closing the
    /// prompt does not also go back on the screen under it.
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    void OnStarTapped(RateStarButtonController& star);
    void Submit();
    void Hide();

    static inline engine::Handle<RatePopupController> s_Instance;
    engine::UiEvent<RateStarButtonController&>::ListenerId m_TapListener = 0;
};

} // namespace bulwark
