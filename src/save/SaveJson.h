#pragma once

#include "save/SaveGame.h"

#include <nlohmann/json.hpp>

namespace bulwark {

/// The save as JSON, for people and for support tools: one object per entry under its key, the
/// record members under their own names in file order. Absent entries are left out.
class SaveJson {
public:
    [[nodiscard]] static nlohmann::ordered_json ToJson(const SaveGame& game);
    /// Strict: unknown keys or members, missing members and wrong types throw std::runtime_error
    /// naming the path ("MissionState.waveIndex").
    [[nodiscard]] static SaveGame FromJson(const nlohmann::json& json);
};

} // namespace bulwark
