/*
 * Shows one achievement in a row of the tracker panel, or nothing. Loading enables the parts and
 * then hands the tracker to the achievement to be filled; unloading disables the parts and hides
 * the prizes. Text, bar and prize setters skip or pass on what they are given without keeping
 * state of their own.
 */
#include "ui/UIIngameAchievementTracker.h"

#include "progression/Achievement.h"
#include "ui/UIProgressBar.h"
#include "ui/UISprites.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <initializer_list>
#include <string>

namespace bulwark {

void UIIngameAchievementTracker::OnCreate() { UnloadAchievement(); }

void UIIngameAchievementTracker::LoadAchievement(const Achievement& achievement) {
    // The parts may still be disabled from the last unload, so they are enabled before they are
    // filled.
    SetPartsEnabled(true);
    if (engine::Image* icon = m_AchievementIcon.Get()) {
        icon->SetSprite(UISprites::Get(achievement.m_AchievementIcon));
    }
    // Clears the slots of the achievement loaded before, which may have used more of them than
    // this one does.
    PrizeSlot::HideAll(m_PrizeSlots);
    achievement.FillAchievementTrackNotification(*this);
}

void UIIngameAchievementTracker::UnloadAchievement() {
    SetPartsEnabled(false);
    PrizeSlot::HideAll(m_PrizeSlots);
}

bool UIIngameAchievementTracker::IsLoaded() const {
    // No separate flag is kept: the background is switched with the other parts and stands for all
    // of them. A tracker without a background therefore never counts as loaded.
    const engine::Image* background = m_Background.Get();
    return background != nullptr && background->Enabled();
}

void UIIngameAchievementTracker::SetDescriptionText(std::string_view text) {
    if (engine::Text* description = m_AchievementDescription.Get()) {
        description->SetText(std::string(text));
    }
}

void UIIngameAchievementTracker::SetProgressText(std::string_view text) {
    if (engine::Text* progress = m_ProgressText.Get()) {
        progress->SetText(std::string(text));
    }
}

void UIIngameAchievementTracker::SetProgress(float current, float max, const engine::Vec4& color) {
    if (UIProgressBar* bar = m_AchievementProgressDisplay.Get()) {
        bar->UpdateBar(current, max);
        bar->ChangeProgressColor(color);
    }
}

void UIIngameAchievementTracker::FillPrizeSlot(int index, const PrizeLook& look) {
    PrizeSlot::FillAt(m_PrizeSlots, index, look);
}

void UIIngameAchievementTracker::HidePrizeSlot(int index) {
    PrizeSlot::HideAt(m_PrizeSlots, index);
}

void UIIngameAchievementTracker::SetPartsEnabled(bool enabled) {
    // The list holds pointers to the handles, and an unset handle is skipped, so a tracker may
    // lack any of its parts.
    for (const auto* image : {&m_Background, &m_AchievementIcon}) {
        if (engine::Image* part = image->Get()) {
            part->SetEnabled(enabled);
        }
    }
    for (const auto* text : {&m_AchievementDescription, &m_ProgressText}) {
        if (engine::Text* part = text->Get()) {
            part->SetEnabled(enabled);
        }
    }
    // The bar is a component with parts of its own, so it is switched through Show() and Hide().
    if (UIProgressBar* bar = m_AchievementProgressDisplay.Get()) {
        enabled ? bar->Show() : bar->Hide();
    }
}

} // namespace bulwark
