#pragma once

#include "services/AdService.h"
#include "ui/SponsorCardCatalogue.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Canvas;
class Image;
class Text;
} // namespace engine

namespace bulwark {

class UIDynamicFillBar;
class UILocalizedText;

/// The local advert backend: a short in-game card from one of the game's invented sponsors,
/// shown over every screen and popup on a canvas of its own, the cards taking turns. A countdown
/// in real time (the game is usually paused under it) runs to the reward: until then the card can
/// only be skipped (SKIPPED), afterwards only collected (WATCHED). Nothing under the card takes a
/// tap while it shows. It is `Managers::AdService` while it exists; each advert logs how it went
/// and reports its result to the analytics ("rewarded_ad" with "placement" and "result").
class UISponsorCard final : public engine::Component, public AdService {
public:
    static constexpr std::string_view ANALYTICS_EVENT = "rewarded_ad";
    static constexpr std::string_view COUNTDOWN_KEY = "sponsor.countdown";
    static constexpr std::string_view READY_KEY = "sponsor.ready";

    /// The cards in the order they are shown; from the catalogue, set by the builder.
    std::vector<SponsorCardCatalogue::Card> m_Cards;

    /// Shown = enabled.
    engine::Handle<engine::Canvas> m_Canvas;
    engine::Handle<engine::Image> m_AccentStrip;
    engine::Handle<engine::Image> m_PictureBackdrop;
    engine::Handle<engine::Image> m_Picture;
    engine::Handle<UILocalizedText> m_SponsorName;
    engine::Handle<UILocalizedText> m_Tagline;
    engine::Handle<UIDynamicFillBar> m_CountdownBar;
    engine::Handle<engine::Text> m_CountdownText;
    engine::Handle<engine::Button> m_SkipButton;
    engine::Handle<engine::Button> m_CollectButton;

    [[nodiscard]] bool IsAdReady() const override;
    /// Shows the next card for `placement`; refused with UNAVAILABLE while one shows or with no cards.
    void ShowRewardedAd(std::string_view placement, Callback onFinished) override;

    [[nodiscard]] bool IsShowing() const noexcept { return m_IsShowing; }
    /// The card that shows, or that the next advert shows.
    [[nodiscard]] std::size_t CurrentCard() const noexcept { return m_CurrentCard; }

    /// The skip button: ends the advert without its reward.
    void Skip();
    /// The collect button, once the countdown has run: ends the advert with its reward.
    void Collect();

protected:
    /// Publishes the backend and hides the card.
    void OnCreate() override;
    void OnFrame() override;
    /// An advert cut short by the card's end counts as skipped; the backend is withdrawn.
    void OnDestroy() override;

private:
    void Present(const SponsorCardCatalogue::Card& card);
    /// Moves the bar and the countdown text to `elapsed` real seconds of the current card.
    void ShowProgress(double elapsed);
    void Finish(AdResult result);
    void SetShown(bool shown);

    bool m_IsShowing = false;
    bool m_IsRewardReady = false;
    std::size_t m_CurrentCard = 0;
    double m_ShownAt = 0.0;
    std::string m_Placement;
    Callback m_OnFinished;
};

} // namespace bulwark
