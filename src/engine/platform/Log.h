#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace engine {

/// Debug lines are diagnostics below the normal log: dropped unless the minimum level is Debug.
enum class LogLevel { Debug, Info, Warning, Error };

/// The platform log: every line goes to stderr and, once a file is opened, to the log file.
/// Main thread only. Lines are "[level] text"; errors may carry the call stack.
class Log {
public:
    /// Also writes every later line to `path` (appending). Returns false if it cannot be opened.
    [[nodiscard]] static bool OpenFile(const std::string& path);
    /// Stops writing to the log file.
    static void CloseFile();
    /// Lines below `level` are dropped (tests quieten the log with Warning).
    static void SetMinimumLevel(LogLevel level);
    /// Whether lines of `level` reach the log (or the test sink).
    [[nodiscard]] static bool IsEnabled(LogLevel level) noexcept;

    static void Write(LogLevel level, std::string_view text, bool withCallStack = false);

    template <typename... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        if (IsEnabled(LogLevel::Debug)) {
            Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
        }
    }
    /// A debug line followed by the call stack of the caller (taken only when debug lines are kept).
    template <typename... Args>
    static void DebugWithStack(fmt::format_string<Args...> format, Args&&... args) {
        if (IsEnabled(LogLevel::Debug)) {
            Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...), true);
        }
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    /// An error followed by the call stack of the caller.
    template <typename... Args>
    static void ErrorWithStack(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...), true);
    }

    /// Test hook: every written line is also handed to `sink` (nullptr removes it).
    using Sink = void (*)(LogLevel, std::string_view);
    static void SetSink(Sink sink);
};

} // namespace engine
