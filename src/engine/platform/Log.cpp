/*
 * Writes each message to stderr and, when one is open, to a log file, after offering it to an
 * optional sink. The sink, minimum level and file are process-wide state; the level filters stderr
 * and the file but not the sink.
 */
#include "engine/platform/Log.h"

#include <execinfo.h>

#include <cstdio>
#include <memory>

namespace engine {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::unique_ptr<std::FILE, FileCloser> g_File;
LogLevel g_MinimumLevel = LogLevel::Info;
Log::Sink g_Sink = nullptr;

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

std::string CallStack() {
    constexpr int MAX_FRAMES = 32;
    void* frames[MAX_FRAMES];
    const int count = backtrace(frames, MAX_FRAMES);
    // backtrace_symbols returns a single malloc'ed block, so one free releases the strings too. On
    // failure it is null and the loop does not run.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string text;
    // Frame 0 is CallStack itself and frame 1 is Write: skip them.
    for (int i = 2; i < count && symbols; ++i) {
        text += "    at ";
        text += symbols.get()[i];
        text += '\n';
    }
    return text;
}

void Emit(std::FILE* stream, const char* level, std::string_view text) {
    // The precision bounds the read, as a string_view need not end in a zero byte.
    std::fprintf(stream, "[%s] %.*s\n", level, static_cast<int>(text.size()), text.data());
}

} // namespace

bool Log::OpenFile(const std::string& path) {
    // The new file is opened before the old one is closed; if opening fails, the old one is closed
    // anyway.
    g_File.reset(std::fopen(path.c_str(), "a"));
    return g_File != nullptr;
}

void Log::CloseFile() { g_File.reset(); }

void Log::SetMinimumLevel(LogLevel level) { g_MinimumLevel = level; }

void Log::SetSink(Sink sink) { g_Sink = sink; }

// A sink receives every level, so its presence enables them all.
bool Log::IsEnabled(LogLevel level) noexcept { return level >= g_MinimumLevel || g_Sink != nullptr; }

void Log::Write(LogLevel level, std::string_view text, bool withCallStack) {
    if (g_Sink) {
        g_Sink(level, text);
    }
    if (level < g_MinimumLevel) {
        return;
    }
    const char* name = LevelName(level);
    Emit(stderr, name, text);
    if (g_File) {
        Emit(g_File.get(), name, text);
    }
    if (withCallStack) {
        const std::string stack = CallStack();
        std::fputs(stack.c_str(), stderr);
        if (g_File) {
            std::fputs(stack.c_str(), g_File.get());
        }
    }
    // Flushed per message so that the lines survive if the process then crashes.
    if (g_File) {
        std::fflush(g_File.get());
    }
}

} // namespace engine
