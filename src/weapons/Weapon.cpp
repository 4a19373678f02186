#include "weapons/Weapon.h"

#include "weapons/WeaponInfo.h"
#include "core/EventManager.h"
#include "core/EventTracer.h"
#include "core/events/InputEvents.h"
#include "store/PurchaseMethod.h"

#include "engine/time/Time.h"

#include <algorithm>

namespace bulwark {

Weapon::Weapon(WeaponInfo& info) : data(&info) {
    // Once owned, the weapon no longer shows the store's newly-unlocked mark.
    data->hasUnlockedIndicator = false;
    m_RemainingBulletCount = data->bulletCount;
}

bool Weapon::CanFire() const { return !m_Reloading && engine::Time::GameTime() > m_NextFireTime; }

bool Weapon::CanSwitchAim() const { return !m_Reloading && !data->isAimDisabled; }

void Weapon::PreFire() { m_Firing = true; }

void Weapon::FireWeapon() {
    m_NextFireTime = engine::Time::GameTime() + static_cast<double>(data->weaponFiringRate);
    m_RemainingBulletCount -= 1;
    m_ConsecutiveBulletCount += 1;
}

void Weapon::PostFire() { m_Firing = false; }

void Weapon::EndFire() { m_ConsecutiveBulletCount = 0; }

void Weapon::PreReload() {
    m_LastAimingStatus = m_Aiming;
    m_ConsecutiveBulletCount = 0;
    m_NextFireTime = engine::Time::GameTime() + RELOAD_FIRE_BLOCK_SECONDS;
    // The character leaves aim on this command; it must come before Reloading, which forbids switching.
    if (m_Aiming) {
        EventManager::NotifyEvent(InputEvents::AIM_COMMAND);
    }
    m_Reloading = true;
}

void Weapon::ReloadWeapon() {
    m_ConsecutiveBulletCount = 0;
    m_RemainingBulletCount = data->bulletCount;
}

void Weapon::PostReload() {
    m_Reloading = false;
    if (m_LastAimingStatus) {
        EventManager::NotifyEvent(InputEvents::AIM_COMMAND);
    }
    m_Firing = false;
    m_Reloading = false;
    m_NextFireTime = engine::Time::GameTime();
}

void Weapon::SwitchAim() { m_Aiming = !m_Aiming; }

void Weapon::OnEquipped() {
    m_ConsecutiveBulletCount = 0;
    m_Firing = false;
    m_Reloading = false;
    m_Aiming = false;
}

void Weapon::OnUnequipped() {}

void Weapon::OnAttachmentChange(WeaponAttachmentType attachmentType, int newID) {
    std::vector<int>& parts = data->defaultPluggablePartIds; // shared with the entry
    const auto slot = static_cast<std::size_t>(attachmentType);
    if (slot < parts.size()) {
        if (newID == NO_ID) {
            parts[slot] = NO_ID;
        } else {
            // One attachment at a time: mounting one takes off any other.
            std::fill(parts.begin(), parts.end(), NO_ID);
            parts[slot] = newID;
        }
    }
    m_ConsecutiveBulletCount = 0;
    m_Firing = false;
    m_Reloading = false;
    m_Aiming = false;
}

void Weapon::OnAttachmentBought(WeaponAttachmentType type, int newID) {
    std::vector<bool>& bought = data->isPurchasedAttachmentIDs; // shared with the entry
    const auto slot = static_cast<std::size_t>(type);
    if (slot < bought.size()) {
        bought[slot] = true;
    }
    OnAttachmentChange(type, newID);
}

Weapon::WeaponSaveData Weapon::SaveData() const {
    WeaponSaveData record;
    record.id = WeaponID();
    // Bonus-stage weapons always start full.
    record.remainingBulletCount =
        data->weaponClassGroup == WeaponClassGroup::COUNT ? data->bulletCount : m_RemainingBulletCount;
    record.pluggablePartIds = data->defaultPluggablePartIds;
    record.purchasedPluggableParts = data->isPurchasedAttachmentIDs;
    record.isOwned = data->IsOwned();
    record.numberOfAdsWatched = data->NumberOfAdsWatched();
    record.hasUnlockedIndicator = data->hasUnlockedIndicator;
    record.wasUnlocked = data->wasUnlocked;
    return record;
}

void Weapon::Restore(const WeaponSaveData& restoreData) {
    data->hasUnlockedIndicator = restoreData.hasUnlockedIndicator;
    data->wasUnlocked = restoreData.wasUnlocked;
    // A damaged record cannot leave a negative or overfull magazine.
    m_RemainingBulletCount = std::clamp(restoreData.remainingBulletCount, 0, data->bulletCount);
    data->InitPurchaseMethod(restoreData);
    // Only the slots present on both sides are copied: a record from a build with other slot counts
    // neither overruns nor shrinks the weapon's arrays.
    std::vector<int>& parts = data->defaultPluggablePartIds;
    const std::size_t partCount = std::min(parts.size(), restoreData.pluggablePartIds.size());
    std::copy_n(restoreData.pluggablePartIds.begin(), partCount, parts.begin());
    std::vector<bool>& bought = data->isPurchasedAttachmentIDs;
    const std::size_t boughtCount = std::min(bought.size(), restoreData.purchasedPluggableParts.size());
    std::copy_n(restoreData.purchasedPluggableParts.begin(), boughtCount, bought.begin());
}

void WriteTraceValue(TraceWriter& writer, const Weapon& weapon) { writer.Entity("Weapon", weapon.WeaponID()); }

} // namespace bulwark
