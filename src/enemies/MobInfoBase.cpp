/*
 * Reads the enemy fields shared by all kinds from JSON into the caller's record, checking ranges
 * as it goes, so that a bad value is reported under its own key.
 */
#include "enemies/MobInfoBase.h"

#include "engine/resources/JsonReader.h"

#include <cmath>

namespace bulwark {
namespace {

// Zero passes: a reward of 0 is accepted, while -1 is reported under `key`.
std::int32_t NonNegative(const engine::JsonReader& reader, std::string_view key) {
    const auto value = reader.Required<std::int32_t>(key);
    if (value < 0) {
        reader.Fail(key, "must not be negative");
    }
    return value;
}

} // namespace

void MobInfoBase::ReadBase(const engine::JsonReader& reader, MobInfoBase& info) {
    info.maxHealth = reader.Required<std::int32_t>("maxHealth");
    if (info.maxHealth <= 0) {
        // The remaining-health share divides by it.
        reader.Fail("maxHealth", "must be above 0");
    }
    info.moveSpeed = NonNegative(reader, "moveSpeed");
    info.killReward = NonNegative(reader, "killReward");
    info.damage = NonNegative(reader, "damage");
    // The defences have no sign check: a negative value is accepted here, unlike the speed, reward
    // and damage above.
    info.headDefence = reader.Required<std::int32_t>("headDefence");
    info.bodyDefence = reader.Required<std::int32_t>("bodyDefence");
    info.legDefence = reader.Required<std::int32_t>("legDefence");
    info.zombieHeight = reader.Required<float>("zombieHeight");
    if (!std::isfinite(info.zombieHeight)) {
        reader.Fail("zombieHeight", "must be a finite number");
    }
    info.healthBarColor = reader.Required<HealthBarColor>("healthBarColor");
}

} // namespace bulwark
