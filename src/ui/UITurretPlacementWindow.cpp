#include "ui/UITurretPlacementWindow.h"

#include "audio/AudioManager.h"
#include "audio/SoundType.h"
#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "core/events/PopupData.h"
#include "core/events/TurretEvents.h"
#include "core/events/UIEvents.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretInfo.h"
#include "turrets/TurretSlot.h"
#include "ui/UIClickBinding.h"
#include "ui/UIManager.h"
#include "ui/UIStore.h"
#include "ui/UIStorePlacableTurretSlider.h"
#include "ui/UITheme.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace bulwark {

namespace {

void PlayMetallic() {
    if (AudioManager* audio = Managers::AudioManager.Get()) {
        audio->PlayUIAudio(SoundType::METALLIC);
    }
}

// The placed turret's catalogue entry, as the store and the popups take it.
TurretInfo* EntryOf(const TurretBase& turret) {
    return turret.HasData() ? TurretInfo::Find(turret.Data().Data().turretID) : nullptr;
}

} // namespace

void UITurretPlacementWindow::OnStart() {
    if (engine::Button* upgrade = m_UpgradeButton.Get()) {
        for (engine::Text* text : upgrade->GetSceneObject().GetComponentsInChildren<engine::Text>()) {
            m_UpgradeText = text;
            break;
        }
        BindClick(*upgrade, *this, &UITurretPlacementWindow::OnUpgradeButtonClicked,
                  "UITurretPlacementWindow.OnUpgradeButtonClicked");
    }
    if (engine::Button* sell = m_SellButton.Get()) {
        BindClick(*sell, *this, &UITurretPlacementWindow::OnSellButtonClicked,
                  "UITurretPlacementWindow.OnSellButtonClicked");
    }
    m_Subscriptions = {
        EventManager::Subscribe(TurretEvents::TURRET_SELECTED, this,
                                &UITurretPlacementWindow::OnTurretSelected),
        EventManager::Subscribe(UIEvents::UI_DRAG_BEGIN, this, &UITurretPlacementWindow::OnDragBegin),
        EventManager::Subscribe(TurretEvents::TURRET_UPGRADED, this,
                                &UITurretPlacementWindow::OnTurretUpgraded),
        EventManager::Subscribe(UIEvents::UI_DRAG_END, this, &UITurretPlacementWindow::UpdateOptions),
    };
    UpdateOptions();
}

void UITurretPlacementWindow::OnDestroy() {
    m_Subscriptions.Reset();
}

void UITurretPlacementWindow::Open() {
    RepaintUpgradeButton(false);
    SetSellable(false);
    RevokeSelection();
    if (UIStore* store = m_UIStore.Get()) {
        store->Refresh();
    }
    if (UIStorePlacableTurretSlider* slider = m_TurretSlider.Get()) {
        slider->Refresh();
    }
    SetSliderEnabled(true);
    Show();
}

void UITurretPlacementWindow::Close() {
    Hide();
    RevokeSelection();
    SetSliderEnabled(false);
}

void UITurretPlacementWindow::OnUpgradeButtonClicked() {
    TurretBase* turret = SelectedPlacedTurret();
    TurretInfo* entry = turret != nullptr ? EntryOf(*turret) : nullptr;
    if (entry == nullptr) {
        return;
    }
    PlayMetallic();
    const engine::Handle<TurretSlot> slot = m_SelectedTurret;
    // The upgrade window's accept asks to confirm; the confirmation closes the window and upgrades.
    std::function<void()> confirmed = [slot] {
        EventManager::NotifyEvent(UIEvents::UI_TRIGGER_UPGRADE_COMPLETE);
        if (TurretSlot* upgraded = slot.Get()) {
            upgraded->UpgradeTurret();
        }
    };
    std::function<void()> accepted = [entry, confirmed = std::move(confirmed)] {
        EventManager::NotifyEvent<StoreInfo&, std::function<void()>>(
            UIEvents::UI_TRIGGER_UPGRADE_CONFIRMATION, *entry, confirmed);
    };
    EventManager::NotifyEvent<StoreInfo&, std::function<void()>>(UIEvents::UI_TRIGGER_UPGRADE, *entry,
                                                                 std::move(accepted));
}

void UITurretPlacementWindow::OnSellButtonClicked() {
    const TurretBase* turret = SelectedPlacedTurret();
    if (turret == nullptr || !turret->HasData()) {
        return;
    }
    PlayMetallic();
    m_TextBuilder = LocalizationManager::GetValueOrKey("prompt.sell");
    LocalizationManager::ReplaceAll(m_TextBuilder, "{NAME}", turret->Data().TurretName());
    LocalizationManager::ReplaceAll(m_TextBuilder, "{VALUE}", std::to_string(turret->Data().SellPrice()));
    PopupData popup;
    popup.text = m_TextBuilder;
    popup.type = PopupType::CONFIRMATION;
    popup.callback = [window = engine::Handle<UITurretPlacementWindow>(this), slot = m_SelectedTurret] {
        if (TurretSlot* sold = slot.Get()) {
            sold->SellTurret();
        }
        // The slot keeps the sale's look; the window lets it go.
        if (UITurretPlacementWindow* self = window.Get()) {
            self->m_SelectedTurret.Reset();
            self->UpdateOptions();
        }
    };
    EventManager::NotifyEvent<PopupData>(UIEvents::UI_TRIGGER_POPUP, std::move(popup));
}

void UITurretPlacementWindow::OnTurretSelected(TurretSlot& slot) {
    if (m_SelectedTurret.Get() == &slot) {
        RevokeSelection();
        DeactivateOptions();
        return;
    }
    RevokeSelection();
    m_SelectedTurret = &slot;
    slot.PerformSelection();
    UpdateOptions();
}

void UITurretPlacementWindow::UpdateOptions() {
    const TurretSlot* slot = m_SelectedTurret.Get();
    if (slot == nullptr) {
        RepaintUpgradeButton(false);
        SetSellable(false);
        return;
    }
    const auto [upgradeable, sellable] = slot->OptionStatus();
    RepaintUpgradeButton(upgradeable);
    SetSellable(sellable);
}

void UITurretPlacementWindow::DeactivateOptions() {
    RepaintUpgradeButton(false);
    SetSellable(false);
    m_SelectedTurret.Reset();
}

void UITurretPlacementWindow::OnDragBegin(TurretInfo& /*info*/) {
    DeactivateOptions();
}

void UITurretPlacementWindow::OnTurretUpgraded(TurretBase& turret) {
    const TurretInfo* next = turret.HasData() ? turret.Data().UpgradeTurretInfo() : nullptr;
    RepaintUpgradeButton(next != nullptr && next->upgradeTargetInfo != nullptr);
}

void UITurretPlacementWindow::RepaintUpgradeButton(bool upgradeable) {
    const UIManager* manager = Managers::UIManager.Get();
    if (engine::Button* button = m_UpgradeButton.Get()) {
        button->SetInteractable(upgradeable);
    }
    if (engine::Text* text = m_UpgradeText.Get()) {
        const engine::Vec4 selected =
            manager != nullptr ? manager->SelectedBorderColor() : UITheme::SELECTED_BORDER;
        const engine::Vec4 unselected =
            manager != nullptr ? manager->UnselectedBorderColor() : UITheme::UNSELECTED_BORDER;
        text->SetColor(upgradeable ? selected : unselected);
    }
    if (engine::Image* image = m_UpgradeImage.Get()) {
        const engine::Vec4 active =
            manager != nullptr ? manager->ActiveButtonBackground() : UITheme::TAB_ACTIVE;
        const engine::Vec4 inactive =
            manager != nullptr ? manager->InactiveButtonBackground() : UITheme::TAB_INACTIVE;
        image->SetColor(upgradeable ? active : inactive);
    }
}

void UITurretPlacementWindow::SetSellable(bool sellable) {
    engine::Button* button = m_SellButton.Get();
    if (button == nullptr) {
        return;
    }
    button->SetInteractable(sellable);
    // The danger colour reads as pressable even when dimmed; the caption says it is not.
    if (engine::Text* caption = button->GetSceneObject().GetComponentInChildren<engine::Text>()) {
        caption->SetColor(sellable ? UITheme::TEXT : UITheme::TEXT_MUTED);
    }
}

void UITurretPlacementWindow::RevokeSelection() {
    if (TurretSlot* slot = m_SelectedTurret.Get()) {
        slot->RevokeSelection();
    }
    m_SelectedTurret.Reset();
}

void UITurretPlacementWindow::SetSliderEnabled(bool enabled) {
    if (engine::Canvas* canvas = m_SliderCanvas.Get()) {
        canvas->SetEnabled(enabled);
    }
    if (engine::ScrollRect* scroll = m_SliderScrollRect.Get()) {
        scroll->SetEnabled(enabled);
    }
}

TurretBase* UITurretPlacementWindow::SelectedPlacedTurret() const {
    const TurretSlot* slot = m_SelectedTurret.Get();
    return slot != nullptr && slot->IsSellable() ? slot->PlacedTurret() : nullptr;
}

} // namespace bulwark
