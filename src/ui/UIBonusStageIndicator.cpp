#include "ui/UIBonusStageIndicator.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/UIEvents.h"
#include "mission/BaseFeature.h"
#include "mission/MissionManager.h"
#include "mission/StageController.h"

#include "engine/ui/Button.h"

#include <string>

namespace bulwark {

void UIBonusStageIndicator::Initialize(const BaseFeature* feature) {
    if (engine::Button* const button = m_SelectStageButton.Get()) {
        button->OnClick().RemoveAllListeners();
        const int stage = m_StageIndex;
        button->OnClick().AddListener(
            [stage] { EventManager::NotifyEvent<int>(UIEvents::UI_BONUS_STAGE_SELECTED, stage); },
            "UI_BONUS_STAGE_SELECTED " + std::to_string(stage));
    }
    hasFeature = feature != nullptr;
    if (feature != nullptr) {
        ShowFeaturePicture(*feature);
    }
    Repaint();
}

bool UIBonusStageIndicator::IsUnlocked() const {
    const StageController* const stages = Managers::StageController.Get();
    if (stages == nullptr || m_StageIndex < 0 || m_StageIndex >= stages->BonusStageCount()) {
        return false;
    }
    const auto& feature = stages->GetBonusStageDataFromIndex(m_StageIndex).feature;
    return feature == nullptr || feature->IsUnlocked();
}

UIStageIndicator::StageStatus UIBonusStageIndicator::GetStageStatus() const {
    if (!IsUnlocked()) {
        return StageStatus::LOCKED;
    }
    const MissionManager* const mission = Managers::MissionManager.Get();
    return mission != nullptr && mission->IsBonusStageCleared(m_StageIndex) ? StageStatus::COMPLETED
                                                                            : StageStatus::OPEN;
}

bool UIBonusStageIndicator::IsSelected() const {
    const MissionManager* const mission = Managers::MissionManager.Get();
    return mission != nullptr && mission->CurrentSelectedBonusStage() == m_StageIndex && IsUnlocked();
}

void UIBonusStageIndicator::RepaintAsCompleted() {
    SetBadge("StageCompleted");
    ShowParts(false, false, true, true);
}

void UIBonusStageIndicator::RepaintAsOpen() {
    SetBadge("StageOpen");
    ShowParts(false, false, false, true);
}

void UIBonusStageIndicator::RepaintAsLocked() {
    ShowParts(true, false, false, true);
}

} // namespace bulwark
