#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark::e2e {

/// One line of an event trace (`--trace-events`).
struct TraceEvent {
    std::uint64_t frame = 0;
    double t = 0.0; ///< game time, seconds
    std::string name;
    nlohmann::json args;
};

/// The events of a trace file in file order; lines that are not trace events fail the calling test.
std::vector<TraceEvent> ReadTrace(const std::filesystem::path& file);

/// The events named `name`, in order.
std::vector<TraceEvent> EventsNamed(const std::vector<TraceEvent>& events, std::string_view name);

/// Index of the first event named `name` at or after `from`; events.size() when there is none.
std::size_t FindEvent(const std::vector<TraceEvent>& events, std::string_view name, std::size_t from = 0);

/// Writes `lines` as an input script.
void WriteScript(const std::filesystem::path& file, const std::vector<std::string>& lines);

} // namespace bulwark::e2e
