/*
 * Reads a boss record from JSON, the shared fields first, and turns the text keys of its attack
 * map into numbers, refusing a map from which a random draw could hit a missing attack.
 */
#include "enemies/BossInfo.h"

#include "engine/resources/JsonReader.h"

#include <charconv>
#include <cmath>
#include <string>

namespace bulwark {

BossInfo BossInfo::FromJson(engine::JsonReader& reader) {
    BossInfo info;
    ReadBase(reader, info);
    constexpr std::string_view MAP_KEY = "attackTypeToDamageMultiplierMap";
    const auto raw = reader.Required<std::map<std::string, float>>(MAP_KEY);
    for (const auto& [key, multiplier] : raw) {
        std::int32_t attack = -1;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), attack);
        // The whole key must be a number: "1a" stops short of its end, and "-1" parses but is
        // negative.
        if (error != std::errc{} || end != key.data() + key.size() || attack < 0) {
            reader.Fail(MAP_KEY, "key \"" + key + "\" is not an attack number (0, 1, ...)");
        }
        if (!std::isfinite(multiplier) || multiplier < 0.0f) {
            reader.Fail(MAP_KEY, "multiplier of attack " + key + " must be a finite number of 0 or more");
        }
        info.attackTypeToDamageMultiplierMap.emplace(attack, multiplier);
    }
    // Attacks are drawn from [0, n): every number in that range needs its multiplier.
    const auto count = static_cast<std::int32_t>(info.attackTypeToDamageMultiplierMap.size());
    if (count == 0) {
        reader.Fail(MAP_KEY, "needs at least one attack");
    }
    // Keys are unique and not negative, so n of them ending at n-1 leave no gap; 0, 1, 3 fails
    // because 3 is not 2.
    if (info.attackTypeToDamageMultiplierMap.rbegin()->first != count - 1) {
        reader.Fail(MAP_KEY, "keys must be 0 .. " + std::to_string(count - 1) + " without gaps");
    }
    return info;
}

} // namespace bulwark
