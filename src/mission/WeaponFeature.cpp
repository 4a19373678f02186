/*
 * Reads a mission feature that names one weapon and hands that weapon over when it is unlocked.
 * ReadFields rejects a name without a matching asset while loading. Only the name is kept, so
 * Unlock looks the weapon up again, and a miss there is logged and raises no event.
 */
#include "mission/WeaponFeature.h"

#include "core/EventManager.h"
#include "weapons/WeaponInfo.h"

#include "engine/platform/Log.h"
#include "engine/resources/JsonReader.h"

namespace bulwark {

void WeaponFeature::Unlock() {
    // Qualified: inside the feature, WeaponInfo names its accessor.
    ::bulwark::WeaponInfo* weapon = ::bulwark::WeaponInfo::FindByAssetName(m_WeaponInfo);
    if (weapon == nullptr) {
        engine::Log::Error("WeaponFeature: m_WeaponInfo: no weapon asset \"Weapons/{}\"; nothing is given", m_WeaponInfo);
        return;
    }
    EventManager::NotifyWeaponPurchaseCompleteEvent(*weapon, true);
}

void WeaponFeature::ReadFields(const engine::JsonReader& reader) {
    BaseFeature::ReadFields(reader);
    m_WeaponInfo = reader.Required<std::string>("m_WeaponInfo");
    if (::bulwark::WeaponInfo::FindByAssetName(m_WeaponInfo) == nullptr) {
        reader.Fail("m_WeaponInfo", "no weapon asset \"Weapons/" + m_WeaponInfo + "\"");
    }
}

} // namespace bulwark
