#pragma once

#include "ui/UIStageIndicator.h"

namespace bulwark {

/// The marker of a bonus stage: locked until its feature is unlocked (or while the bonus stage
/// does not exist), then open or completed; it always shows the feature's picture. Its button
/// selects the bonus stage ("UI_BONUS_STAGE_SELECTED").
class UIBonusStageIndicator final : public UIStageIndicator {
public:
    UIBonusStageIndicator() { localizationKey = "map.bonusStage"; }

    void Initialize(const BaseFeature* feature) override;
    [[nodiscard]] bool IsSelected() const override;
    [[nodiscard]] StageStatus GetStageStatus() const override;

protected:
    void RepaintAsCompleted() override;
    void RepaintAsOpen() override;
    void RepaintAsLocked() override;

private:
    /// The bonus stage's feature is unlocked (false when there is no such bonus stage).
    [[nodiscard]] bool IsUnlocked() const;
};

} // namespace bulwark
