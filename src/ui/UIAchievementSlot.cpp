/*
 * Gives an achievement entry the widgets of one list row to write into and sends the claim press
 * back to it. SetAchievement keeps a weak reference to the entry and decides on the pulse; the
 * listener added in OnCreate leads to OnClaimButtonClicked, which checks the entry's state afresh
 * before it calls Complete. The setters skip a widget whose handle yields nothing, so a row may
 * lack some parts. OnDestroy detaches the row from an entry that still points to it.
 */
#include "ui/UIAchievementSlot.h"

#include "core/Managers.h"
#include "progression/Achievement.h"
#include "ui/UIBouncingButton.h"
#include "ui/UIClickSoundPlayer.h"
#include "ui/UICoinAddAnimation.h"
#include "ui/UIManager.h"
#include "ui/UIProgressBar.h"
#include "ui/UISprites.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace bulwark {

namespace {

// The view need not outlive the call, as the text is given a string of its own.
void Write(const engine::Handle<engine::Text>& target, std::string_view text) {
    if (engine::Text* shown = target.Get()) {
        shown->SetText(std::string(text));
    }
}

} // namespace

// A null entry empties the weak reference as well as stopping the pulse, so a later press claims
// nothing.
void UIAchievementSlot::SetAchievement(const std::shared_ptr<Achievement>& achievement) {
    m_CurrentAchievement = achievement;
    if (achievement != nullptr && achievement->IsCompleted() && !achievement->IsFinished()) {
        StartBounce();
    } else {
        // The row may still be pulsing for its previous entry or state, so the pulse is stopped
        // explicitly.
        StopBounce();
    }
}

void UIAchievementSlot::OnClaimButtonClicked() {
    // Holding the shared pointer keeps the entry alive until Complete returns, even if the
    // catalogue drops it meanwhile.
    const std::shared_ptr<Achievement> achievement = m_CurrentAchievement.lock();
    // The button is offered only for a completed entry; a second press in the same frame, or a
    // press that raced a refresh, claims nothing more.
    if (achievement == nullptr || !achievement->IsCompleted() || achievement->IsFinished()) {
        return;
    }
    UIClickSoundPlayer::Play(m_ClaimSoundType);
    // Both points are optional: without a button or a wallet the field keeps its default and the
    // claim still goes through.
    PrizeClaimPoints points;
    if (engine::Button* button = m_ClaimButton.Get()) {
        points.source = UICoinAddAnimation::ScreenPointOf(button->GetSceneObject());
    }
    if (const UIManager* ui = Managers::UIManager.Get()) {
        if (const engine::Transform* wallet = ui->WalletTransform()) {
            points.destination = UICoinAddAnimation::ScreenPointOf(wallet->GetSceneObject());
        }
    }
    achievement->Complete(points);
}

void UIAchievementSlot::SetIcon(std::string_view picture) {
    if (engine::Image* icon = m_AchievementIcon.Get()) {
        icon->SetSprite(UISprites::Get(picture));
    }
}

void UIAchievementSlot::SetNameText(std::string_view text) { Write(m_AchievementNameText, text); }

void UIAchievementSlot::SetDescriptionText(std::string_view text) { Write(m_AchievementDescriptionText, text); }

void UIAchievementSlot::SetProgressText(std::string_view text) { Write(m_AchievementProgressText, text); }

// For example, 30 of 40 fills 0.75 of the bar. A goal of zero or less gives an empty bar instead
// of a division by zero.
void UIAchievementSlot::SetProgress(float current, float max) {
    if (UIProgressBar* bar = m_ProgressBar.Get()) {
        // Progress past the goal (a task counts on after it is complete) shows a full bar.
        bar->UpdateBar(max > 0.0f ? std::clamp(current / max, 0.0f, 1.0f) : 0.0f);
    }
}

// Works both ways: false brings the bar and the progress text back, which a row needs when its
// next entry is unfinished.
void UIAchievementSlot::SetFinishTextEnabled(bool enabled) {
    if (engine::Text* finish = m_FinishText.Get()) {
        finish->GetSceneObject().SetActive(enabled);
    }
    // A finished entry shows its mark in place of the progress it no longer makes.
    if (UIProgressBar* bar = m_ProgressBar.Get()) {
        enabled ? bar->Hide() : bar->Show();
    }
    if (engine::Text* progress = m_AchievementProgressText.Get()) {
        // Only the text component is switched here, so its object stays active; the finish text
        // above switches its whole object.
        progress->SetEnabled(!enabled);
    }
}

void UIAchievementSlot::SetClaimButtonShown(bool shown) {
    if (engine::Button* button = m_ClaimButton.Get()) {
        button->GetSceneObject().SetActive(shown);
    }
}

void UIAchievementSlot::SetClaimButtonInteractable(bool interactable) {
    if (engine::Button* button = m_ClaimButton.Get()) {
        button->SetInteractable(interactable);
    }
}

void UIAchievementSlot::StartBounce() {
    if (UIBouncingButton* bounce = m_BounceComponent.Get()) {
        bounce->StartBounce();
    }
}

void UIAchievementSlot::StopBounce() {
    if (UIBouncingButton* bounce = m_BounceComponent.Get()) {
        bounce->StopBounce();
    }
}

int UIAchievementSlot::PrizeSlotCount() const { return static_cast<int>(m_PrizeSlots.size()); }

void UIAchievementSlot::FillPrizeSlot(int index, const PrizeLook& look) {
    PrizeSlot::FillAt(m_PrizeSlots, index, look);
}

void UIAchievementSlot::HidePrizeSlot(int index) {
    PrizeSlot::HideAt(m_PrizeSlots, index);
}

void UIAchievementSlot::OnCreate() {
    if (engine::Button* button = m_ClaimButton.Get()) {
        // The listener holds a handle instead of the bare pointer, so a click that comes after the
        // row is gone does nothing.
        button->OnClick().AddListener(
            [self = engine::Handle<UIAchievementSlot>(*this)] {
                if (UIAchievementSlot* slot = self.Get()) {
                    slot->OnClaimButtonClicked();
                }
            },
            "UIAchievementSlot.OnClaimButtonClicked");
    }
}

// The entry may have been put into another row since; the CurrentSlot test keeps this one from
// cutting that row off.
void UIAchievementSlot::OnDestroy() {
    // The entry outlives the list: it must not refresh this slot once it is gone.
    if (const std::shared_ptr<Achievement> achievement = m_CurrentAchievement.lock();
        achievement != nullptr && achievement->CurrentSlot() == this) {
        achievement->ClearSlot();
    }
}

} // namespace bulwark
