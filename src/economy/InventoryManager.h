#pragma once

#include "core/WeaponEnums.h"
#include "weapons/WeaponInventory.h"
#include "weapons/WeaponSaveData.h"
#include "core/EventSubscription.h"
#include "core/ManagerBase.h"
#include "economy/InventoryData.h"
#include "store/PriceIcons.h"

#include "engine/resources/JsonReader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark {

class Weapon;
class WeaponInfo;

/// The weapons the player owns: creates their runtime `Weapon`s, remembers the equipped one, equips
/// weapons on the player character, buys and switches attachments, and writes and reads the weapon
/// part of the save (one record per catalogue weapon). Also holds the designer tables the armory and
/// the guns read (attachment and weapon-class descriptions, class experience, sight pictures).
/// Publishes itself as the registry's `WeaponInventory` and `PriceIcons` when created.
class InventoryManager final : public ManagerBase, public WeaponInventory, public PriceIcons {
public:
    using InventoryData = bulwark::InventoryData;
    using AttachmentData = bulwark::AttachmentData;

    /// Description of one weapon class (store class group).
    struct WeaponClassData {
        std::int32_t accumulatedExperience = 0;
        std::int32_t classGroupLevel = 1;
        std::string weaponClassSprite; ///< picture resource name
        std::string weaponClassKey;    ///< localization key of the class name
        static WeaponClassData FromJson(engine::JsonReader& reader);
    };
    /// Declared for saving class progress; nothing writes or reads it.
    struct WeaponClassSaveData {
        WeaponClassGroup weaponClassGroup = WeaponClassGroup::HANDGUN;
        std::int32_t accumulatedExperience = 0;
        std::int32_t classGroupLevel = 1;
    };
    /// The designer tables, read from `TABLES_ASSET`.
    struct DesignerTables {
        std::string m_PurchasedItemBorderSprite, m_OrangeItemBorderSprite;
        std::string m_SelectedEquippedBorderSprite, m_UnselectedEquippedBorderSprite;
        std::string m_PaperMoneySprite, m_WatchAdSprite;
        std::vector<std::int32_t> m_RequiredXPForClassLevel; ///< entry k is level k + 1
        std::vector<WeaponClassData> m_WeaponClassDatas;     ///< one per class group, by value
        std::vector<AttachmentData> m_AttachmentDatas;       ///< one per attachment type, by value
        std::map<SightScopeType, std::string> m_SightScopeMap;
        std::map<TelescopicSightType, std::string> m_TelescopicSightMap;
        std::map<SightScopeType, float> m_SightScopeCrosshairAlphaMap;
        static DesignerTables FromJson(engine::JsonReader& reader);
    };

    /// Resource path of the designer tables.
    static constexpr std::string_view TABLES_ASSET = "Inventory/InventoryManager";

    InventoryManager();
    ~InventoryManager() override;

    // ---- queries --------------------------------------------------------------------------
    [[nodiscard]] bool HasWeapon(int id) const override;
    [[nodiscard]] bool IsEquipped(int id) const noexcept { return id == m_CurrentWeaponId; }
    /// Id of the equipped ordinary weapon, or -1.
    [[nodiscard]] int CurrentWeaponId() const noexcept { return m_CurrentWeaponId; }
    /// The owned weapon with `id`, or nullptr.
    [[nodiscard]] Weapon* GetWeaponWithID(int id) const;
    /// Number of owned weapons.
    [[nodiscard]] std::size_t OwnedWeaponCount() const noexcept { return m_PlayerOwnedWeapons.size(); }
    /// Copies of the table entries; an index outside the table gives an empty entry.
    [[nodiscard]] AttachmentData GetAttachmentData(WeaponAttachmentType type) const;
    [[nodiscard]] AttachmentData GetAttachmentData(int index) const override;
    [[nodiscard]] WeaponClassData GetWeaponClassData(WeaponClassGroup group) const;
    [[nodiscard]] WeaponClassData GetWeaponClassData(int id) const;
    /// Experience needed for `level` (counted from 1); 0 outside the table.
    [[nodiscard]] int XPRequiredForWeaponClassLevel(int level) const;
    [[nodiscard]] std::string GetSightScope(SightScopeType type) const;
    [[nodiscard]] std::string GetTelescopicSight(TelescopicSightType type) const;
    [[nodiscard]] float GetSightScopeCrosshairAlpha(SightScopeType type) const;
    [[nodiscard]] std::string PurchasedItemBorderSprite() const { return m_Tables.m_PurchasedItemBorderSprite; }
    [[nodiscard]] std::string OrangeItemBorderSprite() const { return m_Tables.m_OrangeItemBorderSprite; }
    [[nodiscard]] std::string SelectedEquippedBorderSprite() const { return m_Tables.m_SelectedEquippedBorderSprite; }
    [[nodiscard]] std::string UnselectedEquippedBorderSprite() const {
        return m_Tables.m_UnselectedEquippedBorderSprite;
    }
    [[nodiscard]] std::string PaperMoneySprite() const override { return m_Tables.m_PaperMoneySprite; }
    [[nodiscard]] std::string WatchAdSprite() const override { return m_Tables.m_WatchAdSprite; }
    [[nodiscard]] const DesignerTables& Tables() const noexcept { return m_Tables; }

    // ---- commands -------------------------------------------------------------------------
    /// Equips an owned weapon on the player character; bonus-stage weapons are not remembered.
    void Equip(int weaponID);
    /// Creates the runtime weapon of `info` unless owned, and saves the game.
    void AddAvailableWeapon(WeaponInfo& info);
    /// Marks the slot bought and mounts the attachment; the held gun follows for the equipped weapon.
    void BuyAttachmentForWeapon(WeaponInfo& info, WeaponAttachmentType attachmentType,
                                int weaponAttachmentID) override;
    /// Mounts (or with -1 takes off) an attachment; through the arms for the equipped weapon.
    void ChangeAttachmentOfWeapon(WeaponInfo& info, WeaponAttachmentType attachmentType,
                                  int weaponAttachmentID) override;
    /// The fresh-game inventory: the default weapons, every entry's purchase method reset, the
    /// first default weapon equipped.
    void InitDefault();

    engine::Routine Init() override;
    /// The save record: the equipped id and one weapon record per catalogue weapon.
    [[nodiscard]] std::any GetData() override;
    engine::Routine UpdateData(std::any data) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Weapon* GetWeaponWithIDOrCreate(int id);
    void Restore(const InventoryData& data);
    void OnGunPurchased(WeaponInfo& info, bool isGift);
    void OnBonusStageOver();

    DesignerTables m_Tables;
    std::map<int, std::unique_ptr<Weapon>> m_PlayerOwnedWeapons;
    std::vector<WeaponSaveData> m_WeaponSaveDatas;
    std::int32_t m_CurrentWeaponId = -1;
    EventSubscriptions<3> m_Subscriptions;
};

} // namespace bulwark
