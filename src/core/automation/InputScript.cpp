/*
 * Turns the text of an input script, one JSON object per line, into a list of actions ordered by
 * frame. Load reads a file and hands its text to Parse, which cuts it into lines and gives each
 * parsed object to ParseLine; that finds the line's single action and passes it to the parser for
 * its kind. The helpers report a bad field by throwing LineError, which Parse catches per line and
 * turns into a message with source and line number. A script comes back only when no line failed.
 */
#include "core/automation/InputScript.h"

#include "engine/resources/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace bulwark {

namespace {

using engine::Json;

// One line's failure: the message names the field; the caller adds source and line.
struct LineError {
    std::string message;
};

// Being noreturn, it lets a function with a result end in a call to Fail without a return after
// it.
[[noreturn]] void Fail(std::string message) { throw LineError{std::move(message)}; }

// Rejects unknown members, so a misspelled optional field is reported instead of being silently
// ignored.
void ExpectOnly(const Json& object, std::string_view field, std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            Fail(fmt::format("field '{}': unknown field '{}'", field, key));
        }
    }
}

// The result refers into `object` and is valid only as long as that object lives.
const Json& Require(const Json& object, std::string_view parent, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) {
        Fail(fmt::format("field '{}.{}': missing", parent, key));
    }
    return *found;
}

// Serves positions and motions alike, so negative values are allowed. The check runs on the
// double, before narrowing; within a million either way a float still resolves steps of 1/16 or
// finer.
float ScreenCoordinate(const Json& value, std::string_view field) {
    if (!value.is_number()) {
        Fail(fmt::format("field '{}': expected a number", field));
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > 1.0e6) {
        Fail(fmt::format("field '{}': {} is not a usable screen coordinate", field, value.dump()));
    }
    return static_cast<float>(number);
}

// Both bounds are inclusive. A number written as 3.0 is refused, because JSON parsing makes it a
// float.
int SmallInteger(const Json& value, std::string_view field, int lowest, int highest) {
    if (!value.is_number_integer()) {
        Fail(fmt::format("field '{}': expected an integer", field));
    }
    // Read as 64 bits so that the range check sees the real number: 4294967296 would become 0 in a
    // 32-bit int and pass.
    const auto number = value.get<std::int64_t>();
    if (number < lowest || number > highest) {
        Fail(fmt::format("field '{}': {} is outside {}..{}", field, number, lowest, highest));
    }
    return static_cast<int>(number);
}

std::string NonEmptyString(const Json& value, std::string_view field) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        Fail(fmt::format("field '{}': expected a non-empty string", field));
    }
    return value.get<std::string>();
}

// Maps a name to its value, matching case exactly. It serves any value type: ParseMouse also uses
// it to turn button names into ints.
template <typename Phase>
Phase PhaseFrom(const Json& value, std::string_view field,
                std::initializer_list<std::pair<std::string_view, Phase>> names) {
    if (value.is_string()) {
        for (const auto& [name, phase] : names) {
            if (value.get_ref<const std::string&>() == name) {
                return phase;
            }
        }
    }
    // Reached for an unknown name and for a value that is not a string; the message lists the
    // accepted names in the order given, such as "press, down, up".
    std::string expected;
    for (const auto& [name, phase] : names) {
        expected += expected.empty() ? "" : ", ";
        expected += name;
    }
    Fail(fmt::format("field '{}': expected one of {}", field, expected));
}

ScriptTouch ParseTouch(const Json& value) {
    if (!value.is_object()) {
        Fail("field 'touch': expected an object with id, phase, x and y");
    }
    ExpectOnly(value, "touch", {"id", "phase", "x", "y"});
    ScriptTouch touch;
    // Up to ten fingers can be told apart, with ids 0 to 9.
    touch.id = SmallInteger(Require(value, "touch", "id"), "touch.id", 0, 9);
    touch.phase = PhaseFrom<ScriptTouch::Phase>(Require(value, "touch", "phase"), "touch.phase",
                                                {{"down", ScriptTouch::Phase::Down},
                                                 {"move", ScriptTouch::Phase::Move},
                                                 {"stationary", ScriptTouch::Phase::Stationary},
                                                 {"up", ScriptTouch::Phase::Up},
                                                 {"cancel", ScriptTouch::Phase::Cancel}});
    touch.x = ScreenCoordinate(Require(value, "touch", "x"), "touch.x");
    touch.y = ScreenCoordinate(Require(value, "touch", "y"), "touch.y");
    return touch;
}

// Takes the whole line, not just the value of "key", because the optional phase stands beside it:
// {"frame": 3, "key": "A", "phase": "down"}. Without a phase the default of ScriptKey stays.
ScriptKey ParseKey(const Json& line) {
    ScriptKey key;
    // Indexing a const object needs an existing member; ParseLine calls this only after it has
    // found "key".
    key.key = NonEmptyString(line["key"], "key");
    if (const auto phase = line.find("phase"); phase != line.end()) {
        key.phase = PhaseFrom<ScriptKey::Phase>(*phase, "phase",
                                                {{"press", ScriptKey::Phase::Press},
                                                 {"down", ScriptKey::Phase::Down},
                                                 {"up", ScriptKey::Phase::Up}});
    }
    return key;
}

// One line may combine a position, a motion, a button with its phase and a wheel. The two flags
// tell an absent pair from one given as zeros.
ScriptMouse ParseMouse(const Json& value) {
    if (!value.is_object()) {
        Fail("field 'mouse': expected an object with x and y, dx and dy, a button and phase, or a wheel");
    }
    ExpectOnly(value, "mouse", {"x", "y", "dx", "dy", "button", "phase", "wheel"});
    ScriptMouse mouse;
    const bool hasX = value.contains("x");
    const bool hasY = value.contains("y");
    // One coordinate alone is an error, and the message names the absent one: with only x given,
    // it says that y is missing.
    if (hasX != hasY) {
        Fail(fmt::format("field 'mouse.{}': missing (x and y go together)", hasX ? "y" : "x"));
    }
    mouse.hasPosition = hasX;
    if (mouse.hasPosition) {
        mouse.x = ScreenCoordinate(value["x"], "mouse.x");
        mouse.y = ScreenCoordinate(value["y"], "mouse.y");
    }
    const bool hasDx = value.contains("dx");
    const bool hasDy = value.contains("dy");
    if (hasDx != hasDy) {
        Fail(fmt::format("field 'mouse.{}': missing (dx and dy go together)", hasDx ? "dy" : "dx"));
    }
    mouse.hasMotion = hasDx;
    if (mouse.hasMotion) {
        mouse.dx = ScreenCoordinate(value["dx"], "mouse.dx");
        mouse.dy = ScreenCoordinate(value["dy"], "mouse.dy");
    }
    if (const auto button = value.find("button"); button != value.end()) {
        // A button may be given by name or number: "right" and 1 mean the same.
        if (button->is_string()) {
            mouse.button = PhaseFrom<int>(*button, "mouse.button", {{"left", 0}, {"right", 1}, {"middle", 2}});
        } else {
            mouse.button = SmallInteger(*button, "mouse.button", 0, 2);
        }
    }
    if (const auto phase = value.find("phase"); phase != value.end()) {
        mouse.phase = PhaseFrom<ScriptMouse::Phase>(*phase, "mouse.phase",
                                                    {{"move", ScriptMouse::Phase::Move},
                                                     {"down", ScriptMouse::Phase::Down},
                                                     {"up", ScriptMouse::Phase::Up}});
    }
    if (const auto wheel = value.find("wheel"); wheel != value.end()) {
        constexpr double MAX_WHEEL_STEPS = 1000.0;
        // The negated comparison also refuses NaN, for which every ordered comparison is false.
        if (!wheel->is_number() || !(std::abs(wheel->get<double>()) <= MAX_WHEEL_STEPS)) {
            Fail(fmt::format("field 'mouse.wheel': expected a number of steps within +-{}", MAX_WHEEL_STEPS));
        }
        mouse.wheel = wheel->get<float>();
    }
    // A line must have some effect. A phase of down or up is enough on its own, but {"phase":
    // "move", "wheel": 0} has neither position, motion nor wheel steps and is refused.
    if (!mouse.hasPosition && !mouse.hasMotion && mouse.phase == ScriptMouse::Phase::Move &&
        mouse.wheel == 0.0f) {
        Fail("field 'mouse': expected x and y, dx and dy, a button phase or a wheel");
    }
    return mouse;
}

// The JSON spelling decides the type an event receives: 5 becomes a 64-bit integer, 5.0 a double
// and "5" a string. Null, arrays and nested objects are refused.
ScriptScalar ParseScalar(const Json& value, const std::string& field) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    if (value.is_number_integer()) {
        // Integers above the signed 64-bit maximum are kept as unsigned by the JSON library and
        // would turn negative in the conversion below.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            Fail(fmt::format("field '{}': {} is too large", field, value.dump()));
        }
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    Fail(fmt::format("field '{}': expected a number, a bool or a string", field));
}

ScriptEvent ParseEvent(const Json& line) {
    ScriptEvent event;
    event.name = NonEmptyString(line["event"], "event");
    const auto args = line.find("args");
    if (args == line.end()) {
        // An event without "args" is valid and carries no arguments.
        return event;
    }
    if (!args->is_array() || args->size() > 2) {
        Fail("field 'args': expected an array of at most two values");
    }
    for (std::size_t i = 0; i < args->size(); ++i) {
        const std::string field = fmt::format("args[{}]", i);
        const Json& value = (*args)[i];
        // An object becomes one record argument. Its members must be scalars, so records do not
        // nest.
        if (value.is_object()) {
            ScriptRecord record;
            for (const auto& [key, member] : value.items()) {
                record.fields.emplace_back(key, ParseScalar(member, field + "." + key));
            }
            event.args.emplace_back(std::move(record));
        } else {
            // The visit unpacks the scalar, so the argument is built from the bool, number or
            // string itself and not from the variant around it.
            std::visit([&](auto&& scalar) { event.args.emplace_back(std::move(scalar)); }, ParseScalar(value, field));
        }
    }
    return event;
}

// The largest hit a script may deal: well above any enemy's health, far from int32 overflow once
// the head-shot multiplier applies.
constexpr int MAX_SCRIPT_DAMAGE = 1000000;

ScriptDamage ParseDamage(const Json& value) {
    if (!value.is_object()) {
        Fail("field 'damage': expected an object with zombies and amount");
    }
    ExpectOnly(value, "damage", {"zombies", "amount"});
    const Json& zombies = Require(value, "damage", "zombies");
    // "all" is the only target understood, yet it must be written out.
    if (!zombies.is_string() || zombies.get_ref<const std::string&>() != "all") {
        Fail("field 'damage.zombies': expected \"all\"");
    }
    ScriptDamage damage;
    // The lower bound of 1 rules out a hit that does nothing or heals.
    damage.amount = SmallInteger(Require(value, "damage", "amount"), "damage.amount", 1, MAX_SCRIPT_DAMAGE);
    return damage;
}

// Shorthand for a damage action with the largest allowed amount and untilDead set, so a kill
// travels as a ScriptDamage and needs no action type of its own.
ScriptDamage ParseKill(const Json& value) {
    if (!value.is_string() || value.get_ref<const std::string&>() != "all") {
        Fail("field 'kill': expected \"all\"");
    }
    return ScriptDamage{.amount = MAX_SCRIPT_DAMAGE, .untilDead = true};
}

// Works in two passes over the members: the first finds the action, the second checks the
// remaining fields against it. One pass would not do, since "args" may come before "event" in the
// object.
ScriptAction ParseLine(const Json& line) {
    if (!line.is_object()) {
        Fail("expected a JSON object");
    }
    ScriptAction action;
    const auto frame = line.find("frame");
    if (frame == line.end()) {
        Fail("field 'frame': missing");
    }
    // Frames count from 1, so 0 and negative numbers are refused before the unsigned read below
    // could turn them into huge ones.
    if (!frame->is_number_integer() || frame->get<std::int64_t>() < 1) {
        Fail("field 'frame': expected an integer >= 1");
    }
    action.frame = frame->get<std::uint64_t>();

    static constexpr std::string_view KINDS[] = {"touch", "key",    "click", "mouse",  "event",
                                                 "quit",  "damage", "kill",  "ui_tree"};
    std::string_view kind;
    for (const auto& [key, value] : line.items()) {
        if (key == "frame") {
            continue;
        }
        const bool isKind = std::find(std::begin(KINDS), std::end(KINDS), key) != std::end(KINDS);
        if (isKind) {
            if (!kind.empty()) {
                Fail(fmt::format("field '{}': a line holds one action, '{}' is already given", key, kind));
            }
            // Takes the view from KINDS, whose text lives for the whole program, so `kind` does
            // not depend on the loop's key.
            kind = *std::find(std::begin(KINDS), std::end(KINDS), key);
        }
    }
    if (kind.empty()) {
        Fail("no action: expected one of touch, key, click, mouse, event, quit, damage, kill, ui_tree");
    }
    // Fields beside the action that it does not take.
    for (const auto& [key, value] : line.items()) {
        // "args" goes only with an event and "phase" only with a key; a touch or mouse phase
        // belongs inside that action's own object.
        const bool allowed = key == "frame" || key == kind || (kind == "event" && key == "args") ||
                             (kind == "key" && key == "phase");
        if (!allowed) {
            Fail(fmt::format("field '{}': unknown field for a '{}' line", key, kind));
        }
    }

    if (kind == "touch") {
        action.action = ParseTouch(line["touch"]);
    } else if (kind == "key") {
        action.action = ParseKey(line);
    } else if (kind == "click") {
        action.action = ScriptClick{NonEmptyString(line["click"], "click")};
    } else if (kind == "mouse") {
        action.action = ParseMouse(line["mouse"]);
    } else if (kind == "event") {
        action.action = ParseEvent(line);
    } else if (kind == "damage") {
        action.action = ParseDamage(line["damage"]);
    } else if (kind == "kill") {
        action.action = ParseKill(line["kill"]);
    } else if (kind == "ui_tree") {
        action.action = ScriptUiTree{NonEmptyString(line["ui_tree"], "ui_tree")};
    } else {
        // Only "quit" is left at this point, because `kind` always comes from KINDS. A false value
        // is an error, not a way to switch the line off.
        if (!line["quit"].is_boolean() || !line["quit"].get<bool>()) {
            Fail("field 'quit': expected true");
        }
        action.action = ScriptQuit{};
    }
    return action;
}

} // namespace

// Goes through all lines even after a failure, so one run reports every bad line. Messages are
// appended to `errors`; those already there are kept and do not make this script fail.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view sourceName,
                                              std::vector<std::string>& errors) {
    InputScript script;
    const std::size_t errorsBefore = errors.size();
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // On the last line the search finds nothing and returns the largest size value, which min
        // cuts to the end of the text. For "a\nb" the lines are 0..1 and 2..3.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Files with Windows line ends leave a carriage return before the newline.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const auto first = line.find_first_not_of(" \t");
        // Blank lines and lines starting with # are skipped, but they have been counted, so
        // reported numbers match the file.
        if (first == std::string_view::npos || line[first] == '#') {
            if (end == text.size()) {
                break;
            }
            continue;
        }
        try {
            const Json parsed = Json::parse(line);
            ScriptAction action = ParseLine(parsed);
            // Keeps the source line with the action, since the sort below may move it.
            action.line = lineNumber;
            script.m_Actions.push_back(std::move(action));
        } catch (const Json::parse_error& error) {
            errors.push_back(fmt::format("{}:{}: not a JSON object ({})", sourceName, lineNumber, error.what()));
        } catch (const LineError& error) {
            errors.push_back(fmt::format("{}:{}: {}", sourceName, lineNumber, error.message));
        }
        if (end == text.size()) {
            break;
        }
    }
    // A single bad line discards the whole script, so a partly understood one is never played.
    if (errors.size() != errorsBefore) {
        return std::nullopt;
    }
    // The sort must be stable: actions of the same frame keep their file order, so a touch down
    // written before its up stays before it. Lines with frames 5, 3, 5 come out as the second,
    // first and third.
    std::stable_sort(script.m_Actions.begin(), script.m_Actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& path, std::vector<std::string>& errors) {
    // Opened as binary, so line ends arrive unchanged and Parse deals with them on every platform.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        errors.push_back(fmt::format("{}: cannot read the input script", path.string()));
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    return Parse(contents.str(), path.string(), errors);
}

} // namespace bulwark
