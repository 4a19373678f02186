#pragma once

#include <optional>
#include <string_view>

namespace bulwark {

class TraceWriter;

/// How an on-screen input button was used.
enum class ButtonTriggerType : int { DOWN = 0, UP = 1, CLICK = 2, COUNT = 3 };

/// The member's name ("DOWN"), or "COUNT" for values outside the list.
[[nodiscard]] std::string_view ToString(ButtonTriggerType type) noexcept;
/// The member named `name`, if any.
[[nodiscard]] std::optional<ButtonTriggerType> ButtonTriggerTypeFromString(std::string_view name) noexcept;
/// Trace output: the member's name as a string.
void WriteTraceValue(TraceWriter& writer, ButtonTriggerType type);

} // namespace bulwark
