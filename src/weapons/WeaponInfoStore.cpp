/*
 * Answers the store's and armory's questions about one catalogue entry and carries out its
 * purchases. Ownership, cost and ad counts combine the entry's own fields with its purchase
 * method, which InitPurchaseMethod or InitWithDefault must build before it can contribute. The
 * Describe methods only compute what a screen should show, while ConfirmAttachmentPurchase and
 * ToggleAttachment act through the inventory and then request a save. Inventory and wallet are
 * looked up in the registry at each use and may be absent, so each path has a fallback for null.
 */
#include "weapons/WeaponInfo.h"

#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "core/events/EconomyEvents.h"
#include "core/events/SaveEvents.h"
#include "core/events/UIEvents.h"
#include "store/PurchaseMethod.h"
#include "store/Wallet.h"
#include "weapons/WeaponInventory.h"

#include "engine/platform/Log.h"

// The store side of a catalogue entry: its StoreInfo answers, ownership and purchase, and the
// armory's view models. The player's weapons and money are asked through the interfaces that the
// inventory and the economy publish in the registry.

namespace bulwark {

namespace {

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// expanded again. The pattern must not be empty, because an empty one matches everywhere and the
// loop would not end.
void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

WeaponInventory* Inventory() { return Managers::WeaponInventory.Get(); }

} // namespace

// ---- StoreInfo --------------------------------------------------------------------------------

const std::vector<StoreInfo::DisplayData>& WeaponInfo::DisplayDatas(bool /*local*/) {
    // Both forms share one cache: weapons are normalised over the whole catalogue only.
    if (displayDatas.empty()) {
        // Runs only while the cache is empty, so the values are fixed at the first call; later
        // changes to damage, firing rate or magazine size do not show until displayDatas is
        // cleared.
        const MaxValues max = MaxOfAll();
        const float damage = TotalDamage();
        int damageValue = 0;
        if (max.maxDamage > 0) {
            // The curve lifts low values; the top weapon fills the bar.
            const float maxDamage = static_cast<float>(max.maxDamage);
            // The gap is the share of the maximum that is missing, and squaring it shrinks it.
            // With a maximum of 100, a damage of 50 gives a gap of 0.5 and shows as 75, while 100
            // gives a gap of 0 and shows as 100.
            const float gap = 1.0f - damage / maxDamage;
            damageValue = static_cast<int>((1.0f - gap * gap) * maxDamage);
        }
        displayDatas.push_back({"Damage", damageValue, max.maxDamage});
        // The rate is seconds between shots, so it is inverted to make faster guns score higher:
        // 0.25 s gives 4 shots a second and a value of 20. It must be above zero.
        displayDatas.push_back({"Speed", static_cast<int>(1.0f / weaponFiringRate * 5.0f), max.maxSpeed});
        displayDatas.push_back({"Reward", bulletCount, max.maxMagazine});
    }
    return displayDatas;
}

// Until a purchase method exists, the catalogue price stands in.
int WeaponInfo::Cost() const { return purchaseMethod != nullptr ? purchaseMethod->Cost() : price; }

void WeaponInfo::Init() {
    if (!weaponFeature) {
        return;
    }
    // Replacing the subscription keeps a second preparation from listening twice.
    m_CanvasSubscription.held =
        EventManager::Subscribe(UIEvents::UI_CANVAS_TRANSITION, this, &WeaponInfo::OnCanvasTransition);
}

// The canvas name is ignored: any transition is just a moment to poll the unlock state. The
// feature query comes last in the condition, so it is skipped once either flag is set.
void WeaponInfo::OnCanvasTransition(const std::string& /*canvas*/) {
    // The mark is set once: after the player has seen it, wasUnlocked keeps it from coming back.
    if (!wasUnlocked && !hasUnlockedIndicator && IsWeaponFeatureUnlocked()) {
        wasUnlocked = true;
        hasUnlockedIndicator = true;
    }
}

void WeaponInfo::OnItemPurchased() {
    EventManager::NotifyWeaponPurchaseCompleteEvent(*this, false);
    EventManager::NotifyEvent(UIEvents::UI_TRIGGER_PURCHASE_COMPLETE);
}

// ---- ownership and purchase -------------------------------------------------------------------

bool WeaponInfo::IsOwned() const {
    // A default weapon counts as owned even when no inventory is registered.
    const WeaponInventory* inventory = Inventory();
    return (inventory != nullptr && inventory->HasWeapon(id)) || isDefault ||
           (purchaseMethod != nullptr && purchaseMethod->IsOwned());
}

int WeaponInfo::NumberOfAdsWatched() const {
    return purchaseMethod != nullptr ? purchaseMethod->NumberOfAdsWatched() : 0;
}

void WeaponInfo::InitPurchaseMethod(const WeaponSaveData& saveData) {
    // The old method object is dropped together with its progress, so what is to survive must come
    // from the save record. If the factory returns null, Cost falls back to the price and
    // ownership rests on the inventory and isDefault.
    purchaseMethod = PurchaseMethod::MakePurchaseMethod(purchaseMethodType);
    if (purchaseMethod != nullptr) {
        purchaseMethod->Init({saveData.id, saveData.isOwned, saveData.numberOfAdsWatched}, *this);
    }
}

void WeaponInfo::InitWithDefault() {
    purchaseMethod = PurchaseMethod::MakePurchaseMethod(purchaseMethodType);
    if (purchaseMethod != nullptr) {
        purchaseMethod->InitDefault(*this);
    }
}

// ---- store-screen logic -----------------------------------------------------------------------

WeaponInfo::ItemDescriptionState WeaponInfo::DescribeItem() const {
    ItemDescriptionState state;
    // Asks the inventory alone rather than IsOwned, since equipping needs the gun to be held
    // there.
    const WeaponInventory* inventory = Inventory();
    if (inventory != nullptr && inventory->HasWeapon(id)) {
        state.showEquipButton = true; // owned: equip only, whatever the features say
        return state;
    }
    if (!IsClassFeatureUnlocked()) {
        // Dereferencing the optional relies on IsClassFeatureUnlocked returning true when there is
        // no class feature. The class is tested before the weapon, so its message wins when both
        // are locked.
        state.errorText = LockedFeatureText(*weaponClassFeature);
        return state;
    }
    if (!IsWeaponFeatureUnlocked()) {
        state.errorText = LockedFeatureText(*weaponFeature);
        return state;
    }
    state.showPurchaseRows = true;
    return state;
}

// Applies the same tests as DescribeItem; keep the two in step, or the panel and the purchase
// window will disagree about an entry.
WeaponInfo::PurchaseWindowAction WeaponInfo::DescribePurchaseWindow() const {
    const WeaponInventory* inventory = Inventory();
    if (inventory != nullptr && inventory->HasWeapon(id)) {
        return PurchaseWindowAction::EQUIP;
    }
    if (IsClassFeatureUnlocked() && IsWeaponFeatureUnlocked()) {
        return PurchaseWindowAction::PURCHASE;
    }
    return PurchaseWindowAction::UNTOUCHED;
}

int WeaponInfo::AttachmentCost(int slot, int selectedBaseCost) const {
    const WeaponInventory* inventory = Inventory();
    if (inventory == nullptr) {
        return 0;
    }
    // The cast drops the fraction: a multiplier of 1.5 on a base cost of 333 gives 499.
    return static_cast<int>(inventory->GetAttachmentData(slot).priceMultiplier * static_cast<float>(selectedBaseCost));
}

WeaponInfo::AttachmentRowState WeaponInfo::DescribeAttachmentRow(int slot, int selectedBaseCost) const {
    AttachmentRowState row;
    // The default row is HIDDEN, so an unowned weapon or a slot out of range shows nothing.
    if (!IsOwned() || slot < 0 || slot >= static_cast<int>(supportedAttachmentIDs.size())) {
        return row;
    }
    const auto t = static_cast<std::size_t>(slot);
    if (supportedAttachmentIDs[t] == NO_ID) {
        engine::Log::Info("Not supported and not equipped! {}", slot);
        return row;
    }
    const WeaponInventory* inventory = Inventory();
    const AttachmentData data = inventory != nullptr ? inventory->GetAttachmentData(slot) : AttachmentData{};
    row.cost = AttachmentCost(slot, selectedBaseCost);
    row.icon = data.attachmentIcon;
    row.name = data.attachmentName;
    engine::Log::Info("Support ID {}", slot);
    // Only supportedAttachmentIDs was bounds-checked, so the purchased and mounted lists must be
    // at least as long. Purchase is tested first, so an unbought slot reads NOT_BOUGHT even if
    // something is mounted in it.
    if (!isPurchasedAttachmentIDs[t]) {
        engine::Log::Info("Not Bought and not equipped! {} {}", slot, data.attachmentName);
        row.kind = AttachmentRowState::Kind::NOT_BOUGHT;
    } else if (defaultPluggablePartIds[t] == NO_ID) {
        engine::Log::Info("Bought but not equipped! {} {}", slot, data.attachmentName);
        row.kind = AttachmentRowState::Kind::BOUGHT;
    } else {
        engine::Log::Info("Bought and equipped! {} {}", slot, data.attachmentName);
        row.kind = AttachmentRowState::Kind::EQUIPPED;
    }
    return row;
}

std::string WeaponInfo::AttachmentPurchasePrompt(int slot, int selectedBaseCost) const {
    const WeaponInventory* inventory = Inventory();
    const std::string name = inventory != nullptr ? inventory->GetAttachmentData(slot).attachmentName : std::string();
    const std::string cost = std::to_string(AttachmentCost(slot, selectedBaseCost));
    // The table may write the placeholders by name or by number.
    const std::string values[] = {name, cost};
    // The values go in as name, then cost, and that order decides what each numbered placeholder
    // receives. The named forms are replaced afterwards, and a text without them passes through
    // unchanged.
    std::string text = LocalizationManager::GetWithValue("prompt.purchase", values);
    ReplaceAll(text, "{NAME}", name);
    ReplaceAll(text, "{VALUE}", cost);
    return text;
}

bool WeaponInfo::ConfirmAttachmentPurchase(int slot, int selectedBaseCost) {
    WeaponInventory* inventory = Inventory();
    if (inventory == nullptr || slot < 0 || slot >= static_cast<int>(supportedAttachmentIDs.size()) ||
        supportedAttachmentIDs[static_cast<std::size_t>(slot)] == NO_ID) {
        return false;
    }
    // Computed afresh from the slot and base cost, so the caller must pass the same
    // selectedBaseCost as for the prompt to charge the amount shown.
    const int cost = AttachmentCost(slot, selectedBaseCost);
    const Wallet* wallet = Managers::Wallet.Get();
    // A missing wallet is treated like too little money: the player is notified and nothing is
    // bought.
    if (wallet == nullptr || !wallet->HaveEnoughMoney(cost)) {
        EventManager::NotifyEvent<std::string, bool>(UIEvents::UI_SPAWN_NOTIFICATION_TEXT,
                                                     LocalizationManager::GetValue("short_dialogue.noMoney"), false);
        return false;
    }
    engine::Log::Info("Attachment buy {}, {}", supportedAttachmentIDs.size(), slot);
    // Payment is a reward with a negative amount, so a cost of 499 is sent as -499.
    EventManager::NotifyEvent<int>(EconomyEvents::CLAIM_REWARD, -cost);
    // The slot index is cast straight to the attachment type, so the per-slot lists must follow
    // the order of that enum.
    inventory->BuyAttachmentForWeapon(*this, static_cast<WeaponAttachmentType>(slot),
                                      supportedAttachmentIDs[static_cast<std::size_t>(slot)]);
    // The held gun's change saves by its own event; one bought for a stored weapon raises none.
    EventManager::NotifyEvent(SaveEvents::SAVE_GAME_STATE);
    return true;
}

void WeaponInfo::ToggleAttachment(int slot) {
    WeaponInventory* inventory = Inventory();
    if (inventory == nullptr || slot < 0 || slot >= static_cast<int>(supportedAttachmentIDs.size())) {
        return;
    }
    const auto t = static_cast<std::size_t>(slot);
    if (supportedAttachmentIDs[t] == NO_ID || !isPurchasedAttachmentIDs[t]) {
        return;
    }
    // With supported id 7, an empty slot yields 7 and mounts it; a slot holding any id yields
    // NO_ID and is emptied.
    const int newID = defaultPluggablePartIds[t] == NO_ID ? supportedAttachmentIDs[t] : NO_ID;
    inventory->ChangeAttachmentOfWeapon(*this, static_cast<WeaponAttachmentType>(slot), newID);
    // As with a purchase: a stored weapon's change raises no gun event that would save it.
    EventManager::NotifyEvent(SaveEvents::SAVE_GAME_STATE);
}

} // namespace bulwark
