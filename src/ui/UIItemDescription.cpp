/*
 * Binds the selected store entry to the armory panel's widgets and turns clicks on them into
 * purchases, equips and attachment changes. Show stores the entry, and Refresh redraws what
 * depends on it, taking the weapon or the turret layout by the entry's dynamic type. Click
 * callbacks hold a handle to the panel and resolve it when they fire, but they hold entries by
 * plain pointer, so an entry must outlive them. After a purchase, an equip or an attachment change
 * the Repaint callbacks run before Refresh, so the final redraw follows any entry they have
 * switched to.
 */
#include "ui/UIItemDescription.h"

#include "audio/AudioManager.h"
#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "core/PlayState.h"
#include "core/events/PopupData.h"
#include "core/events/UIEvents.h"
#include "economy/InventoryManager.h"
#include "store/DefaultPurchaseMethod.h"
#include "store/PriceIcons.h"
#include "store/Wallet.h"
#include "turrets/TurretInfo.h"
#include "ui/PurchaseMethodDescription.h"
#include "ui/UIAdPurchase.h"
#include "ui/UICardInfoBase.h"
#include "ui/UILocalizedText.h"
#include "ui/UISprites.h"
#include "ui/UITheme.h"
#include "weapons/WeaponInfo.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bulwark {

namespace {

// These are the state numbers UILocalizedText appends to a stateful key, so they must agree with
// the localization table: "word.equip" with state 1 is looked up as "word.equip1".
constexpr int EQUIP_STATE = 0;
constexpr int EQUIPPED_STATE = 1;

void PlayUISound(SoundType sound) {
    if (AudioManager* audio = Managers::AudioManager.Get()) {
        audio->PlayUIAudio(sound);
    }
}

// A missing play state counts as no stage, which keeps turrets from being offered for sale.
bool StageIsPlayed() {
    const PlayState* play = Managers::PlayState.Get();
    return play != nullptr && play->InGame();
}

// Without an inventory no weapon counts as equipped, so callers need no null check of their own.
bool IsEquipped(const WeaponInfo& weapon) {
    const InventoryManager* inventory = Managers::InventoryManager.Get();
    return inventory != nullptr && inventory->IsEquipped(weapon.ID());
}

// Switches the whole object the button sits on, so its children go with it. An empty handle is
// ignored, which lets a layout leave the button out.
void SetActive(const engine::Handle<engine::Button>& button, bool active) {
    if (engine::Button* target = button.Get()) {
        target->GetSceneObject().SetActive(active);
    }
}

} // namespace

// ---- showing an entry -------------------------------------------------------------------------

void UIItemDescription::Show(StoreInfo& info) {
    // The panel does not own the entry. The pointer is set before Refresh runs, because Refresh
    // and SelectedWeapon read it and not the parameter.
    m_CurrentSelectedInfo = &info;
    if (engine::Image* icon = m_ItemIcon.Get()) {
        icon->SetSprite(UISprites::Get(info.Icon()));
    }
    if (engine::Text* name = m_ItemName.Get()) {
        name->SetText(info.Name());
    }
    Refresh();
}

void UIItemDescription::FillCard(StoreInfo& info) {
    UICardInfoBase* card = m_CardInfo.Get();
    if (card == nullptr) {
        return;
    }
    // A weapon's card shows what switching to it would change: the equipped weapon's values
    // projected to the selected one's.
    const InventoryManager* inventory = Managers::InventoryManager.Get();
    // For a turret the cast gives null, which keeps `equipped` null as well and leads to the plain
    // card below.
    auto* weapon = dynamic_cast<WeaponInfo*>(&info);
    WeaponInfo* equipped =
        weapon != nullptr && inventory != nullptr ? WeaponInfo::Find(inventory->CurrentWeaponId()) : nullptr;
    // Compares object pointers: with the held weapon itself selected there is no change to
    // project, so its own values are shown plainly.
    if (equipped != nullptr && equipped != weapon) {
        card->FillWithProjection(equipped->DisplayDatas(false), info.DisplayDatas(false));
    } else {
        card->Fill(info.DisplayDatas(false));
    }
}

// Redraws everything but the icon and the name, which Show sets. Calling it before an entry was
// shown does nothing, and repeated calls are expected, so each step below must replace what the
// last call left.
void UIItemDescription::Refresh() {
    if (m_CurrentSelectedInfo == nullptr) {
        return;
    }
    // Again after a purchase or an equip: the card compares with the weapon held now.
    FillCard(*m_CurrentSelectedInfo);
    if (auto* weapon = dynamic_cast<WeaponInfo*>(m_CurrentSelectedInfo)) {
        FillWeapon(*weapon);
    } else if (auto* turret = dynamic_cast<TurretInfo*>(m_CurrentSelectedInfo)) {
        FillTurret(*turret);
    }
}

// ---- weapons ----------------------------------------------------------------------------------

void UIItemDescription::FillWeapon(WeaponInfo& weapon) {
    const WeaponInfo::ItemDescriptionState state = weapon.DescribeItem();
    // An empty error text also hides the text element, so a weapon without an error clears the
    // message of the one shown before.
    SetErrorText(state.errorText);
    SetActive(m_EquipButton, state.showEquipButton);
    // All rows are hidden first and only the bound ones come back. A view that is not shown, has
    // another action or does not exist therefore leaves no row of the previous entry behind.
    HidePurchaseRows();
    PurchaseMethod* method = weapon.GetPurchaseMethod();
    if (state.showPurchaseRows && method != nullptr) {
        const std::vector<PurchaseMethod::OptionView> rows = method->ItemInfoRows();
        const engine::Handle<UIItemDescription> self(this);
        // The loop stops at the shorter list: with three views and two row widgets, only views 0
        // and 1 are bound. View and widget share the index, so a view that is not shown leaves its
        // row hidden and the next one does not move up.
        for (std::size_t i = 0; i < rows.size() && i < m_PurchaseMethodDescriptions.size(); ++i) {
            PurchaseMethodDescription* row = m_PurchaseMethodDescriptions[i].Get();
            const PurchaseMethod::OptionView& view = rows[i];
            if (row == nullptr || !view.shown) {
                continue;
            }
            // Made anew for each row, and handed to the purchase to run on completion; the click
            // itself does not run it.
            const std::function<void()> completed = OnPurchaseCompleted(weapon);
            if (view.action == PurchaseMethod::Action::COIN) {
                row->SetValues(
                    view.icon, view.text, view.interactable,
                    [entry = &weapon, completed] {
                        // The purchase method is fetched again at the click instead of being kept
                        // from the fill. If it is no longer a coin purchase by then, the click
                        // does nothing.
                        if (auto* coin = dynamic_cast<DefaultPurchaseMethod*>(entry->GetPurchaseMethod())) {
                            coin->RequestCoinPurchase(completed);
                        }
                    },
                    "DefaultPurchaseMethod.RequestCoinPurchase");
            } else if (view.action == PurchaseMethod::Action::AD) {
                row->SetValues(
                    view.icon, view.text, view.interactable,
                    [self, entry = &weapon, completed] {
                        // Two follow-ups are passed: `completed` for a finished purchase, and a
                        // lambda that refreshes the panel whatever its flag says, since a watched
                        // advert can change the row without buying the item.
                        WatchAdForPurchase(*entry, completed, [self](bool /*purchased*/) {
                            if (UIItemDescription* panel = self.Get()) {
                                panel->OnAdWatchedForItem();
                            }
                        });
                    },
                    "WatchAdForPurchase");
            } else {
                // No listener is known for other actions, so the row stays hidden instead of
                // showing a button that does nothing.
                continue;
            }
            row->Activate();
        }
    }
    FillAttachments(weapon);
    // This reads the selected entry and not `weapon`; the two are the same because Refresh passes
    // the selected one.
    RepaintEquipButton();
}

// Rebinds every attachment row from its view model. The slot number ties the row widget, the view
// model and the click together, so the order of m_Attachments must follow the weapon's slots.
void UIItemDescription::FillAttachments(WeaponInfo& weapon) {
    const engine::Handle<UIItemDescription> self(this);
    for (int slot = 0; slot < ATTACHMENT_SLOT_COUNT; ++slot) {
        const AttachmentRow& row = m_Attachments[static_cast<std::size_t>(slot)];
        engine::Button* button = row.attachmentButton.Get();
        // The button carries the row: without one the slot is skipped, icon and text included.
        if (button == nullptr) {
            continue;
        }
        const WeaponInfo::AttachmentRowState state = weapon.DescribeAttachmentRow(slot, weapon.BaseCost());
        button->GetSceneObject().SetActive(state.kind != WeaponInfo::AttachmentRowState::Kind::HIDDEN);
        if (state.kind == WeaponInfo::AttachmentRowState::Kind::HIDDEN) {
            continue;
        }
        if (engine::Image* icon = row.attachmentIcon.Get()) {
            icon->SetSprite(UISprites::Get(state.icon));
        }
        if (engine::Text* text = row.attachmentText.Get()) {
            switch (state.kind) {
            case WeaponInfo::AttachmentRowState::Kind::NOT_BOUGHT:
                text->SetText(std::to_string(state.cost));
                text->SetColor(UITheme::COIN);
                break;
            case WeaponInfo::AttachmentRowState::Kind::EQUIPPED:
                text->SetText(LocalizationManager::GetValueOrKey("armory.equipped"));
                text->SetColor(UITheme::SELECTED_BORDER);
                break;
            // Any other visible state, such as an attachment that is bought but not mounted, shows
            // its name.
            default:
                text->SetText(state.name);
                text->SetColor(UITheme::TEXT);
                break;
            }
        }
        // Refresh runs many times on the same buttons. Without this, three refreshes would leave
        // three listeners, and one click would toggle the attachment three times.
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener(
            [self, slot] {
                // Only the slot is captured, so the click acts on the weapon selected at that
                // moment.
                if (UIItemDescription* panel = self.Get()) {
                    panel->OnAttachmentClicked(slot);
                }
            },
            state.kind == WeaponInfo::AttachmentRowState::Kind::NOT_BOUGHT ? "UI_TRIGGER_POPUP CONFIRMATION"
                                                                           : "WeaponInfo.ToggleAttachment");
    }
}

// Handles a click on an attachment row: one not yet bought asks for confirmation first, any other
// state is toggled at once. The state is read again here, because it may have changed since the
// row was drawn.
void UIItemDescription::OnAttachmentClicked(int slot) {
    WeaponInfo* weapon = SelectedWeapon();
    if (weapon == nullptr) {
        return;
    }
    PlayUISound(SoundType::METALLIC);
    const WeaponInfo::AttachmentRowState state = weapon->DescribeAttachmentRow(slot, weapon->BaseCost());
    if (state.kind != WeaponInfo::AttachmentRowState::Kind::NOT_BOUGHT) {
        weapon->ToggleAttachment(slot);
        OnAttachmentEquipped();
        return;
    }
    PopupData popup;
    popup.text = weapon->AttachmentPurchasePrompt(slot, weapon->BaseCost());
    popup.type = PopupType::CONFIRMATION;
    // The weapon is captured with the slot, so confirming buys the attachment the prompt named
    // even if the panel has moved to another entry. The price is computed again on confirmation,
    // and the panel is updated only when the purchase succeeds.
    popup.callback = [self = engine::Handle<UIItemDescription>(this), weapon, slot] {
        if (weapon->ConfirmAttachmentPurchase(slot, weapon->BaseCost())) {
            if (UIItemDescription* panel = self.Get()) {
                panel->OnAttachmentEquipped();
            }
        }
    };
    EventManager::NotifyEvent<PopupData>(UIEvents::UI_TRIGGER_POPUP, std::move(popup));
}

// Sets label, colours and clickability together from the inventory, so they cannot disagree.
// Whether the button is visible is decided in FillWeapon.
void UIItemDescription::RepaintEquipButton() {
    const WeaponInfo* weapon = SelectedWeapon();
    if (weapon == nullptr) {
        return;
    }
    const bool equipped = IsEquipped(*weapon);
    if (UILocalizedText* text = m_EquipText.Get()) {
        text->SetKeyState(equipped ? EQUIPPED_STATE : EQUIP_STATE);
        if (engine::Text* label = text->GetText()) {
            label->SetColor(equipped ? UITheme::UNSELECTED_BORDER : UITheme::SELECTED_BORDER);
        }
    }
    if (engine::Button* button = m_EquipButton.Get()) {
        // The equipped weapon's button stays visible but cannot be pressed, so the same weapon is
        // not equipped twice.
        button->SetInteractable(!equipped);
    }
    if (engine::Image* background = m_EquipButtonBackground.Get()) {
        background->SetColor(equipped ? UITheme::PANEL_RAISED : UITheme::SECONDARY);
    }
}

void UIItemDescription::OnItemEquipped() {
    WeaponInfo* weapon = SelectedWeapon();
    InventoryManager* inventory = Managers::InventoryManager.Get();
    // Ownership is checked here too and does not rest on the button being hidden for a weapon that
    // is not owned.
    if (weapon == nullptr || inventory == nullptr || !weapon->IsOwned()) {
        return;
    }
    // The interface's equip sound: no sound of each class's own exists yet.
    PlayUISound(SoundType::DISTINCT);
    // The inventory must change before the event and the repaints, since the card and the equip
    // button both read the held weapon from it.
    inventory->Equip(weapon->ID());
    EventManager::NotifyEvent(UIEvents::UI_TRIGGER_PURCHASE_COMPLETE);
    RunRepaint();
    Refresh();
}

// ---- turrets ----------------------------------------------------------------------------------

void UIItemDescription::FillTurret(TurretInfo& turret) {
    // The same widgets serve weapons, so their error text, equip button and attachment rows must
    // be cleared before a turret is drawn.
    SetErrorText({});
    SetActive(m_EquipButton, false);
    HideAttachments();
    HidePurchaseRows();
    // A turret has one price and uses the first row only; the second stays hidden from the call
    // above.
    PurchaseMethodDescription* row = m_PurchaseMethodDescriptions[0].Get();
    // Turrets are bought for the stage being played: between stages they can only be looked at.
    if (row == nullptr || !StageIsPlayed()) {
        return;
    }
    const PriceIcons* icons = Managers::PriceIcons.Get();
    const Wallet* wallet = Managers::Wallet.Get();
    // Worked out when the row is drawn, so it follows the wallet only at the next Refresh. Without
    // a wallet the price still shows but the row cannot be pressed.
    const bool affordable = wallet != nullptr && wallet->HaveEnoughMoney(turret.Cost());
    row->SetValues(
        icons != nullptr ? icons->PaperMoneySprite() : std::string(), std::to_string(turret.Cost()),
        affordable,
        [entry = &turret, confirm = OnPurchaseCompleted(turret)] {
            // The click only asks for confirmation: the event carries the entry and the completion
            // for its receiver to run.
            EventManager::NotifyEvent<StoreInfo&, std::function<void()>>(
                UIEvents::UI_TRIGGER_PURCHASE_CONFIRMATION, *entry, confirm);
        },
        "UI_TRIGGER_PURCHASE_CONFIRMATION");
    row->Activate();
}

// ---- follow-ups -------------------------------------------------------------------------------

std::function<void()> UIItemDescription::OnPurchaseCompleted(StoreInfo& entry) {
    // The entry's own follow-up comes first and does not depend on the panel, so a purchase that
    // completes after the panel is gone is still announced.
    return [self = engine::Handle<UIItemDescription>(this), info = &entry] {
        info->OnItemPurchased();
        if (UIItemDescription* panel = self.Get()) {
            panel->OnItemPurchased();
        }
    };
}

void UIItemDescription::OnItemPurchased() {
    RunRepaint();
    Refresh();
}

// Runs no Repaint callbacks, unlike the other follow-ups: the entry may still be unbought, and a
// finished purchase reaches OnItemPurchased through its own completion.
void UIItemDescription::OnAdWatchedForItem() {
    Refresh();
}

void UIItemDescription::OnAttachmentEquipped() {
    RunRepaint();
    Refresh();
}

void UIItemDescription::RunRepaint() {
    // A repaint may show another entry; walk a copy in case one adds a callback.
    const std::vector<std::function<void()>> callbacks = Repaint;
    for (const auto& callback : callbacks) {
        // Calling an empty std::function throws, so empty entries are skipped.
        if (callback) {
            callback();
        }
    }
}

void UIItemDescription::HidePurchaseRows() {
    for (const auto& handle : m_PurchaseMethodDescriptions) {
        if (PurchaseMethodDescription* row = handle.Get()) {
            row->Deactivate();
        }
    }
}

void UIItemDescription::HideAttachments() {
    for (const AttachmentRow& row : m_Attachments) {
        // Hiding the button's object is enough; icon and text are set again when the next weapon
        // is drawn.
        SetActive(row.attachmentButton, false);
    }
}

void UIItemDescription::SetErrorText(const std::string& text) {
    if (engine::Text* error = m_ErrorText.Get()) {
        error->SetText(text);
        error->GetSceneObject().SetActive(!text.empty());
    }
}

// Null both when nothing is selected and when the entry is no weapon, so callers need a single
// check.
WeaponInfo* UIItemDescription::SelectedWeapon() const {
    return dynamic_cast<WeaponInfo*>(m_CurrentSelectedInfo);
}

} // namespace bulwark
