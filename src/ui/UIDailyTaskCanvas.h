#pragma once

#include "audio/SoundType.h"
#include "progression/IDailyTaskScreen.h"
#include "progression/IPrizeDisplay.h"
#include "ui/PrizeSlot.h"
#include "ui/UICanvasBase.h"

#include "engine/scene/Handle.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class JsonReader;
class ScrollRect;
class Text;
} // namespace engine

namespace bulwark {

class Prize;
class UIAchievementSlot;
class UIBouncingButton;
class UIDynamicGradualFillBar;

/// The daily-task list, a tab of the trophy screen: one slot per task of the catalogue, the daily
/// bar that every claimed task fills by its share with the bar's own prize, and the countdown to
/// the next renewal. The daily-task manager drives it; it registers with the manager while it
/// exists. Its prize display is the bar's prize beside the bar's claim button.
class UIDailyTaskCanvas final : public UICanvasBase, public IDailyTaskScreen, public IPrizeDisplay {
public:
    static constexpr int SecondsInMinute = 60;
    static constexpr int MinutesInHour = 59;
    static constexpr int HoursInDay = 23;

    /// The bar's prize as designed: `Resources/UI/DailyTaskBarPrize.json`, a prize object.
    struct BarPrize {
        static constexpr std::string_view FILE = "UI/DailyTaskBarPrize";
        std::shared_ptr<Prize> prize;
        static BarPrize FromJson(engine::JsonReader& reader);
    };

    /// The list's slots, made by the screen's builder; slot i shows catalogue task i.
    std::vector<engine::Handle<UIAchievementSlot>> m_TaskSlots;
    engine::Handle<engine::ScrollRect> m_DailyTaskContentScrollBar;
    /// The daily bar, 0..100 points.
    engine::Handle<UIDynamicGradualFillBar> m_ProgressBar;
    engine::Handle<engine::Button> m_ClaimButton;
    engine::Handle<UIBouncingButton> m_BounceComponent;
    engine::Handle<engine::Text> m_ResetsInHour;
    engine::Handle<engine::Text> m_ResetsInMinute;
    engine::Handle<engine::Text> m_ResetsInSecond;
    std::shared_ptr<Prize> m_PrizeForCompletingProgressBar;
    /// Where the bar's prize shows what it pays.
    std::vector<PrizeSlot> m_BarPrizeSlots;
    SoundType m_SoundType = SoundType::DISTINCT;

    /// Refills the slots (so the claim pulses match the tasks), writes the remembered countdown,
    /// scrolls the list to its top, then opens.
    void Open() override;
    /// The bar's claim: the sound, the button disabled and still, the claimed flag set, then the
    /// bar's prize paid from the claim button. Nothing once claimed today or while the bar is not
    /// full.
    void OnClaimButtonClicked();

    // IDailyTaskScreen
    [[nodiscard]] bool IsForCurrentDevice() const override;
    [[nodiscard]] bool IsOpen() const override;
    void RefillSlots() override;
    void UpdateProgressBar(float fraction) override;
    void UpdateClock(int hour, int minute, int second) override;
    void UpdateClockValues(int hour, int minute) override;
    void ResetProgress() override;
    [[nodiscard]] bool HasClaimed() const override { return m_HasClaimed; }
    void SetHasClaimed(bool claimed) override { m_HasClaimed = claimed; }

    // IPrizeDisplay
    [[nodiscard]] int PrizeSlotCount() const override { return static_cast<int>(m_BarPrizeSlots.size()); }
    void FillPrizeSlot(int index, const PrizeLook& look) override;
    void HidePrizeSlot(int index) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetClaimOffered(bool offered);
    void WriteHours();
    void WriteMinutes();

    bool m_HasClaimed = false;
    /// The bar's fill, 0..1, as last shown.
    float m_BarFraction = 0.0f;
    /// The time of day last passed, -1 before the first.
    int m_Hour = -1;
    int m_Minute = -1;
    bool m_ReportedMissingSlots = false;
};

} // namespace bulwark
