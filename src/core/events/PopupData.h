#pragma once

#include "core/EventTracer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bulwark {

/// Kinds of popup, by the index of their window.
enum class PopupType : std::int32_t {
    NOTIFICATION = 0,
    WARNING = 1,
    ERROR = 2,
    CONFIRMATION = 3,
    PURCHASE = 4,
    NONE = 5,
};

/// The type of a name ("WARNING"); nothing for NONE or an unknown name.
[[nodiscard]] inline std::optional<PopupType> PopupTypeFromString(std::string_view name) {
    static constexpr std::array<std::string_view, 5> NAMES = {"NOTIFICATION", "WARNING", "ERROR", "CONFIRMATION",
                                                              "PURCHASE"};
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        if (NAMES[i] == name) {
            return static_cast<PopupType>(i);
        }
    }
    return std::nullopt;
}

/// A request for a generic popup (UIPopupManager.PopupData), payload of "UI_TRIGGER_POPUP".
struct PopupData {
    std::string text;
    PopupType type = PopupType::NOTIFICATION;
    std::function<void()> callback;       ///< run on accept; may be empty
    std::function<void()> cancelCallback; ///< run on cancel; may be empty
};

inline void WriteTraceValue(TraceWriter& writer, const PopupData& popup) {
    writer.BeginObject();
    writer.Key("text");
    writer.String(popup.text);
    writer.Key("type");
    writer.Int(static_cast<std::int64_t>(popup.type));
    writer.EndObject();
}

} // namespace bulwark
