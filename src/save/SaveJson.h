#pragma once

#include "save/SaveGame.h"

#include "engine/resources/Json.h"

namespace bulwark {

/// The save as JSON, for people and for support tools: one object per entry under its key, the
/// record members under their own names in file order. Absent entries are left out.
class SaveJson {
public:
    [[nodiscard]] static engine::OrderedJson ToJson(const SaveGame& game);
    /// Strict: unknown keys or members, missing members and wrong types throw std::runtime_error
    /// naming the path ("MissionState.waveIndex").
    [[nodiscard]] static SaveGame FromJson(const engine::Json& json);
};

} // namespace bulwark
