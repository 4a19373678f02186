/*
 * Redirects the engine log into a list that tests can search. The constructor empties the list and
 * installs a sink, the destructor removes the sink, and the queries read the shared static list,
 * which is why two captures must not overlap.
 */
#pragma once

#include "engine/platform/Log.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark::test {

/// Collects every log line written while it lives (one at a time).
class LogCapture {
public:
    LogCapture() {
        Lines().clear();
        engine::Log::SetSink([](engine::LogLevel level, std::string_view text) {
            // The text is copied because a string_view does not own its characters.
            Lines().push_back({level, std::string(text)});
        });
    }
    // A copy's destructor would remove the sink while the original still needs it.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { engine::Log::SetSink(nullptr); }

    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    [[nodiscard]] const std::vector<Line>& All() const { return Lines(); }
    [[nodiscard]] std::size_t Count(std::string_view text) const {
        return static_cast<std::size_t>(std::count_if(Lines().begin(), Lines().end(), [&](const Line& line) {
            return line.text.find(text) != std::string::npos;
        }));
    }
    [[nodiscard]] std::size_t CountLevel(engine::LogLevel level) const {
        return static_cast<std::size_t>(std::count_if(Lines().begin(), Lines().end(),
                                                      [&](const Line& line) { return line.level == level; }));
    }
    void Clear() { Lines().clear(); }

private:
    static std::vector<Line>& Lines() {
        static std::vector<Line> lines;
        return lines;
    }
};

} // namespace bulwark::test
