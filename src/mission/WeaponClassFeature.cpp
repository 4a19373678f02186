/*
 * Reads the base feature's fields, then the weapon class group, which must be present.
 */
#include "mission/WeaponClassFeature.h"

#include "engine/resources/JsonReader.h"

namespace bulwark {

void WeaponClassFeature::ReadFields(const engine::JsonReader& reader) {
    BaseFeature::ReadFields(reader);
    m_WeaponClassGroup = reader.Required<std::string>("m_WeaponClassGroup");
}

} // namespace bulwark
