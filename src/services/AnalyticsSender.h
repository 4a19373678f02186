#pragma once

#include "core/SingletonBehaviour.h"

#include "engine/resources/Json.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace bulwark {

/// Reports the start and end of stages and bonus stages. The events go, one JSON line each, to
/// "analytics.jsonl" in the data folder; nothing is sent over the network. A missing or unwritable
/// data folder drops the events with one warning: analytics never affects play.
class AnalyticsSender final : public SingletonBehaviour<AnalyticsSender> {
public:
    /// File name of the event log inside the data folder.
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    /// "level_start" with "level" = level (1-based stage number).
    void SendLevelStart(int level);
    /// "bonus_level_start" with "level" = level (1-based bonus stage number).
    void SendBonusLevelStart(int level);
    /// "level_finish" with "level" and "result" "win" or "lose".
    void SendLevelEnd(int level, bool win);
    /// "bonus_level_finish" with "level" and "result" "win" or "lose".
    void SendBonusLevelEnd(int level, bool win);
    /// Writes one event line {"event": name, "params": {...}}.
    void SendEvent(const std::string& name, const std::map<std::string, engine::Json>& parameters);

    /// The file the events go to (empty when there is no data folder).
    [[nodiscard]] static std::filesystem::path FilePath();

protected:
    void OnAppQuit() override;
    void OnDestroy() override;

private:
    bool Open();

    std::ofstream m_File;
    bool m_OpenFailed = false;
};

} // namespace bulwark
