/*
 * Converts trigger types to their names and back; the look-up by name and the trace output both go
 * through ToString, so the spellings stand in one place.
 */
#include "core/ButtonTriggerType.h"

#include "core/EventTracer.h"

namespace bulwark {

std::string_view ToString(ButtonTriggerType type) noexcept {
    switch (type) {
    case ButtonTriggerType::DOWN: return "DOWN";
    case ButtonTriggerType::UP: return "UP";
    case ButtonTriggerType::CLICK: return "CLICK";
    case ButtonTriggerType::COUNT: break;
    }
    return "COUNT";
}

std::optional<ButtonTriggerType> ButtonTriggerTypeFromString(std::string_view name) noexcept {
    // A new member must be added to this list too, or its name is not found.
    for (const auto type : {ButtonTriggerType::DOWN, ButtonTriggerType::UP, ButtonTriggerType::CLICK,
                            ButtonTriggerType::COUNT}) {
        if (ToString(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

void WriteTraceValue(TraceWriter& writer, ButtonTriggerType type) {
    writer.String(ToString(type));
}

} // namespace bulwark
