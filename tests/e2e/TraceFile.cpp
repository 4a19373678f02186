/*
 * Reads event traces, one JSON object per line, into memory, searches them by event name, and
 * writes input scripts line by line.
 */
#include "TraceFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace bulwark::e2e {

std::vector<TraceEvent> ReadTrace(const std::filesystem::path& file) {
    std::vector<TraceEvent> events;
    std::ifstream lines(file);
    // A missing file is recorded as a failure without stopping; the loop then reads nothing and
    // the result is empty.
    EXPECT_TRUE(lines) << "no trace at " << file;
    std::string line;
    while (std::getline(lines, line)) {
        // With exceptions off, malformed text gives a discarded value, so one bad line, even a
        // blank one, is reported and skipped.
        const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_discarded() || !parsed.contains("event")) {
            ADD_FAILURE() << "not a trace line: " << line;
            continue;
        }
        // Only `args` may be absent and then becomes an empty array; a missing `frame` or `t`
        // throws.
        events.push_back({parsed.at("frame").get<std::uint64_t>(), parsed.at("t").get<double>(),
                          parsed.at("event").get<std::string>(), parsed.value("args", nlohmann::json::array())});
    }
    return events;
}

std::vector<TraceEvent> EventsNamed(const std::vector<TraceEvent>& events, std::string_view name) {
    std::vector<TraceEvent> named;
    for (const TraceEvent& event : events) {
        if (event.name == name) {
            named.push_back(event);
        }
    }
    return named;
}

// To walk through repeated events, pass the last index plus one; a `from` at or past the end
// returns events.size().
std::size_t FindEvent(const std::vector<TraceEvent>& events, std::string_view name, std::size_t from) {
    for (std::size_t i = from; i < events.size(); ++i) {
        if (events[i].name == name) {
            return i;
        }
    }
    return events.size();
}

void WriteScript(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::ofstream script(file);
    for (const std::string& line : lines) {
        script << line << '\n';
    }
}

} // namespace bulwark::e2e
