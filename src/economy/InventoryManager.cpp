/*
 * Keeps the weapons the player owns, remembers which ordinary weapon is in hand, and serves the
 * designer tables for attachments, weapon classes and sights. OnCreate loads the tables, Init
 * empties the owned weapons, and UpdateData then fills them from a save record or from the
 * catalogue defaults, so a load must come after Init. Ownership lives in m_PlayerOwnedWeapons,
 * which owns the Weapon objects, while the progress of weapons not owned stays in their
 * WeaponInfo. Purchases arrive as events, add the weapon and equip it; GetData gathers both kinds
 * of state into one record.
 */
#include "economy/InventoryManager.h"

#include "weapons/Arms.h"
#include "player/Character.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponAttachment.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponInfo.h"
#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/GunEvents.h"
#include "core/events/SaveEvents.h"
#include "core/events/StageEvents.h"

#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <set>

namespace bulwark {

namespace {

// The equipped weapon's attachments change through the arms, which move the held gun and the weapon
// together. Returns false when there are no arms to do it.
bool ChangeThroughArms(WeaponAttachmentType type, int id) {
    // The main character may be absent, or have no arms; in both cases the caller has to change
    // the weapon itself.
    if (Character* main = Character::Main()) {
        if (Arms* arms = main->GetSceneObject().GetComponentInChildren<Arms>(true)) {
            arms->ChangeAttachment(type, id);
            return true;
        }
    }
    return false;
}

// Turns a JSON object keyed by enumerator names into a map keyed by the enum values. A missing key
// gives an empty map, so the getters then fall back to their defaults, while a misspelt name is
// reported through the reader instead of being dropped silently.
template <typename E, typename V>
std::map<E, V> ByEnumName(const engine::JsonReader& reader, std::string_view key) {
    std::map<E, V> result;
    const auto named = reader.Optional<std::map<std::string, V>>(key, {});
    for (const auto& [name, value] : named) {
        bool found = false;
        for (const auto& entry : engine::EnumNames<E>::Entries) {
            if (entry.Name == name) {
                result[entry.Value] = value;
                found = true;
            }
        }
        if (!found) {
            reader.Fail(key, "unknown name \"" + name + "\"");
        }
    }
    return result;
}

const char* YesNo(bool value) { return value ? "True" : "False"; }

// Part lists can be shorter than the slot asked for; the log then shows NO_ID instead of reading
// past the end.
int PartAt(const std::vector<int>& parts, std::size_t index) { return index < parts.size() ? parts[index] : NO_ID; }

} // namespace

// ---- designer tables --------------------------------------------------------------------------

InventoryManager::WeaponClassData InventoryManager::WeaponClassData::FromJson(engine::JsonReader& reader) {
    WeaponClassData data;
    data.accumulatedExperience = reader.Optional<std::int32_t>("accumulatedExperience", 0);
    data.classGroupLevel = reader.Optional<std::int32_t>("classGroupLevel", 1);
    data.weaponClassSprite = reader.Optional<std::string>("weaponClassSprite", "");
    // The only field a class entry must supply; the others fall back to 0 experience, level 1 and
    // no sprite.
    data.weaponClassKey = reader.Required<std::string>("weaponClassKey");
    return data;
}

InventoryManager::DesignerTables InventoryManager::DesignerTables::FromJson(engine::JsonReader& reader) {
    DesignerTables tables;
    tables.m_PurchasedItemBorderSprite = reader.Optional<std::string>("m_PurchasedItemBorderSprite", "");
    tables.m_OrangeItemBorderSprite = reader.Optional<std::string>("m_OrangeItemBorderSprite", "");
    tables.m_SelectedEquippedBorderSprite = reader.Optional<std::string>("m_SelectedEquippedBorderSprite", "");
    tables.m_UnselectedEquippedBorderSprite = reader.Optional<std::string>("m_UnselectedEquippedBorderSprite", "");
    tables.m_PaperMoneySprite = reader.Optional<std::string>("m_PaperMoneySprite", "");
    tables.m_WatchAdSprite = reader.Optional<std::string>("m_WatchAdSprite", "");
    tables.m_RequiredXPForClassLevel = reader.Required<std::vector<std::int32_t>>("m_RequiredXPForClassLevel");
    tables.m_WeaponClassDatas = reader.Required<std::vector<WeaponClassData>>("m_WeaponClassDatas");
    // GetWeaponClassData uses the class group's number as an index, so the list must hold exactly
    // one entry per group.
    if (tables.m_WeaponClassDatas.size() != static_cast<std::size_t>(WEAPON_CLASS_GROUP_COUNT)) {
        reader.Fail("m_WeaponClassDatas", "needs one entry per class group (6)");
    }
    tables.m_AttachmentDatas = reader.Required<std::vector<AttachmentData>>("m_AttachmentDatas");
    if (tables.m_AttachmentDatas.size() != static_cast<std::size_t>(ATTACHMENT_SLOT_COUNT)) {
        reader.Fail("m_AttachmentDatas", "needs one entry per attachment type (4)");
    }
    for (std::size_t i = 0; i < tables.m_AttachmentDatas.size(); ++i) {
        // GetAttachmentData looks entries up by position, not by their type field. The entry at
        // index 2 must therefore have the type with value 2; swapping two entries in the asset
        // would otherwise return the wrong slot's data.
        if (static_cast<std::size_t>(tables.m_AttachmentDatas[i].attachmentType) != i) {
            reader.Fail("m_AttachmentDatas", "entries must follow the attachment type order");
        }
    }
    tables.m_SightScopeMap = ByEnumName<SightScopeType, std::string>(reader, "m_SightScopeMap");
    tables.m_TelescopicSightMap = ByEnumName<TelescopicSightType, std::string>(reader, "m_TelescopicSightMap");
    tables.m_SightScopeCrosshairAlphaMap = ByEnumName<SightScopeType, float>(reader, "m_SightScopeCrosshairAlphaMap");
    return tables;
}

// ---- life -------------------------------------------------------------------------------------

InventoryManager::InventoryManager() = default;
// Destroys the owned weapons through unique_ptr, which needs the full Weapon type; Weapon.h is
// included here for that.
InventoryManager::~InventoryManager() = default;

// One object is published under two registry entries. The tables are loaded here, before Init, and
// the queries read them from memory afterwards.
void InventoryManager::OnCreate() {
    Managers::WeaponInventory = this;
    Managers::PriceIcons = this;
    m_Tables = engine::Resources::Load<DesignerTables>(TABLES_ASSET).Value;
}

void InventoryManager::OnDestroy() { m_Subscriptions.Reset(); }

engine::Routine InventoryManager::Init() {
    engine::Log::Info("Inventory manager init started");
    m_Status = ManagerStatus::LOADING;
    m_WeaponSaveDatas.clear();
    m_WeaponSaveDatas.reserve(WeaponInfo::dict().size());
    m_PlayerOwnedWeapons.clear();
    m_CurrentWeaponId = NO_ID; // the equipped weapon went with the table; the load equips again
    // Init may run again on the same object. The guard keeps the existing subscriptions, so a
    // purchase or the end of a bonus stage is not handled twice.
    if (!m_Subscriptions) {
        m_Subscriptions = {
            EventManager::Subscribe(GunEvents::GUN_PURCHASED, this, &InventoryManager::OnGunPurchased),
            EventManager::Subscribe(StageEvents::BONUS_STAGE_ENDED, this, &InventoryManager::OnBonusStageOver),
            EventManager::Subscribe(StageEvents::BONUS_STAGE_ABORTED, this, &InventoryManager::OnBonusStageOver),
        };
    }
    co_await engine::NextFrame();
    // Attachments are set up one frame later, and STARTED is reported only after all of them are
    // done.
    for (const auto& [id, attachment] : WeaponAttachment::dict()) {
        attachment->Init();
    }
    m_Status = ManagerStatus::STARTED;
    engine::Log::Info("Inventory manager init ended");
}

// ---- queries ----------------------------------------------------------------------------------

bool InventoryManager::HasWeapon(int id) const { return m_PlayerOwnedWeapons.contains(id); }

// The pointer is borrowed from the owned table. It dangles once Init or InitDefault clears that
// table, so callers should not keep it across a load.
Weapon* InventoryManager::GetWeaponWithID(int id) const {
    const auto found = m_PlayerOwnedWeapons.find(id);
    return found != m_PlayerOwnedWeapons.end() ? found->second.get() : nullptr;
}

// Not a plain lookup: a weapon created here goes into the owned table, so from then on HasWeapon
// is true for it. Returns null, and owns nothing new, when the catalogue lacks the id or the
// factory has no class for the weapon type.
Weapon* InventoryManager::GetWeaponWithIDOrCreate(int id) {
    if (Weapon* owned = GetWeaponWithID(id)) {
        return owned;
    }
    WeaponInfo* info = WeaponInfo::Find(id);
    if (info == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Weapon> weapon = WeaponFactory::CreateWeapon(*info);
    // Checked before the insertion, so the table never holds a null weapon and loops over it can
    // dereference each entry.
    if (weapon == nullptr) {
        engine::Log::Error("Weapon {} ({}) has no runtime class for its weapon type", id, info->weaponName);
        return nullptr;
    }
    return m_PlayerOwnedWeapons.emplace(id, std::move(weapon)).first->second.get();
}

InventoryManager::AttachmentData InventoryManager::GetAttachmentData(WeaponAttachmentType type) const {
    return GetAttachmentData(static_cast<int>(type));
}

InventoryManager::AttachmentData InventoryManager::GetAttachmentData(int index) const {
    // An index outside the table gives a default-constructed entry rather than an error. The sign
    // is tested first because a negative int would become a huge number once cast to an unsigned
    // type.
    if (index < 0 || static_cast<std::size_t>(index) >= m_Tables.m_AttachmentDatas.size()) {
        return {};
    }
    return m_Tables.m_AttachmentDatas[static_cast<std::size_t>(index)];
}

InventoryManager::WeaponClassData InventoryManager::GetWeaponClassData(WeaponClassGroup group) const {
    return GetWeaponClassData(static_cast<int>(group));
}

InventoryManager::WeaponClassData InventoryManager::GetWeaponClassData(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= m_Tables.m_WeaponClassDatas.size()) {
        return {};
    }
    return m_Tables.m_WeaponClassDatas[static_cast<std::size_t>(id)];
}

// Levels count from 1 and the table from 0. With three entries, level 1 reads index 0 and level 3
// reads index 2, while level 0 and level 4 both return 0, so 0 can also mean that there is no such
// level.
int InventoryManager::XPRequiredForWeaponClassLevel(int level) const {
    if (level < 1 || static_cast<std::size_t>(level) > m_Tables.m_RequiredXPForClassLevel.size()) {
        return 0;
    }
    return m_Tables.m_RequiredXPForClassLevel[static_cast<std::size_t>(level - 1)];
}

// An empty string means that the tables name nothing for this type.
std::string InventoryManager::GetSightScope(SightScopeType type) const {
    const auto found = m_Tables.m_SightScopeMap.find(type);
    return found != m_Tables.m_SightScopeMap.end() ? found->second : std::string();
}

std::string InventoryManager::GetTelescopicSight(TelescopicSightType type) const {
    const auto found = m_Tables.m_TelescopicSightMap.find(type);
    return found != m_Tables.m_TelescopicSightMap.end() ? found->second : std::string();
}

float InventoryManager::GetSightScopeCrosshairAlpha(SightScopeType type) const {
    const auto found = m_Tables.m_SightScopeCrosshairAlphaMap.find(type);
    // A scope without an entry keeps its crosshair fully opaque.
    return found != m_Tables.m_SightScopeCrosshairAlphaMap.end() ? found->second : 1.0f;
}

// ---- commands ---------------------------------------------------------------------------------

void InventoryManager::Equip(int weaponID) {
    Weapon* weapon = GetWeaponWithID(weaponID);
    // A weapon the player does not own is ignored, and the one in hand stays. Restore relies on
    // this when the saved id cannot be used.
    if (weapon == nullptr) {
        return;
    }
    // A bonus-stage weapon is not remembered, so the end of the bonus stage returns to the ordinary one.
    if (weapon->WeaponClassGroup() != WeaponClassGroup::COUNT) {
        m_CurrentWeaponId = weaponID;
    }
    // Without a main character only the id is remembered; no weapon is put in hand.
    if (Character* main = Character::Main()) {
        main->Equip(*weapon);
    }
}

void InventoryManager::AddAvailableWeapon(WeaponInfo& info) {
    // A weapon already owned ends the call here, so a repeated purchase event neither replaces the
    // Weapon object nor asks for another save.
    if (HasWeapon(info.ID())) {
        return;
    }
    if (GetWeaponWithIDOrCreate(info.ID()) == nullptr) {
        return;
    }
    // Raised after the weapon is in the table, so a save made in response already contains it.
    EventManager::NotifyEvent(SaveEvents::SAVE_GAME_STATE);
}

void InventoryManager::BuyAttachmentForWeapon(WeaponInfo& info, WeaponAttachmentType attachmentType,
                                              int weaponAttachmentID) {
    Weapon* weapon = GetWeaponWithID(info.ID());
    if (weapon == nullptr) {
        return;
    }
    // The purchase is recorded on any owned weapon, but the part is fitted at once only when that
    // weapon is the one in hand.
    weapon->OnAttachmentBought(attachmentType, weaponAttachmentID);
    if (info.ID() == m_CurrentWeaponId) {
        ChangeAttachmentOfWeapon(info, attachmentType, weaponAttachmentID);
    }
}

void InventoryManager::ChangeAttachmentOfWeapon(WeaponInfo& info, WeaponAttachmentType attachmentType,
                                                int weaponAttachmentID) {
    Weapon* weapon = GetWeaponWithID(info.ID());
    if (weapon == nullptr) {
        return;
    }
    // The order of the two tests matters: the arms act on the held weapon, so they must not be
    // called for another one. When they do the change, the return keeps the weapon from being
    // changed a second time; when there are no arms, the weapon is changed directly below.
    if (info.ID() == m_CurrentWeaponId && ChangeThroughArms(attachmentType, weaponAttachmentID)) {
        return;
    }
    weapon->OnAttachmentChange(attachmentType, weaponAttachmentID);
}

// Resets every catalogue entry and leaves the player owning just the default weapons. Used for a
// fresh game and as the base on which Restore applies a save.
void InventoryManager::InitDefault() {
    m_PlayerOwnedWeapons.clear();
    int firstOwned = NO_ID;
    for (const auto& [id, info] : WeaponInfo::dict()) {
        // The creating call stands before the test of firstOwned on purpose of its side effect:
        // each default weapon has to be created, even after the first is found. With defaults 3
        // and 7, met in that order, both become owned and 3 is equipped.
        if (info->isDefault && GetWeaponWithIDOrCreate(id) != nullptr && firstOwned == NO_ID) {
            firstOwned = id;
        }
        info->InitWithDefault();
    }
    if (firstOwned == NO_ID) {
        engine::Log::Error("The weapon catalogue has no default weapon; the player holds none");
        return;
    }
    Equip(firstOwned);
}

// ---- save and load ----------------------------------------------------------------------------

std::any InventoryManager::GetData() {
    // Rebuilt from nothing on each call, so records from an earlier save cannot pile up.
    m_WeaponSaveDatas.clear();
    const auto& catalogue = WeaponInfo::dict();
    // Starts with every catalogue id and loses those written as owned; the rest are written
    // afterwards in ascending order. With weapons 1, 2 and 3 in the catalogue and only 2 owned,
    // the records come out as 2, 1, 3.
    std::set<int> notWritten;
    for (const auto& [id, info] : catalogue) {
        notWritten.insert(id);
    }
    for (const auto& [id, weapon] : m_PlayerOwnedWeapons) {
        notWritten.erase(id);
        m_WeaponSaveDatas.push_back(weapon->SaveData());
    }
    // Catalogue weapons not owned keep their advert progress, unlock flags and default attachments.
    for (const int id : notWritten) {
        const WeaponInfo& info = *catalogue.at(id);
        WeaponSaveData record;
        record.id = info.ID();
        record.remainingBulletCount = Weapon::UNOWNED_SAVED_BULLET_COUNT;
        record.pluggablePartIds = info.defaultPluggablePartIds;
        record.purchasedPluggableParts = info.isPurchasedAttachmentIDs;
        record.isOwned = info.IsOwned();
        record.numberOfAdsWatched = info.NumberOfAdsWatched();
        record.hasUnlockedIndicator = info.hasUnlockedIndicator;
        record.wasUnlocked = info.wasUnlocked;
        m_WeaponSaveDatas.push_back(std::move(record));
    }
    for (const WeaponSaveData& record : m_WeaponSaveDatas) {
        engine::Log::Info("Weapon Save Data -> ID: {}, adWatched: {}, remainingBullet: {}, isOwned: {}, pluggables: {}, {}",
                          record.id, record.numberOfAdsWatched, record.remainingBulletCount, YesNo(record.isOwned),
                          PartAt(record.pluggablePartIds, 0), PartAt(record.pluggablePartIds, 3));
    }
    engine::Log::Info("Owned wepaon count {}", m_PlayerOwnedWeapons.size());
    // The record gets its own copy of the list, so a later call that clears the member does not
    // affect it.
    return InventoryData{m_CurrentWeaponId, m_WeaponSaveDatas};
}

engine::Routine InventoryManager::UpdateData(std::any data) {
    // Matches only a box holding InventoryData. An empty box is a normal fresh start, while any
    // other type is logged first; both end in the defaults.
    if (const InventoryData* record = std::any_cast<InventoryData>(&data)) {
        Restore(*record);
    } else {
        if (data.has_value()) {
            engine::Log::Error("Inventory record has the wrong type ({}); starting from the defaults",
                               data.type().name());
        }
        InitDefault();
    }
    co_return;
}

void InventoryManager::Restore(const InventoryData& data) {
    // Runs first so that each weapon has a defined state before the records are applied. Records
    // only add to or refine that state; none of them removes a weapon from the owned table.
    InitDefault();
    const auto& catalogue = WeaponInfo::dict();
    std::set<int> notSeen;
    for (const auto& [id, info] : catalogue) {
        notSeen.insert(id);
    }
    for (const WeaponSaveData& record : data.weaponSaveDatas) {
        engine::Log::Info("Weapon Load Data -> ID: {}, adWatched: {}, remainingBullet: {}, isOwned: {}", record.id,
                          record.numberOfAdsWatched, record.remainingBulletCount, YesNo(record.isOwned));
        // A record for a weapon the catalogue does not hold (a damaged or foreign save) is skipped
        // rather than trusted: it would index past the catalogue.
        WeaponInfo* info = WeaponInfo::Find(record.id);
        if (info == nullptr) {
            engine::Log::Warning("Saved weapon {} is not in the catalogue; its record is ignored", record.id);
            continue;
        }
        notSeen.erase(record.id);
        // Owned weapons take their state into a Weapon object, created now unless it is a default
        // that already exists. The state of the others goes into the catalogue entry, from where
        // GetData writes it back.
        if (record.isOwned) {
            if (Weapon* weapon = GetWeaponWithIDOrCreate(record.id)) {
                weapon->Restore(record);
            }
        } else {
            info->hasUnlockedIndicator = record.hasUnlockedIndicator;
            info->wasUnlocked = record.wasUnlocked;
            info->InitPurchaseMethod(record);
        }
    }
    // Covers catalogue weapons that the save has no record of, such as ones added to the catalogue
    // after it was made.
    for (const int id : notSeen) {
        catalogue.at(id)->InitWithDefault();
    }
    // Comes last because Equip accepts only owned weapons. If the saved id is not among them, the
    // default weapon equipped by InitDefault stays in hand.
    Equip(data.equippedWeaponId);
}

// ---- events -----------------------------------------------------------------------------------

void InventoryManager::OnGunPurchased(WeaponInfo& info, bool /*isGift*/) {
    // Must come before Equip, which ignores a weapon that is not yet owned.
    AddAvailableWeapon(info);
    Equip(info.ID());
}

// With weapon 4 in hand, equipping a bonus weapon 20 of class group COUNT leaves the remembered id
// at 4, so this puts weapon 4 back. The same handler serves a bonus stage that ended and one that
// was aborted.
void InventoryManager::OnBonusStageOver() { Equip(m_CurrentWeaponId); }

} // namespace bulwark
