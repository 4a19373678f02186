/*
 * Shows the daily tasks, the progress bar with its prize, and the time left until renewal. The
 * daily-task manager pushes progress and clock values in through the IDailyTaskScreen methods, and
 * this screen remembers them so that Open can write the countdown again. The claim button depends
 * on two shared values, m_BarFraction and m_HasClaimed: it is offered when the bar is full and
 * unclaimed. OnCreate registers the screen with the manager and OnDestroy removes it.
 */
#include "ui/UIDailyTaskCanvas.h"

#include "core/Managers.h"
#include "core/MathUtils.h"
#include "progression/DailyTask.h"
#include "progression/DailyTaskManager.h"
#include "progression/Prize.h"
#include "ui/UIAchievementSlot.h"
#include "ui/UIBouncingButton.h"
#include "ui/UIClickSoundPlayer.h"
#include "ui/UICoinAddAnimation.h"
#include "ui/UIDynamicGradualFillBar.h"
#include "ui/UIManager.h"

#include "engine/platform/Log.h"
#include "engine/resources/JsonReader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace bulwark {

namespace {

void WriteTwoDigits(const engine::Handle<engine::Text>& target, int value) {
    if (engine::Text* text = target.Get()) {
        // Pads with a zero to two digits, so 7 is written as 07.
        text->SetText(fmt::format("{:02}", value));
    }
}

} // namespace

UIDailyTaskCanvas::BarPrize UIDailyTaskCanvas::BarPrize::FromJson(engine::JsonReader& reader) {
    return {Prize::Create(reader)};
}

void UIDailyTaskCanvas::Open() {
    // The slots and the countdown are brought up to date before the base opens the window, so the
    // screen does not appear with old content.
    RefillSlots();
    WriteHours();
    WriteMinutes();
    if (engine::ScrollRect* scroll = m_DailyTaskContentScrollBar.Get()) {
        // A vertical position of 1 is the top of the list.
        scroll->SetNormalizedPosition({0.0f, 1.0f});
    }
    UICanvasBase::Open();
}

void UIDailyTaskCanvas::OnClaimButtonClicked() {
    // The conditions are checked here as well as through the button's interactable state, so a
    // call from elsewhere cannot pay early or twice.
    if (m_HasClaimed || m_BarFraction < 1.0f) {
        return;
    }
    UIClickSoundPlayer::Play(m_SoundType);
    SetClaimOffered(false);
    // The flag is set before the prize is paid, so a call that comes back in during the payment
    // stops at the check above.
    m_HasClaimed = true;
    if (m_PrizeForCompletingProgressBar == nullptr) {
        engine::Log::Error("Daily task bar: no prize to pay ({})", BarPrize::FILE);
        return;
    }
    PrizeClaimPoints points;
    if (engine::Button* button = m_ClaimButton.Get()) {
        points.source = UICoinAddAnimation::ScreenPointOf(button->GetSceneObject());
    }
    if (const UIManager* ui = Managers::UIManager.Get()) {
        if (const engine::Transform* wallet = ui->WalletTransform()) {
            points.destination = UICoinAddAnimation::ScreenPointOf(wallet->GetSceneObject());
        }
    }
    m_PrizeForCompletingProgressBar->Claim(points);
}

bool UIDailyTaskCanvas::IsForCurrentDevice() const {
    // A screen not registered to the manager passes without the device test; a registered one
    // passes unless ShouldDisable rejects its layout.
    return !(IsRegisteredToManager() && MathUtils::ShouldDisable(IsForTablet()));
}

// The base method is not virtual, so this override is what answers the interface's IsOpen with the
// canvas state.
bool UIDailyTaskCanvas::IsOpen() const { return UICanvasBase::IsOpen(); }

void UIDailyTaskCanvas::RefillSlots() {
    const auto& catalogue = DailyTask::Catalogue();
    for (std::size_t i = 0; i < m_TaskSlots.size(); ++i) {
        UIAchievementSlot* slot = m_TaskSlots[i].Get();
        if (slot == nullptr) {
            continue;
        }
        // With five slots and three tasks, slots 0 to 2 are shown and filled, while 3 and 4 are
        // deactivated.
        slot->GetSceneObject().SetActive(i < catalogue.size());
        if (i < catalogue.size()) {
            catalogue[i]->PutIntoSlot(*slot);
            slot->SetAchievement(catalogue[i]);
        }
    }
    // Refilling happens at every Open, so the flag limits the warning to once per screen object.
    // With eight tasks for six slots, it names catalogue[6], the first task left out.
    if (catalogue.size() > m_TaskSlots.size() && !m_ReportedMissingSlots) {
        m_ReportedMissingSlots = true;
        engine::Log::Warning("Daily task list: {} tasks for {} slots; {} and the tasks after it are not shown",
                             catalogue.size(), m_TaskSlots.size(), catalogue[m_TaskSlots.size()]->m_AchievementName);
    }
}

void UIDailyTaskCanvas::UpdateProgressBar(float fraction) {
    m_BarFraction = fraction;
    if (UIDynamicGradualFillBar* bar = m_ProgressBar.Get()) {
        // The bar works in points, not fractions: 0.4 of a 100-point bar is passed as 40.
        bar->Fill(fraction * DailyTaskManager::maxDailyTaskCompletedBarProgress,
                  DailyTaskManager::maxDailyTaskCompletedBarProgress);
    }
    SetClaimOffered(fraction >= 1.0f && !m_HasClaimed);
}

void UIDailyTaskCanvas::UpdateClock(int hour, int minute, int second) {
    WriteTwoDigits(m_ResetsInSecond, SecondsInMinute - second);
    // Hours and minutes are rewritten when they change, whereas the seconds text is written on
    // every call.
    if (minute != m_Minute) {
        m_Minute = minute;
        WriteMinutes();
    }
    if (hour != m_Hour) {
        m_Hour = hour;
        WriteHours();
    }
}

// Stores the time without touching the texts; Open writes them from these values.
void UIDailyTaskCanvas::UpdateClockValues(int hour, int minute) {
    m_Hour = hour;
    m_Minute = minute;
}

// Only the claimed flag is cleared. The bar and the button follow with the next UpdateProgressBar.
void UIDailyTaskCanvas::ResetProgress() { m_HasClaimed = false; }

void UIDailyTaskCanvas::FillPrizeSlot(int index, const PrizeLook& look) {
    // The slot is used only if At returns one, so an index it has no slot for is ignored.
    if (PrizeSlot* slot = PrizeSlot::At(m_BarPrizeSlots, index)) {
        slot->Fill(look);
    }
}

void UIDailyTaskCanvas::HidePrizeSlot(int index) {
    if (PrizeSlot* slot = PrizeSlot::At(m_BarPrizeSlots, index)) {
        slot->Hide();
    }
}

void UIDailyTaskCanvas::OnCreate() {
    if (engine::Button* button = m_ClaimButton.Get()) {
        button->OnClick().AddListener(
            [self = engine::Handle<UIDailyTaskCanvas>(*this)] {
                if (UIDailyTaskCanvas* canvas = self.Get()) {
                    canvas->OnClaimButtonClicked();
                }
            },
            "UIDailyTaskCanvas.OnClaimButtonClicked");
    }
    // The claim starts out disabled, until UpdateProgressBar reports a full bar.
    SetClaimOffered(false);
    if (m_PrizeForCompletingProgressBar != nullptr) {
        m_PrizeForCompletingProgressBar->UpdateGraphic(*this);
    }
    // Registration comes last, so the manager receives a screen whose button and prize are already
    // set up.
    if (DailyTaskManager* manager = Managers::DailyTaskManager.Get()) {
        manager->AddTaskScreen(*this);
    }
}

void UIDailyTaskCanvas::OnDestroy() {
    if (DailyTaskManager* manager = Managers::DailyTaskManager.Get()) {
        manager->RemoveTaskScreen(*this);
    }
}

// Interactable state and bounce are switched together, so the button bounces just while it can be
// claimed.
void UIDailyTaskCanvas::SetClaimOffered(bool offered) {
    if (engine::Button* button = m_ClaimButton.Get()) {
        button->SetInteractable(offered);
    }
    if (UIBouncingButton* bounce = m_BounceComponent.Get()) {
        offered ? bounce->StartBounce() : bounce->StopBounce();
    }
}

void UIDailyTaskCanvas::WriteHours() {
    // The initial -1 means no time is known yet, and the text is left as it is. At hour 21 this
    // writes 23 - 21 = 2 as 02.
    if (m_Hour >= 0) {
        WriteTwoDigits(m_ResetsInHour, HoursInDay - m_Hour);
    }
}

void UIDailyTaskCanvas::WriteMinutes() {
    // Same guard as for the hours; minute 15 gives 59 - 15 = 44.
    if (m_Minute >= 0) {
        WriteTwoDigits(m_ResetsInMinute, MinutesInHour - m_Minute);
    }
}

} // namespace bulwark
