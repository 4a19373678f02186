#pragma once

#include "audio/SoundType.h"
#include "progression/IAchievementSlot.h"
#include "ui/PrizeSlot.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace bulwark {

class Achievement;
class UIBouncingButton;
class UIProgressBar;

/// One row of the achievement or daily-task list. The entry put into it fills it and refreshes
/// it itself; the row forwards its claim button to the entry.
class UIAchievementSlot final : public engine::Component, public IAchievementSlot {
public:
    engine::Handle<engine::Image> m_AchievementIcon;
    engine::Handle<UIProgressBar> m_ProgressBar;
    engine::Handle<engine::Text> m_AchievementDescriptionText;
    engine::Handle<engine::Text> m_AchievementNameText;
    engine::Handle<engine::Text> m_AchievementProgressText;
    /// Shown once the entry is finished; its object holds the finished mark too.
    engine::Handle<engine::Text> m_FinishText;
    std::vector<PrizeSlot> m_PrizeSlots;
    engine::Handle<engine::Button> m_ClaimButton;
    SoundType m_ClaimSoundType = SoundType::DISTINCT;
    /// Pulses the claim button while there is something to claim.
    engine::Handle<UIBouncingButton> m_BounceComponent;

    [[nodiscard]] engine::Image* AchievementIcon() const { return m_AchievementIcon.Get(); }
    [[nodiscard]] UIProgressBar* ProgressBar() const { return m_ProgressBar.Get(); }
    [[nodiscard]] engine::Text* AchievementDescriptionText() const { return m_AchievementDescriptionText.Get(); }
    [[nodiscard]] engine::Text* AchievementNameText() const { return m_AchievementNameText.Get(); }
    [[nodiscard]] engine::Text* AchievementProgressText() const { return m_AchievementProgressText.Get(); }
    [[nodiscard]] engine::Text* FinishText() const { return m_FinishText.Get(); }
    [[nodiscard]] engine::Button* ClaimButton() const { return m_ClaimButton.Get(); }
    [[nodiscard]] UIBouncingButton* BounceComponent() const { return m_BounceComponent.Get(); }
    /// The entry shown; nullptr when none is, or once its catalogue has dropped it.
    [[nodiscard]] std::shared_ptr<Achievement> CurrentAchievement() const { return m_CurrentAchievement.lock(); }

    /// Remembers the entry shown here; the claim button pulses exactly when the entry is
    /// completed and not finished.
    void SetAchievement(const std::shared_ptr<Achievement>& achievement);
    /// The claim: the claim sound, then the entry's Complete with the coins flying from the claim
    /// button to the wallet of the shown screen. Nothing unless the entry is there to claim.
    void OnClaimButtonClicked();

    // IAchievementSlot
    void SetIcon(std::string_view picture) override;
    void SetNameText(std::string_view text) override;
    void SetDescriptionText(std::string_view text) override;
    void SetProgressText(std::string_view text) override;
    void SetProgress(float current, float max) override;
    void SetFinishTextEnabled(bool enabled) override;
    void SetClaimButtonShown(bool shown) override;
    void SetClaimButtonInteractable(bool interactable) override;
    void StartBounce() override;
    void StopBounce() override;
    [[nodiscard]] int PrizeSlotCount() const override;
    void FillPrizeSlot(int index, const PrizeLook& look) override;
    void HidePrizeSlot(int index) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    [[nodiscard]] PrizeSlot* PrizeSlotAt(int index);

    std::weak_ptr<Achievement> m_CurrentAchievement;
};

} // namespace bulwark
