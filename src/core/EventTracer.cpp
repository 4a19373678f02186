/*
 * Turns raised events into lines of JSON text, one object per line, and appends them to an open
 * file. `BeginLine` writes the frame, the two times, the event name and the opening of the `args`
 * array into a shared buffer; `EndLine` closes the array and object and writes the buffer out. The
 * `WriteTraceValue` overloads map payload types to `TraceWriter` calls, which place the commas.
 * File, clock and buffer sit in one function-local state, so one line can be under construction at
 * a time.
 */
#include "core/EventTracer.h"

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>

namespace bulwark {

namespace {

TraceTime EngineClock() {
    return TraceTime{static_cast<std::int64_t>(engine::Time::FrameCount()),
                     static_cast<float>(engine::Time::GameTime()),
                     static_cast<float>(engine::Time::RealTime())};
}

struct TracerState {
    std::FILE* file = nullptr;
    EventTracer::Clock clock = &EngineClock;
    std::string line;
};

TracerState& State() {
    static TracerState state;
    return state;
}

void AppendEscaped(std::string& out, std::string_view text) {
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(c));
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
}

// JSON has no NaN or infinity, so those become `null`. Formatting as `float` keeps the shortest
// text: 0.1f prints as 0.1, while widened to double it would print as 0.10000000149011612.
void AppendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    fmt::format_to(std::back_inserter(out), "{}", value);
}

} // namespace

// Called before each value, key or opening bracket. One flag is enough for nesting: opening a
// container clears it, and closing one sets it, because the closed container is itself an element
// of its parent.
void TraceWriter::Separate() {
    if (m_NeedComma) {
        m_Out.push_back(',');
    }
    m_NeedComma = true;
}

void TraceWriter::Int(std::int64_t value) {
    Separate();
    fmt::format_to(std::back_inserter(m_Out), "{}", value);
}

void TraceWriter::UInt(std::uint64_t value) {
    Separate();
    fmt::format_to(std::back_inserter(m_Out), "{}", value);
}

void TraceWriter::Float(double value) {
    Separate();
    if (!std::isfinite(value)) {
        m_Out += "null";
        return;
    }
    fmt::format_to(std::back_inserter(m_Out), "{}", value);
}

void TraceWriter::Float(float value) {
    Separate();
    AppendFloat(m_Out, value);
}

void TraceWriter::Bool(bool value) {
    Separate();
    m_Out += value ? "true" : "false";
}

void TraceWriter::String(std::string_view value) {
    Separate();
    AppendEscaped(m_Out, value);
}

void TraceWriter::Null() {
    Separate();
    m_Out += "null";
}

// As a second array element, type `T` with id 7 appends `,{"T":7}`.
void TraceWriter::Entity(std::string_view type, std::int64_t id) {
    BeginObject();
    Key(type);
    Int(id);
    EndObject();
}

void TraceWriter::Entity(std::string_view type, std::string_view name) {
    BeginObject();
    Key(type);
    String(name);
    EndObject();
}

void TraceWriter::BeginObject() {
    Separate();
    m_Out.push_back('{');
    m_NeedComma = false;
}

void TraceWriter::Key(std::string_view key) {
    Separate();
    AppendEscaped(m_Out, key);
    m_Out.push_back(':');
    // The value after the colon must not get a comma; writing it sets the flag again for the next
    // key.
    m_NeedComma = false;
}

void TraceWriter::EndObject() {
    m_Out.push_back('}');
    m_NeedComma = true;
}

void TraceWriter::BeginArray() {
    Separate();
    m_Out.push_back('[');
    m_NeedComma = false;
}

void TraceWriter::EndArray() {
    m_Out.push_back(']');
    m_NeedComma = true;
}

void WriteTraceValue(TraceWriter& writer, bool value) { writer.Bool(value); }
void WriteTraceValue(TraceWriter& writer, std::string_view value) { writer.String(value); }
void WriteTraceValue(TraceWriter& writer, const std::string& value) { writer.String(value); }
void WriteTraceValue(TraceWriter& writer, const char* value) {
    // A null pointer is written as an empty string, since building a `string_view` from null is
    // undefined.
    writer.String(value != nullptr ? std::string_view(value) : std::string_view());
}
// A callback has no printable value; `null` keeps its position among the arguments.
void WriteTraceValue(TraceWriter& writer, const std::function<void()>& /*value*/) { writer.Null(); }

void WriteTraceValue(TraceWriter& writer, const glm::vec3& value) {
    writer.BeginArray();
    writer.Float(value.x);
    writer.Float(value.y);
    writer.Float(value.z);
    writer.EndArray();
}

bool EventTracer::Open(const std::string& path) {
    // Ends a running trace first, so a failed open leaves tracing off. An existing file at `path`
    // is truncated.
    Close();
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        engine::Log::Error("Cannot open the event trace file {}", path);
        return false;
    }
    State().file = file;
    s_On = true;
    return true;
}

void EventTracer::Close() {
    TracerState& state = State();
    if (state.file != nullptr) {
        std::fclose(state.file);
        state.file = nullptr;
    }
    s_On = false;
}

void EventTracer::SetClock(Clock clock) noexcept {
    // Null restores the engine clock. The choice outlasts `Open` and `Close`.
    State().clock = clock != nullptr ? clock : &EngineClock;
}

// The returned buffer is valid for appending arguments until the next `BeginLine` clears it. Frame
// 12 at times 0.5 and 0.75 with name `X` gives
// `{"frame":12,"t":0.5,"rt":0.75,"event":"X","args":[`.
std::string& EventTracer::BeginLine(std::string_view name) {
    TracerState& state = State();
    const TraceTime now = state.clock();
    std::string& line = state.line;
    line.clear();
    fmt::format_to(std::back_inserter(line), "{{\"frame\":{},\"t\":", now.frame);
    AppendFloat(line, now.gameTime);
    line += ",\"rt\":";
    AppendFloat(line, now.realTime);
    line += ",\"event\":";
    AppendEscaped(line, name);
    line += ",\"args\":[";
    return line;
}

void EventTracer::EndLine() {
    TracerState& state = State();
    state.line += "]}\n";
    if (state.file != nullptr) {
        // One line per raise, flushed at once so a crash or a kill keeps everything before it.
        std::fwrite(state.line.data(), 1, state.line.size(), state.file);
        std::fflush(state.file);
    }
}

} // namespace bulwark
