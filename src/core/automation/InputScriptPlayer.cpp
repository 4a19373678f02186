/*
 * Replays a parsed script against the running game. OnInput passes the engine's frame count to
 * ApplyFrame, which walks the ordered actions with the cursor m_Next and hands each one to Apply.
 * Events go to RaiseScriptEvent, which converts the script's values to the types the listeners
 * expect and passes them on as untyped addresses with a matching signature. Input goes to the
 * target, and UI tree lines wait in m_TreesDue until OnFrameEnd writes them.
 */
#include "core/automation/InputScriptPlayer.h"

#include "core/ButtonTriggerType.h"
#include "core/EventManager.h"
#include "core/EventTracer.h"
#include "core/events/PopupData.h"

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

#include <array>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace bulwark {

namespace {

// A payload value converted to the type a listener takes.
struct Converted {
    // Holds the value itself, because the bus is given only its address and type; the alternative
    // held must be exactly the type the signature names.
    std::variant<int, float, double, bool, std::string, ButtonTriggerType, PopupData> value;

    // Left implicit so that the converters below can return a plain int, string or PopupData as
    // std::optional<Converted>.
    template <typename T>
    Converted(T held) : value(std::move(held)) {}
    // Needed for the std::array in RaiseScriptEvent, whose elements exist before they are filled.
    Converted() = default;
};

void WriteTraceValue(TraceWriter& writer, const Converted& converted) {
    // The qualified name selects the overloads of the enclosing namespace; this function would
    // also accept a plain value, through the implicit constructor.
    std::visit([&](const auto& held) { bulwark::WriteTraceValue(writer, held); }, converted.value);
}

const std::type_info& TypeOf(const Converted& converted) {
    // The return type is spelled out because a lambda would otherwise deduce a type_info by value,
    // which cannot be copied.
    return std::visit([](const auto& held) -> const std::type_info& { return typeid(held); }, converted.value);
}

void* AddressOf(Converted& converted) {
    // Points into `converted` itself, so assigning another value to it or ending its lifetime
    // invalidates the result.
    return std::visit([](auto& held) -> void* { return &held; }, converted.value);
}

// Without listeners the script's own types decide (integers as int, fractions as float); a record
// has no type of its own.
std::optional<Converted> Natural(const ScriptValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        return static_cast<int>(*integer);
    }
    if (const auto* number = std::get_if<double>(&value)) {
        return static_cast<float>(*number);
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    // Only a record gets here; the caller turns the empty result into an error.
    return std::nullopt;
}

// A generic popup request: "text" (required) and "type" (a PopupType name or number, NOTIFICATION
// when left out). The script cannot give callbacks, so its popups only close.
std::optional<Converted> ToPopupData(const ScriptRecord& record) {
    PopupData popup;
    bool hasText = false;
    // Fields may come in either order, and if a key is repeated the last one wins.
    for (const auto& [key, value] : record.fields) {
        if (key == "text" && std::holds_alternative<std::string>(value)) {
            popup.text = std::get<std::string>(value);
            hasText = true;
        } else if (key == "type" && std::holds_alternative<std::string>(value)) {
            const auto type = PopupTypeFromString(std::get<std::string>(value));
            if (!type) {
                return std::nullopt;
            }
            popup.type = *type;
        } else if (key == "type" && std::holds_alternative<std::int64_t>(value) &&
                   std::get<std::int64_t>(value) >= 0 &&
                   std::get<std::int64_t>(value) < static_cast<std::int64_t>(PopupType::NONE)) {
            // The range was checked before this cast: negative numbers, NONE and everything above
            // it are refused.
            popup.type = static_cast<PopupType>(std::get<std::int64_t>(value));
        } else {
            // One unknown key or wrongly typed value rejects the whole record, so
            // {"text":"Hi","type":true} gives no popup.
            return std::nullopt;
        }
    }
    if (!hasText) {
        return std::nullopt;
    }
    return popup;
}

// Matches the exact listener type and returns empty when the value does not fit. The only numeric
// leniency is towards float and double; a string is never parsed as a number.
std::optional<Converted> ConvertTo(const std::type_info& type, const ScriptValue& value) {
    if (const auto* record = std::get_if<ScriptRecord>(&value)) {
        return type == typeid(PopupData) ? ToPopupData(*record) : std::nullopt;
    }
    const auto* integer = std::get_if<std::int64_t>(&value);
    const auto* number = std::get_if<double>(&value);
    if (type == typeid(int)) {
        // The range is tested on the 64-bit value before narrowing, so with a 32-bit int
        // 3000000000 is refused instead of wrapping. A fraction is refused too, even 3.0, as it
        // arrives as a double.
        if (integer && *integer >= std::numeric_limits<int>::min() && *integer <= std::numeric_limits<int>::max()) {
            return static_cast<int>(*integer);
        }
        return std::nullopt;
    }
    if (type == typeid(float) || type == typeid(double)) {
        double converted = 0.0;
        // Whole numbers are accepted for fractional payloads: 3 reaches a float listener as 3.0f.
        if (integer) {
            converted = static_cast<double>(*integer);
        } else if (number) {
            converted = *number;
        } else {
            return std::nullopt;
        }
        // The result must really be a float here, since the listener's side sees just an address
        // and a type.
        if (type == typeid(float)) {
            return static_cast<float>(converted);
        }
        return converted;
    }
    if (type == typeid(bool)) {
        if (const auto* flag = std::get_if<bool>(&value)) {
            return *flag;
        }
        return std::nullopt;
    }
    if (type == typeid(std::string)) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            return *text;
        }
        return std::nullopt;
    }
    if (type == typeid(ButtonTriggerType)) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            if (const auto trigger = ButtonTriggerTypeFromString(*text)) {
                return *trigger;
            }
        } else if (integer && *integer >= 0 && *integer <= static_cast<int>(ButtonTriggerType::COUNT)) {
            return static_cast<ButtonTriggerType>(*integer);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script, IInputScriptTarget* target)
    : m_Script(std::move(script)), m_Target(target) {}

// Uses the engine's own frame counter, so script frames are counted from the same start as the
// engine's.
void InputScriptPlayer::OnInput() { ApplyFrame(engine::Time::FrameCount()); }

void InputScriptPlayer::OnFrameEnd() {
    for (const ScriptAction* action : m_TreesDue) {
        if (m_Target == nullptr) {
            break; // the target went away during the frame; its lines were already accepted
        }
        const auto& tree = std::get<ScriptUiTree>(action->action);
        // A failed write is logged and the remaining trees are still tried.
        if (const engine::Status written = m_Target->WriteUiTree(tree.file); !written) {
            engine::Log::Error("Input script line {}: field 'ui_tree': {}", action->line, written.Error());
        }
    }
    // Emptied even when the target is gone, so a tree is not written in a later frame.
    m_TreesDue.clear();
}

void InputScriptPlayer::ApplyFrame(std::uint64_t frame) {
    const auto& actions = m_Script.Actions();
    // Relies on the actions being sorted by frame. With lines for frames 1, 3, 3 and 7, a first
    // call for frame 5 applies three and leaves m_Next at 3; calling again for frame 5 does
    // nothing.
    while (m_Next < actions.size() && actions[m_Next].frame <= frame) {
        // Advance first: a failing action must not be applied again next frame.
        const ScriptAction& action = actions[m_Next++];
        Apply(action);
    }
}

void InputScriptPlayer::Apply(const ScriptAction& action) {
    // Events and quit are handled before the target check because they work without one.
    if (const auto* event = std::get_if<ScriptEvent>(&action.action)) {
        RaiseScriptEvent(*event, action.line);
        return;
    }
    if (std::holds_alternative<ScriptQuit>(action.action)) {
        m_QuitRequested = true;
        // The flag is already set when the handler runs. The loop in ApplyFrame does not look at
        // it, so later lines of the same frame are still applied.
        if (m_QuitHandler) {
            m_QuitHandler();
        }
        return;
    }
    if (m_Target == nullptr) {
        if (!m_WarnedNoTarget) {
            engine::Log::Warning("Input script line {}: no input target yet; touches, keys, clicks and "
                                 "mouse actions are not applied",
                                 action.line);
            m_WarnedNoTarget = true;
        }
        return;
    }
    if (const auto* touch = std::get_if<ScriptTouch>(&action.action)) {
        m_Target->Touch(*touch);
    } else if (const auto* key = std::get_if<ScriptKey>(&action.action)) {
        m_Target->Key(*key);
    } else if (const auto* click = std::get_if<ScriptClick>(&action.action)) {
        if (!m_Target->Click(click->objectName)) {
            engine::Log::Warning("Input script line {}: no active UI object named {} to click", action.line,
                                 click->objectName);
        }
    } else if (const auto* mouse = std::get_if<ScriptMouse>(&action.action)) {
        m_Target->Mouse(*mouse);
    } else if (std::holds_alternative<ScriptUiTree>(action.action)) {
        // The pointer stays valid until OnFrameEnd because the script's action list is not changed
        // after construction.
        m_TreesDue.push_back(&action);
    } else if (const auto* damage = std::get_if<ScriptDamage>(&action.action)) {
        // A negative result means the target has no way to deal damage; zero or more is the number
        // of enemies reached.
        const int hit = m_Target->Damage(*damage);
        if (hit < 0) {
            engine::Log::Warning("Input script line {}: this target cannot deal damage", action.line);
        } else {
            engine::Log::Info("Input script line {}: {} {} enemies", action.line,
                              damage->untilDead ? "killed" : "hit", hit);
        }
    }
}

bool InputScriptPlayer::RaiseScriptEvent(const ScriptEvent& event, int line) {
    if (event.args.empty()) {
        EventManager::NotifyEvent(event.name);
        return true;
    }
    // Null means there is no listener signature to convert to, and the script's own types are
    // used.
    const PayloadSignature* expected = EventManager::ListenerSignature(event.name);
    if (expected != nullptr && expected->count != event.args.size()) {
        engine::Log::Error("Input script line {}: event {} takes {} values, the script gives {}", line, event.name,
                           expected->count, event.args.size());
        return false;
    }
    // Declared outside the loop because `addresses` points into these elements until the
    // notification is done.
    std::array<Converted, 2> values;
    std::array<void*, 2> addresses{};
    PayloadSignature signature;
    signature.count = static_cast<std::uint8_t>(event.args.size());
    for (std::size_t i = 0; i < event.args.size(); ++i) {
        if (expected != nullptr) {
            const auto converted = ConvertTo(*expected->types[i], event.args[i]);
            if (!converted) {
                engine::Log::Error("Input script line {}: args[{}] of {} does not fit the payload {}", line, i,
                                   event.name, expected->ToString());
                return false;
            }
            values[i] = *converted;
        } else {
            const auto natural = Natural(event.args[i]);
            if (!natural) {
                engine::Log::Error("Input script line {}: args[{}] of {} is a record, and no listener says its type",
                                   line, i, event.name);
                return false;
            }
            values[i] = *natural;
        }
        // Type and address are taken only after the value is stored, since both depend on which
        // alternative is held.
        signature.types[i] = &TypeOf(values[i]);
        addresses[i] = AddressOf(values[i]);
    }
    if (EventTracer::IsOn()) {
        if (signature.count == 1) {
            EventTracer::Trace(event.name, values[0]);
        } else {
            EventTracer::Trace(event.name, values[0], values[1]);
        }
    }
    // By now every value has been converted, so a bad second value means listeners are not called
    // with just the first.
    EventManager::NotifyErased(event.name, signature, std::span<void* const>(addresses.data(), signature.count));
    return true;
}

} // namespace bulwark
