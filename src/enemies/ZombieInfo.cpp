/*
 * Turns one JSON record into a ZombieInfo, base fields first, and reports through the reader the
 * values an ordinary zombie cannot have.
 */
#include "enemies/ZombieInfo.h"

#include "engine/resources/JsonReader.h"

namespace bulwark {

ZombieInfo ZombieInfo::FromJson(engine::JsonReader& reader) {
    ZombieInfo info;
    ReadBase(reader, info);
    info.zombieType = reader.Required<ZombieType>("zombieType");
    // The enum names include BOSS, so the name parses and has to be refused here.
    if (info.zombieType == ZombieType::BOSS) {
        reader.Fail("zombieType", "BOSS is described by a boss record, not a zombie record");
    }
    info.minZombieModelIntervalIndex = reader.Required<std::int32_t>("minZombieModelIntervalIndex");
    info.maxZombieModelIntervalIndex = reader.Required<std::int32_t>("maxZombieModelIntervalIndex");
    if (info.minZombieModelIntervalIndex < 0) {
        reader.Fail("minZombieModelIntervalIndex", "must not be negative");
    }
    // The upper end is exclusive: 2 and 3 leave the single model 2.
    if (info.maxZombieModelIntervalIndex <= info.minZombieModelIntervalIndex) {
        // An empty range leaves no model to draw from.
        reader.Fail("maxZombieModelIntervalIndex", "must be above minZombieModelIntervalIndex");
    }
    info.isRunning = reader.Required<bool>("isRunning");
    return info;
}

} // namespace bulwark
