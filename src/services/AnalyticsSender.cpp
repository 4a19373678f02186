/*
 * Turns each stage event into a JSON object and appends it to the event log. The typed senders
 * only choose the event name and parameters; SendEvent does the writing and has Open prepare the
 * file on first use. m_File and m_OpenFailed keep the outcome, so later events either reuse the
 * stream or are dropped at once.
 */
#include "services/AnalyticsSender.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace bulwark {

namespace {

std::string Result(bool win) { return win ? "win" : "lose"; }

} // namespace

void AnalyticsSender::SendLevelStart(int level) { SendEvent("level_start", {{"level", level}}); }

void AnalyticsSender::SendBonusLevelStart(int level) { SendEvent("bonus_level_start", {{"level", level}}); }

void AnalyticsSender::SendLevelEnd(int level, bool win) {
    SendEvent("level_finish", {{"level", level}, {"result", Result(win)}});
}

void AnalyticsSender::SendBonusLevelEnd(int level, bool win) {
    SendEvent("bonus_level_finish", {{"level", level}, {"result", Result(win)}});
}

void AnalyticsSender::SendEvent(const std::string& name, const std::map<std::string, engine::Json>& parameters) {
    if (!Open()) {
        return;
    }
    engine::Json line;
    line["event"] = name;
    // Set before the loop, so an event without parameters still carries "params": {} and readers
    // find the same two keys on every line.
    line["params"] = engine::Json::object();
    for (const auto& [key, value] : parameters) {
        line["params"][key] = value;
    }
    // Flushed per event: the file must survive a crash right after a stage ends.
    m_File << line.dump() << '\n';
    m_File.flush();
}

std::filesystem::path AnalyticsSender::FilePath() {
    const std::filesystem::path folder = engine::Paths::DataDir();
    return folder.empty() ? std::filesystem::path{} : folder / FILE_NAME;
}

bool AnalyticsSender::Open() {
    if (m_File.is_open()) {
        return true;
    }
    // One failure is final for this object: without the flag, every later event would try again
    // and log another warning.
    if (m_OpenFailed) {
        return false;
    }
    const std::filesystem::path path = FilePath();
    if (path.empty()) {
        engine::Log::Warning("Analytics: no data folder; events are dropped");
        m_OpenFailed = true;
        return false;
    }
    if (const engine::Status status = engine::Paths::EnsureDataDir(); !status) {
        engine::Log::Warning("Analytics: events are dropped: {}", status.Error());
        m_OpenFailed = true;
        return false;
    }
    // Append mode keeps the lines of earlier runs; plain output mode would empty the log at the
    // first event.
    m_File.open(path, std::ios::out | std::ios::app);
    if (!m_File.is_open()) {
        engine::Log::Warning("Analytics: cannot open {}; events are dropped", path.string());
        m_OpenFailed = true;
        return false;
    }
    return true;
}

void AnalyticsSender::OnAppQuit() {
    if (m_File.is_open()) {
        m_File.flush();
    }
}

void AnalyticsSender::OnDestroy() {
    if (m_File.is_open()) {
        m_File.close();
    }
}

} // namespace bulwark
