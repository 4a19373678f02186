/*
 * Turns an unlock event into a timed banner. Show fills the icon, description and prizes and
 * starts Run, a routine that fades the canvas group in, waits and fades it out. The group's alpha
 * is the only record of how far a fade has got, and the background image's enabled flag serves as
 * the shown state.
 */
#include "ui/UIAchievementNotification.h"

#include "core/EventManager.h"
#include "core/events/AchievementEvents.h"
#include "progression/Achievement.h"
#include "ui/UISprites.h"

#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <initializer_list>
#include <string>

namespace bulwark {

void UIAchievementNotification::OnCreate() {
    m_UnlockSubscription =
        EventManager::Subscribe(AchievementEvents::ON_ACHIEVEMENT_UNLOCKED, this, &UIAchievementNotification::Show);
    // Alpha zero also makes the first Run fade in from the beginning.
    SetAlpha(0.0f);
    SetPartsEnabled(false);
    PrizeSlot::HideAll(m_PrizeSlots);
}

void UIAchievementNotification::OnDestroy() { m_UnlockSubscription.Reset(); }

// Run switches the background off only after the fade-out, so this stays true through both fades.
// Without a background image the answer is false.
bool UIAchievementNotification::IsShowing() const {
    const engine::Image* background = m_BGImage.Get();
    return background != nullptr && background->Enabled();
}

void UIAchievementNotification::Show(Achievement& achievement) {
    // Only one Run may drive the alpha; an earlier one left running would fade out and hide the
    // new achievement's banner.
    StopRoutine(m_AchievementUnlockRoutine);
    SetPartsEnabled(true);
    if (engine::Image* icon = m_AchievementIcon.Get()) {
        icon->SetSprite(UISprites::Get(achievement.m_AchievementIcon));
    }
    // An achievement that fills no prize leaves none of the previous one's behind.
    PrizeSlot::HideAll(m_PrizeSlots);
    SetDescriptionText(achievement.Description(-1));
    // Comes after HideAll and the default description, so whatever the achievement writes here
    // stands.
    achievement.FillAchievementUnlockedPopup(*this);
    m_AchievementUnlockRoutine = StartRoutine(Run());
}

void UIAchievementNotification::SetDescriptionText(std::string_view text) {
    if (engine::Text* description = m_AchievementDescription.Get()) {
        description->SetText(std::string(text));
    }
}

void UIAchievementNotification::FillPrizeSlot(int index, const PrizeLook& look) {
    PrizeSlot::FillAt(m_PrizeSlots, index, look);
}

void UIAchievementNotification::HidePrizeSlot(int index) {
    PrizeSlot::HideAt(m_PrizeSlots, index);
}

// The elapsed time is worked back from the alpha: taken over at 0.6 with a fade time of 0.35, it
// starts at 0.21 and needs 0.14 seconds more. At alpha 1 the first loop is skipped.
engine::Routine UIAchievementNotification::Run() {
    // A banner taken over while it shows goes on from its alpha rather than blinking out.
    for (float elapsed = Alpha() * m_FadeTime; elapsed < m_FadeTime; elapsed += engine::Time::UnscaledDeltaTime()) {
        SetAlpha(elapsed / m_FadeTime);
        co_await engine::NextFrame{};
    }
    // The loop's last written value lies below 1, so the end value is set here.
    SetAlpha(1.0f);
    co_await engine::WaitForSecondsRealtime(m_StayTime);
    for (float elapsed = 0.0f; elapsed < m_FadeTime; elapsed += engine::Time::UnscaledDeltaTime()) {
        SetAlpha(1.0f - elapsed / m_FadeTime);
        co_await engine::NextFrame{};
    }
    SetAlpha(0.0f);
    SetPartsEnabled(false);
    PrizeSlot::HideAll(m_PrizeSlots);
}

void UIAchievementNotification::SetPartsEnabled(bool enabled) {
    for (const auto* image : {&m_BGImage, &m_AchievementIcon}) {
        if (engine::Image* part = image->Get()) {
            part->SetEnabled(enabled);
        }
    }
    for (const auto* text : {&m_AchievementTitle, &m_AchievementDescription}) {
        if (engine::Text* part = text->Get()) {
            part->SetEnabled(enabled);
        }
    }
}

void UIAchievementNotification::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) {
        group->SetAlpha(alpha);
    }
}

// Without a canvas group the alpha counts as zero, and each Run spends the full fade-in time.
float UIAchievementNotification::Alpha() const {
    const engine::CanvasGroup* group = m_CanvasGroup.Get();
    return group != nullptr ? group->Alpha() : 0.0f;
}

} // namespace bulwark
