#pragma once

#include "progression/IAchievementSlot.h"
#include "ui/PrizeSlot.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace bulwark {

class Achievement;
class UIProgressBar;

/// One row of the in-game tracker: an achievement's icon, description, progress and prize, filled
/// by the achievement itself.
class UIIngameAchievementTracker final : public engine::Component, public IAchievementTracker {
public:
    engine::Handle<engine::Image> m_Background;
    engine::Handle<engine::Image> m_AchievementIcon;
    engine::Handle<engine::Text> m_AchievementDescription;
    engine::Handle<UIProgressBar> m_AchievementProgressDisplay;
    engine::Handle<engine::Text> m_ProgressText;
    std::vector<PrizeSlot> m_PrizeSlots;

    /// Shows `achievement` in the row.
    void LoadAchievement(const Achievement& achievement);
    /// Empties the row: every part hidden.
    void UnloadAchievement();
    /// Whether an achievement is loaded.
    [[nodiscard]] bool IsLoaded() const;

    // IAchievementTracker
    void SetDescriptionText(std::string_view text) override;
    void SetProgressText(std::string_view text) override;
    void SetProgress(float current, float max, const engine::Vec4& color) override;
    [[nodiscard]] int PrizeSlotCount() const override { return static_cast<int>(m_PrizeSlots.size()); }
    void FillPrizeSlot(int index, const PrizeLook& look) override;
    void HidePrizeSlot(int index) override;

protected:
    void OnCreate() override;

private:
    void SetPartsEnabled(bool enabled);
};

} // namespace bulwark
