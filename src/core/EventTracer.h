#pragma once

#include <glm/vec3.hpp>

#include <concepts>
#include <functional>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace bulwark {

/// Builds one JSON value of a trace line. Payload types teach the tracer how they print by an
/// overload `void WriteTraceValue(TraceWriter&, const T&)` found next to the type.
class TraceWriter {
public:
    explicit TraceWriter(std::string& out) : m_Out(out) {}

    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    /// Non-finite numbers are written as null (JSON has no NaN or infinity).
    void Float(double value);
    void Float(float value);
    void Bool(bool value);
    void String(std::string_view value);
    void Null();

    /// A component or catalogue entry: {"Type": id}.
    void Entity(std::string_view type, std::int64_t id);
    /// A component or catalogue entry known by name: {"Type": "name"}.
    void Entity(std::string_view type, std::string_view name);

    /// Records print as objects of their fields: BeginObject, Key + value..., EndObject.
    void BeginObject();
    void Key(std::string_view key);
    void EndObject();
    void BeginArray();
    void EndArray();

private:
    void Separate();

    std::string& m_Out;
    bool m_NeedComma = false;
};

void WriteTraceValue(TraceWriter& writer, bool value);
void WriteTraceValue(TraceWriter& writer, std::string_view value);
void WriteTraceValue(TraceWriter& writer, const std::string& value);
void WriteTraceValue(TraceWriter& writer, const char* value);
void WriteTraceValue(TraceWriter& writer, const glm::vec3& value);
/// Callbacks carried by an event (a purchase confirmation) print as null.
void WriteTraceValue(TraceWriter& writer, const std::function<void()>& value);

template <std::integral T>
    requires(!std::same_as<T, bool>)
void WriteTraceValue(TraceWriter& writer, T value) {
    if constexpr (std::is_signed_v<T>) {
        writer.Int(static_cast<std::int64_t>(value));
    } else {
        writer.UInt(static_cast<std::uint64_t>(value));
    }
}

template <std::floating_point T>
void WriteTraceValue(TraceWriter& writer, T value) {
    writer.Float(value);
}

/// Enumerations without their own overload print their number.
template <typename E>
    requires std::is_enum_v<E>
void WriteTraceValue(TraceWriter& writer, E value) {
    WriteTraceValue(writer, static_cast<std::underlying_type_t<E>>(value));
}

/// Where a trace line says it happened.
struct TraceTime {
    std::int64_t frame = 0;
    float gameTime = 0.0f;
    float realTime = 0.0f;
};

/// `--trace-events FILE`: every raise on the event bus as one JSON line
/// {"frame":..,"t":..,"rt":..,"event":"NAME","args":[...]}. Off by default; when off a raise
/// pays one branch. Main thread only.
class EventTracer {
public:
    using Clock = TraceTime (*)();

    EventTracer() = delete;

    /// Starts writing to `path` (truncating it). Returns false, and stays off, if it cannot be opened.
    [[nodiscard]] static bool Open(const std::string& path);
    /// Flushes and closes the file; tracing is off afterwards.
    static void Close();
    [[nodiscard]] static bool IsOn() noexcept { return s_On; }

    /// Replaces the source of frame and times (tests). nullptr restores the engine clock.
    static void SetClock(Clock clock) noexcept;

    template <typename... Args>
    static void Trace(std::string_view name, const Args&... args) {
        std::string& line = BeginLine(name);
        TraceWriter writer(line);
        (WriteTraceValue(writer, args), ...);
        EndLine();
    }

private:
    static std::string& BeginLine(std::string_view name);
    static void EndLine();

    static inline bool s_On = false;
};

} // namespace bulwark
