/*
 * Runs one advert at a time from request to result. ShowRewardedAd stores the request and its
 * start time and presents a card; OnFrame then passes the elapsed real time to ShowProgress, which
 * decides when the reward is ready. Skip, Collect and OnDestroy end the advert through Finish,
 * which moves on to the next card and reports the result. While a card shows, m_CurrentCard
 * indexes m_Cards every frame, so the list must not shrink.
 */
#include "ui/UISponsorCard.h"

#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "services/AnalyticsSender.h"
#include "ui/UIDynamicFillBar.h"
#include "ui/UILocalizedText.h"
#include "ui/UISprites.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bulwark {
namespace {

void SendResult(std::string_view placement, AdResult result) {
    if (AnalyticsSender* analytics = AnalyticsSender::Instance()) {
        analytics->SendEvent(
            std::string(UISponsorCard::ANALYTICS_EVENT),
            {{"placement", std::string(placement)}, {"result", std::string(ToString(result))}});
    }
}

} // namespace

bool UISponsorCard::IsAdReady() const {
    return !m_IsShowing && !m_Cards.empty();
}

void UISponsorCard::ShowRewardedAd(std::string_view placement, Callback onFinished) {
    // A refusal is answered too: the callback runs at once, inside this call. The stored placement
    // and callback are left alone, because they may belong to the advert now showing.
    if (!IsAdReady()) {
        engine::Log::Warning("Sponsor card refused for {}: {}", placement,
                             m_IsShowing ? "another one is showing" : "there are no cards");
        SendResult(placement, AdResult::UNAVAILABLE);
        if (onFinished) {
            onFinished(AdResult::UNAVAILABLE);
        }
        return;
    }
    m_IsShowing = true;
    m_IsRewardReady = false;
    m_Placement = std::string(placement);
    m_OnFinished = std::move(onFinished);
    m_ShownAt = engine::Time::RealTime();
    Present(m_Cards[m_CurrentCard]);
    engine::Log::Info("Sponsor card shown for {}", m_Placement);
}

void UISponsorCard::Skip() {
    Finish(AdResult::SKIPPED);
}

void UISponsorCard::Collect() {
    // The flag follows the countdown, so a call that comes too early does nothing and the card
    // stays up.
    if (m_IsRewardReady) {
        Finish(AdResult::WATCHED);
    }
}

void UISponsorCard::OnCreate() {
    Managers::AdService = this;
    SetShown(false);
}

void UISponsorCard::OnFrame() {
    if (m_IsShowing) {
        ShowProgress(engine::Time::RealTime() - m_ShownAt);
    }
}

void UISponsorCard::OnDestroy() {
    if (m_IsShowing) {
        Finish(AdResult::SKIPPED);
    }
    // Clears the registration only if it is still this card, so a service published later is kept.
    // The cast gives the AdService part of the object, the pointer type that is registered.
    if (Managers::AdService.Get() == static_cast<AdService*>(this)) {
        Managers::AdService.Reset();
    }
}

void UISponsorCard::Present(const SponsorCardCatalogue::Card& card) {
    if (engine::Image* strip = m_AccentStrip.Get()) {
        strip->SetColor(card.accentColor);
    }
    if (engine::Image* backdrop = m_PictureBackdrop.Get()) {
        backdrop->SetColor(card.backdropColor);
    }
    if (engine::Image* picture = m_Picture.Get()) {
        picture->SetSprite(UISprites::Get(card.picture));
    }
    if (UILocalizedText* name = m_SponsorName.Get()) {
        name->SetKey(card.nameKey);
        if (engine::Text* text = name->GetText()) {
            text->SetColor(card.accentColor);
        }
    }
    if (UILocalizedText* tagline = m_Tagline.Get()) {
        tagline->SetKey(card.taglineKey);
    }
    if (UIDynamicFillBar* bar = m_CountdownBar.Get()) {
        if (engine::Image* fill = bar->FillBar()) {
            fill->SetColor(card.accentColor);
        }
    }
    // Sets the bar, text and buttons to the start before the canvas appears, so the end state of
    // the previous advert is not seen.
    ShowProgress(0.0);
    SetShown(true);
}

void UISponsorCard::ShowProgress(double elapsed) {
    const float duration = m_Cards[m_CurrentCard].duration;
    // For a duration of 15, an elapsed time of 5.2 leaves 9.8 seconds, shown rounded up as 10. At
    // 15.3 the value is held at 15, so the text gets 0 and the reward is ready.
    const float seen = std::clamp(static_cast<float>(elapsed), 0.0f, duration);
    m_IsRewardReady = seen >= duration;
    if (UIDynamicFillBar* bar = m_CountdownBar.Get()) {
        bar->Fill(seen, duration);
    }
    if (engine::Text* text = m_CountdownText.Get()) {
        std::string line = LocalizationManager::GetValueOrKey(m_IsRewardReady ? READY_KEY : COUNTDOWN_KEY);
        LocalizationManager::ReplaceAll(line, "{VALUE}",
                                        std::to_string(static_cast<int>(std::ceil(duration - seen))));
        text->SetText(std::move(line));
    }
    // Until the reward is earned the card can only be skipped; then only collected.
    if (engine::Button* skip = m_SkipButton.Get()) {
        skip->GetSceneObject().SetActive(!m_IsRewardReady);
    }
    if (engine::Button* collect = m_CollectButton.Get()) {
        collect->GetSceneObject().SetActive(m_IsRewardReady);
    }
}

// Ends the advert once: a second call finds m_IsShowing false and returns, so the caller gets one
// result.
void UISponsorCard::Finish(AdResult result) {
    if (!m_IsShowing) {
        return;
    }
    // Reset before the callback runs, so that a new advert requested from it is not refused as
    // already showing.
    m_IsShowing = false;
    m_IsRewardReady = false;
    // Wraps at the end of the list: with 3 cards, index 2 is followed by 0.
    m_CurrentCard = (m_CurrentCard + 1) % m_Cards.size();
    SetShown(false);
    engine::Log::Info("Sponsor card for {}: {}", m_Placement, ToString(result));
    SendResult(m_Placement, result);
    // Taken out first: the caller may ask for the next advert from its callback.
    if (Callback onFinished = std::exchange(m_OnFinished, {})) {
        onFinished(result);
    }
}

void UISponsorCard::SetShown(bool shown) {
    if (engine::Canvas* canvas = m_Canvas.Get()) {
        canvas->SetEnabled(shown);
    }
}

} // namespace bulwark
