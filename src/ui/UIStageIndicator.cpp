/*
 * Draws one stage of the map as locked, open or completed and raises an event when its button is
 * clicked. Initialize sets up the button and the feature picture; Repaint rebuilds the texts and
 * visible parts from the managers, and runs again when the menu canvas comes up or the language
 * changes. It asks GetStageStatus for the status, lets the matching RepaintAs method choose the
 * parts, then colours the texts. The status is not stored, so new progress shows only at the next
 * Repaint.
 */
#include "ui/UIStageIndicator.h"

#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "core/events/UIEvents.h"
#include "mission/BaseFeature.h"
#include "mission/MissionManager.h"
#include "mission/StageController.h"
#include "ui/CanvasSignatures.h"
#include "ui/UIManager.h"
#include "ui/UISprites.h"
#include "ui/UITheme.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>

namespace bulwark {

namespace {

engine::Vec4 SelectedColor() {
    // The manager's colour is preferred; the theme's stands in while there is no UIManager, so
    // painting does not depend on one.
    const UIManager* const manager = Managers::UIManager.Get();
    return manager != nullptr ? manager->SelectedBorderColor() : UITheme::SELECTED_BORDER;
}

engine::Vec4 UnselectedColor() {
    const UIManager* const manager = Managers::UIManager.Get();
    return manager != nullptr ? manager->UnselectedBorderColor() : UITheme::UNSELECTED_BORDER;
}

void SetShown(engine::SceneObject* object, bool shown) {
    // Only a real change reaches SetActive, so repainting an unchanged state leaves the object
    // alone.
    if (object != nullptr && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

// Switches the object that carries the component, not just the component; a part that is not set
// is skipped.
template <typename T> void SetShown(const engine::Handle<T>& part, bool shown) {
    if (T* const component = part.Get()) {
        SetShown(&component->GetSceneObject(), shown);
    }
}

} // namespace

void UIStageIndicator::OnStart() {
    // The language value itself is not needed: any change means the texts must be built again.
    m_Subscriptions = {
        EventManager::Subscribe(UIEvents::UI_CANVAS_TRANSITION, this, &UIStageIndicator::OnCanvasTransition),
        EventManager::Subscribe<int>(UIEvents::UI_LANGUAGE_CHANGED, [this](int) { Repaint(); }),
    };
    if (engine::Text* const completed = m_TextCompleted.Get()) {
        completed->SetColor(SelectedColor());
    }
}

void UIStageIndicator::OnDestroy() {
    m_Subscriptions.Reset();
}

void UIStageIndicator::OnCanvasTransition(std::string canvas) {
    if (canvas == CanvasSignatures::MENU_CANVAS) {
        Repaint();
    }
}

void UIStageIndicator::Initialize(const BaseFeature* feature) {
    if (engine::Button* const button = m_SelectStageButton.Get()) {
        // Removed first, so that calling Initialize again does not make one click raise the event
        // twice.
        button->OnClick().RemoveAllListeners();
        // Copied, so the listener does not depend on this object. If m_StageIndex changes later,
        // the button reports the old stage until Initialize runs again.
        const int stage = m_StageIndex;
        button->OnClick().AddListener(
            [stage] { EventManager::NotifyEvent<int>(UIEvents::UI_STAGE_SELECTED, stage); },
            "UI_STAGE_SELECTED " + std::to_string(stage));
    }
    // Must be set before the Repaint below, because RepaintAsLocked reads it.
    hasFeature = feature != nullptr;
    if (feature != nullptr) {
        if (engine::Image* const image = m_ImageUnlockedObject.Get()) {
            if (auto* const rect = image->GetSceneObject().GetComponent<engine::RectTransform>()) {
                rect->SetAnchoredPosition(rect->AnchoredPosition() + engine::Vec2(0.0f, feature->OffsetY()));
            }
        }
        ShowFeaturePicture(*feature);
    }
    Repaint();
}

void UIStageIndicator::ShowFeaturePicture(const BaseFeature& feature) {
    engine::Image* const image = m_ImageUnlockedObject.Get();
    if (image == nullptr || feature.FeatureImage().empty() || !UISprites::Has(feature.FeatureImage())) {
        // A feature without a picture of its own keeps the map's marker for one.
        return;
    }
    // The pictures are drawn large; the marker's size for them is kept.
    image->SetSprite(UISprites::Get(feature.FeatureImage()));
}

// Compares this stage with the frontier, the stage that holds the furthest wave. With the frontier
// at index 3, stages 0 to 2 are completed, 3 is open and 4 onwards are locked. Without a stage
// controller or stages, the answer is locked.
UIStageIndicator::StageStatus UIStageIndicator::GetStageStatus() const {
    const StageController* const stages = Managers::StageController.Get();
    if (stages == nullptr || stages->StageCount() == 0) {
        return StageStatus::LOCKED;
    }
    // Once the last wave of the campaign is cleared, the furthest wave lies past every stage.
    const MissionManager* const mission = Managers::MissionManager.Get();
    // Tested before the frontier is looked up. With 40 waves in total, numbered 0 to 39, a
    // furthest wave of 40 makes every stage completed.
    if (mission != nullptr && mission->FinalPlayedWave() >= stages->TotalWaveCount()) {
        return StageStatus::COMPLETED;
    }
    const int frontier = stages->FinalPlayedStageData().stageIndex;
    if (m_StageIndex < frontier) {
        return StageStatus::COMPLETED;
    }
    return m_StageIndex == frontier ? StageStatus::OPEN : StageStatus::LOCKED;
}

bool UIStageIndicator::IsSelected() const {
    const MissionManager* const mission = Managers::MissionManager.Get();
    const StageController* const stages = Managers::StageController.Get();
    // A locked stage is never selected, and while a bonus stage is chosen, that is any value but
    // -1, no stage of this kind is.
    if (mission == nullptr || stages == nullptr || GetStageStatus() == StageStatus::LOCKED ||
        mission->CurrentSelectedBonusStage() != -1) {
        return false;
    }
    const int wave = mission->CurrentPlayedWave();
    // The last stage has no successor whose first wave could end its range, so there only the
    // lower bound counts and the lookup is skipped.
    const bool isLastStage = m_StageIndex + 1 >= stages->StageCount();
    // A stage runs from its first wave up to, but not including, the first wave of the next. If
    // this one starts at 5 and the next at 10, waves 5 to 9 select it.
    return wave >= stages->RetrieveFirstWaveOfStage(m_StageIndex) &&
           (isLastStage || wave < stages->RetrieveFirstWaveOfStage(m_StageIndex + 1));
}

void UIStageIndicator::Repaint() {
    if (engine::Text* const number = m_TextStageNumber.Get()) {
        // Indices count from 0 and the shown number from 1, so index 4 reads as 5.
        const std::array<std::string, 1> values{std::to_string(m_StageIndex + 1)};
        number->SetText(LocalizationManager::GetWithValue(localizationKey, values));
    }
    switch (GetStageStatus()) {
    case StageStatus::LOCKED:
        RepaintAsLocked();
        SetTextColors(UnselectedColor());
        break;
    case StageStatus::OPEN:
        RepaintAsOpen();
        SetTextColors(UITheme::TEXT);
        break;
    case StageStatus::COMPLETED:
        RepaintAsCompleted();
        SetTextColors(UITheme::TEXT);
        break;
    }
    // Comes after the switch, so that the selection colour replaces the one chosen for the status.
    if (IsSelected()) {
        SetTextColors(SelectedColor());
    }
}

void UIStageIndicator::SetTextColors(const engine::Vec4& color) {
    for (const engine::Handle<engine::Text>& text : {m_TextStageNumber, m_TextCompleted}) {
        if (engine::Text* const shown = text.Get()) {
            shown->SetColor(color);
        }
    }
}

// Takes a value for all four parts on each call, so whatever an earlier status showed is hidden
// again.
void UIStageIndicator::ShowParts(bool lock, bool wave, bool completed, bool feature) {
    SetShown(m_ImageLock.Get(), lock);
    SetShown(m_TextWave, wave);
    SetShown(m_TextCompleted, completed);
    SetShown(m_ImageUnlockedObject, feature);
}

void UIStageIndicator::SetBadge(const char* picture) {
    if (engine::Image* const badge = m_BadgeImage.Get()) {
        badge->SetSprite(UISprites::Get(picture));
    }
}

void UIStageIndicator::RepaintAsCompleted() {
    SetBadge("StageCompleted");
    ShowParts(false, false, true, false);
}

void UIStageIndicator::RepaintAsOpen() {
    SetBadge("StageOpen");
    ShowParts(false, true, false, false);
    const StageController* const stages = Managers::StageController.Get();
    engine::Text* const wave = m_TextWave.Get();
    // Without stages there is no stage record to read the wave count from, so the text is left as
    // it is.
    if (stages == nullptr || wave == nullptr || stages->StageCount() == 0) {
        return;
    }
    // The frontier's progress: the furthest wave reached within its stage, counted from 1.
    const StageController::StagePosition reached = stages->FinalPlayedStageData();
    // The position counts from 0: position 2 in a stage of 10 waves gives the values 3 and 10.
    const std::array<std::string, 2> values{std::to_string(reached.position + 1),
                                            std::to_string(reached.stage->waveDatas.size())};
    wave->SetText(LocalizationManager::GetWithValue("map.waveProgress", values));
}

void UIStageIndicator::RepaintAsLocked() {
    // The feature image can show only in this state, and only if Initialize was given a feature;
    // the other two repaints hide it.
    ShowParts(true, false, false, hasFeature);
}

} // namespace bulwark
