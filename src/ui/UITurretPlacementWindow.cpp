/*
 * Runs the turret placement window: which slot is selected, and whether its turret can be upgraded
 * or sold. Slot taps, drags and upgrades arrive as bus events and end in a repaint of the fixed
 * buttons and of the small menu beside the slot. The buttons and that menu share the same two
 * click handlers, which ask through popups before the slot acts. m_SelectedTurret is the state
 * everything reads, so a change to it has to be followed by RefreshSlotOptions, or the menu stays
 * beside the earlier slot.
 */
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
#include "ui/UIObjectActionOptions.h"
#include "ui/UIStore.h"
#include "ui/UIStorePlacableTurretSlider.h"
#include "ui/UITheme.h"

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bulwark {

namespace {

// Stays silent when there is no audio manager.
void PlayMetallic() {
    if (AudioManager* audio = Managers::AudioManager.Get()) {
        audio->PlayUIAudio(SoundType::METALLIC);
    }
}

// How far above the slot's point the slot's menu stands, canvas units.
constexpr float SLOT_OPTIONS_RISE = 28.0f;
// Height of the screen's top row, which the slot's menu keeps clear of, canvas units.
constexpr float SLOT_OPTIONS_TOP_ROW = 110.0f;
// How far the slot's menu keeps from the other slots' points, so that they stay tappable.
constexpr float SLOT_OPTIONS_CLEARANCE = 20.0f;

// Where the slot's menu of half size `half` goes for a slot at `point` (canvas units from the
// centre): above it, else below, left or right (the store's column holds the right), the first place that stays whole on the canvas,
// under the top row and clear of the other slots' points; above it when none is.
engine::Vec2 PlaceBeside(engine::Vec2 point, engine::Vec2 half, engine::Vec2 canvasSize,
                         const std::vector<engine::Vec2>& others) {
    // The furthest the menu's centre may lie from the canvas centre with the whole menu still
    // inside: a 1920 by 1080 canvas and a half size of 100 by 50 give 860 by 490.
    const engine::Vec2 limit = canvasSize * 0.5f - half;
    const engine::Vec2 offsets[] = {{0.0f, SLOT_OPTIONS_RISE + half.y},
                                    {0.0f, -(SLOT_OPTIONS_RISE + half.y)},
                                    {-(SLOT_OPTIONS_RISE + half.x), 0.0f},
                                    {SLOT_OPTIONS_RISE + half.x, 0.0f}};
    // The order of the offsets is the order of preference. With that same menu and canvas, a slot
    // at (0, 400) puts the centre above it at y 478, whose top edge of 528 passes the limit of 540
    // - 110 = 430. The place below has its centre at 322 and its top edge at 372, so it is taken
    // if no other slot is near.
    for (const engine::Vec2& offset : offsets) {
        // Clamped before the tests, so they judge the place the menu would really take.
        const engine::Vec2 centre = glm::clamp(point + offset, -limit, limit);
        if (centre.y + half.y > canvasSize.y * 0.5f - SLOT_OPTIONS_TOP_ROW) {
            continue;
        }
        const bool coversAnother = std::ranges::any_of(others, [&](const engine::Vec2& other) {
            // The distance from the menu's edge to the other point on each axis, negative within
            // the menu's span. Both axes must be under the clearance to count as covered: with a
            // half width of 100, a point level with the centre and 110 to the side leaves 10 and
            // is covered, while one at 130 leaves 30 and is clear.
            const engine::Vec2 gap = glm::abs(other - centre) - half;
            return gap.x < SLOT_OPTIONS_CLEARANCE && gap.y < SLOT_OPTIONS_CLEARANCE;
        });
        if (!coversAnother) {
            return centre;
        }
    }
    // No place passed, so the menu goes above the slot, kept on the canvas even if it covers
    // another slot or the top row.
    return glm::clamp(point + offsets[0], -limit, limit);
}

// The placed turret's catalogue entry, as the store and the popups take it.
TurretInfo* EntryOf(const TurretBase& turret) {
    // HasData is tested first because a turret may have no data to read an id from.
    return turret.HasData() ? TurretInfo::Find(turret.Data().Data().turretID) : nullptr;
}

} // namespace

void UITurretPlacementWindow::OnStart() {
    if (engine::Button* upgrade = m_UpgradeButton.Get()) {
        // Only the first text found under the button is kept, as the caption to recolour.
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
    // A drag's begin drops the selection, and its end works the options out again from whatever is
    // selected by then.
    m_Subscriptions = {
        EventManager::Subscribe(TurretEvents::TURRET_SELECTED, this,
                                &UITurretPlacementWindow::OnTurretSelected),
        EventManager::Subscribe(UIEvents::UI_DRAG_BEGIN, this, &UITurretPlacementWindow::OnDragBegin),
        EventManager::Subscribe(TurretEvents::TURRET_UPGRADED, this,
                                &UITurretPlacementWindow::OnTurretUpgraded),
        EventManager::Subscribe(UIEvents::UI_DRAG_END, this, &UITurretPlacementWindow::UpdateOptions),
    };
    // Nothing is selected yet, so this puts the buttons in their disabled look and hides the menu.
    UpdateOptions();
}

void UITurretPlacementWindow::OnDestroy() {
    // The handlers are bound to this window, so they have to be off the bus before it goes.
    m_Subscriptions.Reset();
}

void UITurretPlacementWindow::Open() {
    // The window opens with no selection and both options off, whatever it was left with. Stores
    // and slider are refreshed before Show, so that it does not appear with old contents.
    RepaintUpgradeButton(false);
    SetSellable(false);
    RevokeSelection();
    for (const engine::Handle<UIStore>& handle : m_UIStores) {
        if (UIStore* store = handle.Get()) {
            store->Refresh();
        }
    }
    if (UIStorePlacableTurretSlider* slider = m_TurretSlider.Get()) {
        slider->Refresh();
    }
    SetSliderEnabled(true);
    Show();
}

void UITurretPlacementWindow::Close() {
    Hide();
    // Tells the slot to drop its selected look, which hiding the window does not do.
    RevokeSelection();
    SetSliderEnabled(false);
}

void UITurretPlacementWindow::OnUpgradeButtonClicked() {
    // Works out the turret afresh at the click; without a placed turret or a catalogue entry for
    // it the click does nothing, not even a sound.
    TurretBase* turret = SelectedPlacedTurret();
    TurretInfo* entry = turret != nullptr ? EntryOf(*turret) : nullptr;
    if (entry == nullptr) {
        return;
    }
    PlayMetallic();
    // The slot is fixed at the click: the player confirms later, when the selection may have
    // changed, and the handle comes back empty if the slot has gone.
    const engine::Handle<TurretSlot> slot = m_SelectedTurret;
    // The upgrade window's accept asks to confirm; the confirmation closes the window and upgrades.
    std::function<void()> confirmed = [slot] {
        EventManager::NotifyEvent(UIEvents::UI_TRIGGER_UPGRADE_COMPLETE);
        if (TurretSlot* upgraded = slot.Get()) {
            upgraded->UpgradeTurret();
        }
    };
    // Accepting passes on a copy of the confirmation, so the upgrade window can be accepted again
    // after the player backs out of the prompt.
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
    // The localised text is a template whose placeholders are filled in place. The member is
    // assigned anew on each click, so nothing is left from the previous prompt.
    m_TextBuilder = LocalizationManager::GetValueOrKey("prompt.sell");
    LocalizationManager::ReplaceAll(m_TextBuilder, "{NAME}", turret->Data().TurretName());
    LocalizationManager::ReplaceAll(m_TextBuilder, "{VALUE}", std::to_string(turret->Data().SellPrice()));
    PopupData popup;
    popup.text = m_TextBuilder;
    popup.type = PopupType::CONFIRMATION;
    // Runs only if the popup calls it, so the window and the slot are held by handles and each is
    // checked on its own: the sale goes through even if the window has gone.
    popup.callback = [window = engine::Handle<UITurretPlacementWindow>(this), slot = m_SelectedTurret] {
        if (TurretSlot* sold = slot.Get()) {
            sold->SellTurret();
        }
        // The slot keeps the sale's look; the window lets it go.
        if (UITurretPlacementWindow* self = window.Get()) {
            self->m_SelectedTurret.Reset();
            // With the selection dropped, this turns both buttons off and hides the slot's menu.
            self->UpdateOptions();
        }
    };
    EventManager::NotifyEvent<PopupData>(UIEvents::UI_TRIGGER_POPUP, std::move(popup));
}

void UITurretPlacementWindow::OnTurretSelected(TurretSlot& slot) {
    // A second tap on the selected slot deselects it.
    if (m_SelectedTurret.Get() == &slot) {
        RevokeSelection();
        DeactivateOptions();
        return;
    }
    // Must come before the new slot is stored, as it reaches the old one through m_SelectedTurret.
    RevokeSelection();
    m_SelectedTurret = &slot;
    // The slot is marked selected before UpdateOptions asks it for its status.
    slot.PerformSelection();
    UpdateOptions();
}

void UITurretPlacementWindow::UpdateOptions() {
    const TurretSlot* slot = m_SelectedTurret.Get();
    if (slot == nullptr) {
        RepaintUpgradeButton(false);
        SetSellable(false);
    } else {
        // The slot itself decides what it offers; the window only shows the answer.
        const auto [upgradeable, sellable] = slot->OptionStatus();
        RepaintUpgradeButton(upgradeable);
        SetSellable(sellable);
    }
    RefreshSlotOptions();
}

// Lets go of the slot without calling its RevokeSelection; OnTurretSelected does that beforehand.
void UITurretPlacementWindow::DeactivateOptions() {
    RepaintUpgradeButton(false);
    SetSellable(false);
    m_SelectedTurret.Reset();
    RefreshSlotOptions();
}

// Brings the slot's menu in line with the selection: hidden when there is nothing to offer or no
// visible point to stand beside, otherwise placed, filled and shown. The place is worked out on
// each call, so the menu does not follow a slot that moves on the screen in between.
void UITurretPlacementWindow::RefreshSlotOptions() {
    UIObjectActionOptions* menu = m_SlotOptions.Get();
    if (menu == nullptr) {
        return;
    }
    // Only a slot with a turret has something to offer.
    const TurretSlot* slot = m_SelectedTurret.Get();
    const std::optional<engine::SceneTapPoint> tap = slot != nullptr && slot->IsSellable()
                                                         ? engine::PhysicsRaycaster::TapPointOf(slot->GetSceneObject())
                                                         : std::nullopt;
    const engine::Canvas* canvas = menu->GetSceneObject().GetComponentInParent<engine::Canvas>();
    auto* rect = menu->GetSceneObject().GetComponent<engine::RectTransform>();
    if (!tap || !tap->Shown || canvas == nullptr || rect == nullptr) {
        // Hide is called only on a menu that is showing.
        if (menu->GetSceneObject().ActiveSelf()) {
            menu->Hide();
        }
        return;
    }
    // Beside the slot on the screen, kept whole inside the canvas and off the other slots.
    const engine::Rect area = canvas->CanvasRect();
    const engine::Vec2 canvasSize(area.Width, area.Height);
    const engine::Vec2 screenSize(static_cast<float>(engine::Screen::Width()),
                                  static_cast<float>(engine::Screen::Height()));
    // Turns screen pixels into canvas units from the centre. On a 1280 by 720 screen with a 1920
    // by 1080 canvas, the point (960, 360) is 0.75 and 0.5 of the way across, so (1440, 540) from
    // the corner and (480, 0) from the centre.
    const auto toCanvas = [&](const engine::Vec3& screenPoint) {
        return engine::Vec2(screenPoint.x, screenPoint.y) / screenSize * canvasSize - canvasSize * 0.5f;
    };
    std::vector<engine::Vec2> others;
    // The other slots are siblings under the same parent. Those without a visible point are left
    // out, as the menu cannot cover them.
    if (const engine::SceneObject* placer = slot->GetSceneObject().Parent()) {
        for (const auto& child : placer->Children()) {
            const TurretSlot* other = child->GetComponent<TurretSlot>();
            const auto otherTap = other != nullptr && other != slot ? engine::PhysicsRaycaster::TapPointOf(*child)
                                                                     : std::nullopt;
            if (otherTap && otherTap->Shown) {
                others.push_back(toCanvas(otherTap->ScreenPoint));
            }
        }
    }
    rect->SetAnchoredPosition(PlaceBeside(toCanvas(tap->ScreenPoint), rect->SizeDelta() * 0.5f, canvasSize, others));

    const auto [upgradeable, sellable] = slot->OptionStatus();
    // The menu keeps these callbacks, so they hold a handle to the window and do nothing once it
    // has gone.
    const engine::Handle<UITurretPlacementWindow> window(this);
    // The three lists run in parallel, upgrade first and sell second; a change of order in one has
    // to be made in all of them.
    menu->Init({[window] {
                    if (UITurretPlacementWindow* self = window.Get()) {
                        self->OnUpgradeButtonClicked();
                    }
                },
                [window] {
                    if (UITurretPlacementWindow* self = window.Get()) {
                        self->OnSellButtonClicked();
                    }
                }},
               {LocalizationManager::GetValueOrKey("placement.upgrade"), LocalizationManager::GetValueOrKey("placement.sell")},
               {upgradeable, sellable});
    // Shown last, once its place, captions and states are set.
    menu->GetSceneObject().SetActive(true);
}

void UITurretPlacementWindow::OnDragBegin(TurretInfo& /*info*/) {
    DeactivateOptions();
}

void UITurretPlacementWindow::OnTurretUpgraded(TurretBase& turret) {
    const TurretInfo* next = turret.HasData() ? turret.Data().UpgradeTurretInfo() : nullptr;
    const bool upgradeable = next != nullptr && next->upgradeTargetInfo != nullptr;
    RepaintUpgradeButton(upgradeable);
    // A menu that is showing is updated where it stands, without new callbacks or a new place.
    // Sell stays on, since the turret is still there after an upgrade.
    if (UIObjectActionOptions* menu = m_SlotOptions.Get(); menu != nullptr && menu->GetSceneObject().ActiveSelf()) {
        menu->UpdateStatus({upgradeable, true});
    }
}

void UITurretPlacementWindow::RepaintUpgradeButton(bool upgradeable) {
    // The colours come from the UI manager, with the theme's own as fallback when there is none.
    // Button, caption and image are separate handles, so a missing one does not stop the others.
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
    // The slot may have gone since it was selected; the handle is cleared and the menu refreshed
    // either way, so this can be called with nothing selected.
    if (TurretSlot* slot = m_SelectedTurret.Get()) {
        slot->RevokeSelection();
    }
    m_SelectedTurret.Reset();
    RefreshSlotOptions();
}

// Canvas and scroll view are switched together, so the scroll view is not left enabled on a slider
// that is not drawn.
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
    // IsSellable stands in for "has a turret" here, so both click handlers get nullptr for an
    // empty slot as well as for no selection.
    return slot != nullptr && slot->IsSellable() ? slot->PlacedTurret() : nullptr;
}

} // namespace bulwark
