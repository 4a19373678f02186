#pragma once

#include "core/EventTracer.h"

#include <cstdint>
#include <functional>
#include <string>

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
