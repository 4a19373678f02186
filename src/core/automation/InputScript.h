#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace bulwark {

/// A finger (the mouse acts as finger 0) going down, moving or lifting at a screen point (pixels).
struct ScriptTouch {
    enum class Phase { Down, Move, Stationary, Up, Cancel };
    int id = 0;
    Phase phase = Phase::Down;
    float x = 0.0f;
    float y = 0.0f;
};

/// A key by name ("K", "Escape"); `Press` is down and up in the same frame.
struct ScriptKey {
    enum class Phase { Press, Down, Up };
    std::string key;
    Phase phase = Phase::Press;
};

/// A click on the UI object with this name, or at this path from its root object ("Menu/Play").
struct ScriptClick {
    std::string objectName;
};

/// The mouse: the pointer at a screen point (pixels) and/or moved by (dx, dy) pixels (y up, as a
/// locked pointer turns the view), optionally with a button going down or up, and/or the wheel
/// turned by some steps (> 0 away from the user).
struct ScriptMouse {
    enum class Phase { Move, Down, Up };
    float x = 0.0f;
    float y = 0.0f;
    bool hasPosition = true; ///< false: the pointer stays where it is
    float dx = 0.0f;
    float dy = 0.0f;
    bool hasMotion = false;
    float wheel = 0.0f;
    int button = 0; ///< 0 left, 1 right, 2 middle
    Phase phase = Phase::Move;
};

/// A plain value of the script: a number, a bool or a string, as written.
using ScriptScalar = std::variant<std::int64_t, double, bool, std::string>;

/// A record payload written as a flat JSON object of plain values ({"text":"...","type":"WARNING"});
/// the listener's payload type says which fields it takes.
struct ScriptRecord {
    std::vector<std::pair<std::string, ScriptScalar>> fields;
};

/// A payload value of a raised event as the script wrote it.
using ScriptValue = std::variant<std::int64_t, double, bool, std::string, ScriptRecord>;

/// A bus event raised by the script, with up to two payload values.
struct ScriptEvent {
    std::string name;
    std::vector<ScriptValue> args;
};

struct ScriptQuit {};

/// Test-only: every living enemy takes hits through its hit colliders, as from the player's weapon.
/// `damage` deals one hit of `amount` to each; `kill` hits each again until it is dead.
struct ScriptDamage {
    std::int32_t amount = 0; ///< raw damage of one hit, before the enemy's defences [Limit: 1..1000000]
    bool untilDead = false;
};

/// Test hook: at the end of its frame, every UI element is written to `file`, one JSON object per
/// line (see UiTreeRecord).
struct ScriptUiTree {
    std::filesystem::path file;
};

/// One line of an input script: what happens at the start of which frame (a UI tree: at its end).
struct ScriptAction {
    std::uint64_t frame = 0; ///< the first frame is 1
    int line = 0;            ///< line number in the script, for messages
    std::variant<ScriptTouch, ScriptKey, ScriptClick, ScriptMouse, ScriptEvent, ScriptQuit, ScriptDamage,
                 ScriptUiTree>
        action;
};

/// `--input-script FILE`: one JSON object per line, e.g.
/// {"frame":120,"touch":{"id":0,"phase":"down","x":640,"y":360}}, {"frame":121,"key":"K"},
/// {"frame":130,"click":"PlayButton"}, {"frame":135,"mouse":{"x":10,"y":20,"button":0,"phase":"down"}},
/// {"frame":60,"mouse":{"button":"left","phase":"down"}} (where the pointer is),
/// {"frame":61,"mouse":{"dx":12,"dy":-3}} (pointer motion),
/// {"frame":140,"event":"UI_STAGE_SELECTED","args":[0]}, {"frame":900,"quit":true}; and, for tests,
/// {"frame":700,"damage":{"zombies":"all","amount":40}}, {"frame":700,"kill":"all"} and
/// {"frame":300,"ui_tree":"menu.jsonl"}.
/// Blank lines and lines starting with '#' are skipped. The input is checked once, here: every
/// fault is an error naming the source, the line and the field.
class InputScript {
public:
    /// Parses `text`; on failure `errors` holds one message per bad line and the result is empty.
    [[nodiscard]] static std::optional<InputScript> Parse(std::string_view text, std::string_view sourceName,
                                                          std::vector<std::string>& errors);
    /// Reads and parses a file; a missing file is an error naming the path.
    [[nodiscard]] static std::optional<InputScript> Load(const std::filesystem::path& path,
                                                         std::vector<std::string>& errors);

    /// The actions ordered by frame; actions of one frame keep the order of their lines.
    [[nodiscard]] const std::vector<ScriptAction>& Actions() const noexcept { return m_Actions; }

private:
    std::vector<ScriptAction> m_Actions;
};

} // namespace bulwark
