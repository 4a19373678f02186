#include "mission/WeaponFeature.h"

#include "engine/resources/JsonReader.h"

namespace bulwark {

void WeaponFeature::Unlock() {
    // The gift is raised as "GUN_PURCHASED" (WeaponInfo, true) once the weapon catalogue exists;
    // nothing in play calls Unlock.
}

void WeaponFeature::ReadFields(const engine::JsonReader& reader) {
    BaseFeature::ReadFields(reader);
    m_WeaponInfo = reader.Required<std::string>("m_WeaponInfo");
}

} // namespace bulwark
