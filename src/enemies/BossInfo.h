#pragma once

#include "enemies/MobInfoBase.h"

#include <cstdint>
#include <map>

namespace engine {
class JsonReader;
}

namespace bulwark {

/// The data asset of a boss ("Bosses/" in the resources).
struct BossInfo : MobInfoBase {
    /// Attack number (0 .. n-1) to the multiplier of `damage` for a blow of that attack.
    std::map<std::int32_t, float> attackTypeToDamageMultiplierMap;

    /// Reads one record. The map is written with string keys ("0", "1", ...) and must hold the keys
    /// 0 .. n-1 with finite multipliers of 0 or more, n >= 1.
    [[nodiscard]] static BossInfo FromJson(engine::JsonReader& reader);
};

} // namespace bulwark
