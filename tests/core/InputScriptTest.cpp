/*
 * Tests JSON-lines input scripts from text to effect, and the trace file that records raised
 * events. InputScript turns text into actions ordered by frame, or into error messages naming
 * file, line and field. InputScriptPlayer takes a parsed script and applies what is due on
 * ApplyFrame: input goes to an IInputScriptTarget, events go to EventManager listeners, and UI
 * trees wait for OnFrameEnd. EventManager and EventTracer hold static state shared by all tests in
 * the process, so tests that raise events reset or close it around themselves.
 */
#include "core/EventManager.h"
#include "core/events/PopupData.h"
#include "core/EventTracer.h"
#include "core/automation/InputScript.h"
#include "core/automation/InputScriptPlayer.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace bulwark {
namespace {

TEST(InputScriptTest, ParsesEveryActionKindInFrameOrder) {
    std::vector<std::string> errors;
    const auto script = InputScript::Parse(R"(# comment
{"frame":130,"click":"PlayButton"}
{"frame":120,"touch":{"id":0,"phase":"down","x":640,"y":360}}

{"frame":121,"key":"K"}
{"frame":135,"mouse":{"x":10,"y":20.5,"button":1,"phase":"down"}}
{"frame":140,"event":"UI_STAGE_SELECTED","args":[0]}
{"frame":141,"mouse":{"wheel":-2.5}}
{"frame":142,"ui_tree":"trees/menu.jsonl"}
{"frame":900,"quit":true}
)",
                                           "t.jsonl", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
    const auto& actions = script->Actions();
    ASSERT_EQ(actions.size(), 8u);
    EXPECT_EQ(actions[0].frame, 120u);
    EXPECT_EQ(actions[0].line, 3);
    EXPECT_EQ(std::get<ScriptTouch>(actions[0].action).x, 640.0f);
    EXPECT_EQ(std::get<ScriptKey>(actions[1].action).key, "K");
    EXPECT_EQ(std::get<ScriptClick>(actions[2].action).objectName, "PlayButton");
    EXPECT_EQ(std::get<ScriptMouse>(actions[3].action).button, 1);
    EXPECT_EQ(std::get<std::int64_t>(std::get<ScriptEvent>(actions[4].action).args.at(0)), 0);
    EXPECT_EQ(std::get<ScriptMouse>(actions[5].action).wheel, -2.5f);
    EXPECT_FALSE(std::get<ScriptMouse>(actions[5].action).hasPosition) << "the wheel turns where the pointer is";
    EXPECT_EQ(std::get<ScriptUiTree>(actions[6].action).file, std::filesystem::path("trees/menu.jsonl"));
    EXPECT_TRUE(std::holds_alternative<ScriptQuit>(actions[7].action));
}

// Each case is a full script line plus a fragment its error must contain. Where the fragment is
// only a field name, the rest of the wording is free to change. Nested fields are reported by
// path, such as 'touch.y' or 'args[0].text'.
TEST(InputScriptTest, BadLinesAreReportedWithLineAndField) {
    struct Case {
        const char* line;
        const char* expected;
    };
    // Numeric cases probe ranges as well as types. 1e300 is a valid JSON number but is beyond the
    // float maximum of about 3.4e38, while a wheel of 1e9 would fit a float and is still refused,
    // so the wheel has a tighter limit of its own.
    const Case cases[] = {
        {R"({"frame":1,"key":"K")", "not a JSON object"},
        {R"([1,2])", "expected a JSON object"},
        {R"({"key":"K"})", "field 'frame': missing"},
        {R"({"frame":0,"key":"K"})", "field 'frame': expected an integer >= 1"},
        {R"({"frame":"5","key":"K"})", "field 'frame'"},
        {R"({"frame":5})", "no action"},
        {R"({"frame":5,"key":"K","click":"B"})", "a line holds one action"},
        {R"({"frame":5,"key":""})", "field 'key': expected a non-empty string"},
        {R"({"frame":5,"touch":{"id":0,"phase":"hover","x":1,"y":2}})", "field 'touch.phase'"},
        {R"({"frame":5,"touch":{"id":0,"phase":"down","x":1}})", "field 'touch.y': missing"},
        {R"({"frame":5,"touch":{"id":0,"phase":"down","x":1e300,"y":1}})", "field 'touch.x'"},
        {R"({"frame":5,"touch":{"id":0,"phase":"down","x":1,"y":2,"z":3}})", "unknown field 'z'"},
        {R"({"frame":5,"mouse":{"x":1,"y":2,"button":7}})", "field 'mouse.button'"},
        {R"({"frame":5,"mouse":{"wheel":"up"}})", "field 'mouse.wheel'"},
        {R"({"frame":5,"mouse":{"wheel":1e9}})", "field 'mouse.wheel'"},
        {R"({"frame":5,"event":"E","args":[1,2,3]})", "field 'args'"},
        {R"({"frame":5,"event":"E","args":[[1]]})", "field 'args[0]'"},
        {R"({"frame":5,"event":"E","args":[{"text":{"nested":1}}]})", "field 'args[0].text'"},
        {R"({"frame":5,"quit":false})", "field 'quit': expected true"},
        {R"({"frame":5,"click":"B","speed":2})", "field 'speed'"},
        {R"({"frame":5,"ui_tree":""})", "field 'ui_tree': expected a non-empty string"},
        {R"({"frame":5,"ui_tree":3})", "field 'ui_tree'"},
        {R"({"frame":5,"ui_tree":"t.jsonl","click":"B"})", "a line holds one action"},
        {R"({"frame":5,"ui_tree":"t.jsonl","phase":"down"})",
         "field 'phase': unknown field for a 'ui_tree' line"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // A valid quit line goes first, which puts the bad line at number 2. That proves the
        // reported number is counted and not fixed, and that one bad line rejects the whole script
        // even when the others are good.
        const std::string text = std::string("{\"frame\":1,\"quit\":true}\n") + c.line + "\n";
        EXPECT_FALSE(InputScript::Parse(text, "s.jsonl", errors)) << c.line;
        // Exactly one message per bad line: a parser that went on to report follow-up errors for
        // the same line would fail here. ASSERT also guards the errors[0] accesses below.
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_NE(errors[0].find("s.jsonl:2: "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << c.line << " -> " << errors[0];
    }
}

// Both spellings produce a ScriptDamage: "damage" carries an amount and leaves untilDead false,
// while "kill" sets untilDead. The amount must be a whole number in a limited range. 2000000000 is
// refused although it fits a 32-bit int, whose maximum is 2147483647, so the limit is a deliberate
// bound and not an overflow check.
TEST(InputScriptTest, TestOnlyDamageLinesParseAndRejectWhatTheyCannotTake) {
    std::vector<std::string> errors;
    const auto script = InputScript::Parse(R"({"frame":7,"damage":{"zombies":"all","amount":40}}
{"frame":8,"kill":"all"})",
                                           "d.jsonl", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
    const auto& damage = std::get<ScriptDamage>(script->Actions()[0].action);
    EXPECT_EQ(damage.amount, 40);
    EXPECT_FALSE(damage.untilDead);
    EXPECT_TRUE(std::get<ScriptDamage>(script->Actions()[1].action).untilDead);

    const char* bad[][2] = {
        {R"({"frame":5,"damage":{"zombies":"all","amount":0}})", "field 'damage.amount'"},
        {R"({"frame":5,"damage":{"zombies":"all","amount":2000000000}})", "field 'damage.amount'"},
        {R"({"frame":5,"damage":{"zombies":"all","amount":1.5}})", "field 'damage.amount'"},
        {R"({"frame":5,"damage":{"zombies":"some","amount":3}})", "field 'damage.zombies'"},
        {R"({"frame":5,"damage":{"amount":3}})", "field 'damage.zombies': missing"},
        {R"({"frame":5,"damage":{"zombies":"all","amount":3,"part":"HEAD"}})", "unknown field 'part'"},
        {R"({"frame":5,"kill":true})", "field 'kill'"},
        {R"({"frame":5,"kill":"all","key":"K"})", "a line holds one action"},
    };
    for (const auto& [line, expected] : bad) {
        // The vector is shared by all cases, so it is emptied to make the count of one below refer
        // to the current line alone.
        errors.clear();
        EXPECT_FALSE(InputScript::Parse(line, "d.jsonl", errors)) << line;
        ASSERT_EQ(errors.size(), 1u) << line;
        EXPECT_NE(errors[0].find(expected), std::string::npos) << line << " -> " << errors[0];
    }
}

TEST(InputScriptTest, AMissingFileNamesItsPath) {
    std::vector<std::string> errors;
    EXPECT_FALSE(InputScript::Load("/nonexistent/dir/script.jsonl", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent/dir/script.jsonl"), std::string::npos);
}

// Stands in for the game side of the player and writes each call down as a short string, so tests
// can compare both content and order. Mouse details are dropped, and Click reports success for any
// name. WriteUiTree records the attempt before it decides the result, and fails only for the path
// "unwritable", which lets a test provoke the error path without touching the disk.
struct RecordingTarget final : IInputScriptTarget {
    std::vector<std::string> calls;
    void Touch(const ScriptTouch& touch) override { calls.push_back("touch " + std::to_string(touch.id)); }
    void Key(const ScriptKey& key) override { calls.push_back("key " + key.key); }
    bool Click(std::string_view name) override {
        calls.push_back("click " + std::string(name));
        return true;
    }
    void Mouse(const ScriptMouse&) override { calls.push_back("mouse"); }
    engine::Status WriteUiTree(const std::filesystem::path& file) override {
        calls.push_back("tree " + file.string());
        return file == "unwritable" ? engine::Status::Fail("unwritable: cannot write the UI tree")
                                    : engine::Status::Ok();
    }
};

// Listeners in these tests capture local variables by reference, and EventManager outlives the
// test body. The reset in TearDown drops them before a later raise could reach dead locals; the
// one in SetUp removes whatever earlier tests left.
class InputScriptPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { EventManager::ResetForTesting(); }
    void TearDown() override { EventManager::ResetForTesting(); }

    static InputScript Parse(std::string_view text) {
        std::vector<std::string> errors;
        auto script = InputScript::Parse(text, "test", errors);
        EXPECT_TRUE(script);
        return std::move(*script);
    }
};

// Actions sharing a frame run in the order of their lines, so the key at frame 2 precedes the
// click. A quit is not sent to the target; it only raises QuitRequested, which the caller has to
// poll.
TEST_F(InputScriptPlayerTest, AppliesEachFramesActionsAtThatFrame) {
    RecordingTarget target;
    InputScriptPlayer player(Parse(R"({"frame":2,"key":"K"}
{"frame":2,"click":"PlayButton"}
{"frame":3,"touch":{"id":1,"phase":"up","x":0,"y":0}}
{"frame":5,"quit":true})"),
                             &target);
    player.ApplyFrame(1);
    EXPECT_TRUE(target.calls.empty());
    player.ApplyFrame(2);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"key K", "click PlayButton"}));
    // Frame 3 is skipped on purpose. Its touch must still be delivered at frame 4, because actions
    // are due at their frame or at the first applied frame after it. The quit at frame 5 stays
    // pending.
    player.ApplyFrame(4);
    EXPECT_EQ(target.calls.size(), 3u);
    EXPECT_FALSE(player.QuitRequested());
    player.ApplyFrame(5);
    EXPECT_TRUE(player.QuitRequested());
    EXPECT_TRUE(player.Finished());
}

// The tree line stands before the click in the text, yet the click has to reach the target first,
// so that a dump shows the state after all of its frame's input. ApplyFrame holds the tree back
// and OnFrameEnd writes it once.
TEST_F(InputScriptPlayerTest, UiTreesAreWrittenAtTheEndOfTheirFrameAfterItsClicks) {
    RecordingTarget target;
    InputScriptPlayer player(Parse(R"({"frame":2,"ui_tree":"a.jsonl"}
{"frame":2,"click":"PlayButton"}
{"frame":3,"ui_tree":"unwritable"})"),
                             &target);
    player.ApplyFrame(2);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"click PlayButton"}))
        << "the tree waits for the frame's end";
    player.OnFrameEnd();
    EXPECT_EQ(target.calls, (std::vector<std::string>{"click PlayButton", "tree a.jsonl"}));
    player.OnFrameEnd();
    EXPECT_EQ(target.calls.size(), 2u) << "each line writes once";

    // The capture starts here so that only the failing write is counted. The player puts the
    // script line and field in front of the message from the returned Status, so the log leads
    // back to the script.
    test::LogCapture log;
    player.ApplyFrame(3);
    player.OnFrameEnd();
    EXPECT_EQ(log.Count("Input script line 3: field 'ui_tree': unwritable: cannot write the UI tree"), 1u);
}

// JSON values are converted to whatever payload the listener registered: the integer 1 arrives as
// the float 1.0, and the string "DOWN" as the enum value of that name. The starting values COUNT
// and -1 differ from everything the script sends, so an event that was not delivered shows up. No
// target is passed, as events do not need one.
TEST_F(InputScriptPlayerTest, RaisedEventsTakeTheListenersPayloadTypes) {
    float sensitivity = 0.0f;
    std::string action;
    ButtonTriggerType trigger = ButtonTriggerType::COUNT;
    int stage = -1;
    EventManager::AddListener<float>("UI_MOUSE_SENSITIVITY_CHANGED", this, HandlerId{1},
                                     [&](float v) { sensitivity = v; });
    EventManager::AddListener<std::string, ButtonTriggerType>(
        "FIRE_COMMAND", this, HandlerId{2}, [&](const std::string& a, ButtonTriggerType t) {
            action = a;
            trigger = t;
        });
    EventManager::AddListener<int>("UI_STAGE_SELECTED", this, HandlerId{3}, [&](int v) { stage = v; });

    InputScriptPlayer player(Parse(R"({"frame":1,"event":"UI_MOUSE_SENSITIVITY_CHANGED","args":[1]}
{"frame":1,"event":"FIRE_COMMAND","args":["FIRE_COMMAND_CONCRETE","DOWN"]}
{"frame":1,"event":"UI_STAGE_SELECTED","args":[2.5]})"));
    test::LogCapture log;
    player.ApplyFrame(1);
    EXPECT_EQ(sensitivity, 1.0f);
    EXPECT_EQ(action, "FIRE_COMMAND_CONCRETE");
    EXPECT_EQ(trigger, ButtonTriggerType::DOWN);
    // 2.5 does not fit an int payload: refused with an error naming the line, nothing delivered.
    EXPECT_EQ(stage, -1);
    EXPECT_EQ(log.Count("Input script line 3"), 1u);
}

TEST_F(InputScriptPlayerTest, ARecordArgumentBecomesAPopupRequestAndAWrongOneIsRefused) {
    std::vector<PopupData> popups;
    EventManager::AddListener<PopupData>("UI_TRIGGER_POPUP", this, HandlerId{4},
                                         [&](const PopupData& popup) { popups.push_back(popup); });
    InputScriptPlayer player(Parse(R"({"frame":1,"event":"UI_TRIGGER_POPUP","args":[{"text":"Careful","type":"WARNING"}]}
{"frame":1,"event":"UI_TRIGGER_POPUP","args":[{"text":"Plain"}]}
{"frame":1,"event":"UI_TRIGGER_POPUP","args":[{"text":"Odd","type":"SHOUT"}]}
{"frame":1,"event":"UI_TRIGGER_POPUP","args":[{"type":3}]}
{"frame":1,"event":"UI_STAGE_SELECTED","args":[{"stage":1}]})"));
    test::LogCapture log;
    player.ApplyFrame(1);
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0].text, "Careful");
    EXPECT_EQ(popups[0].type, PopupType::WARNING);
    EXPECT_FALSE(popups[0].callback);
    EXPECT_EQ(popups[1].type, PopupType::NOTIFICATION);
    EXPECT_EQ(log.Count("Input script line 3"), 1u) << "an unknown type";
    EXPECT_EQ(log.Count("Input script line 4"), 1u) << "no text";
    EXPECT_EQ(log.Count("Input script line 5: args[0] of UI_STAGE_SELECTED is a record"), 1u);
}

TEST(EventTracerTest, WritesOneJsonLinePerRaiseWithFrameTimesAndArgs) {
    EventManager::ResetForTesting();
    const auto path = std::filesystem::temp_directory_path() / "bulwark_tracer_test.jsonl";
    // A fixed clock makes whole lines comparable as text. The float 6.85f must be written as 6.85,
    // not with the longer digits it has once widened to double.
    EventTracer::SetClock([] { return TraceTime{412, 6.85f, 7.5f}; });
    ASSERT_TRUE(EventTracer::Open(path.string()));
    EventManager::NotifyEvent("LOADING_STARTED");
    EventManager::NotifyEvent<int, int>("LOADING_PROGRESS", 3, 14);
    EventManager::NotifyInputEvent("FIRE_COMMAND", "say \"hi\"", ButtonTriggerType::UP);
    EventManager::NotifyGunRecoilEvent({0.5f, 1.0f, 0.0f});
    EventManager::NotifyEvent<bool>("UI_TOGGLE_MUSIC", false);
    // Closing ends tracing, so of the six raises in this test only five leave a line. It also
    // comes before the file is read back, and the clock is taken away only when nothing is being
    // traced any more.
    EventTracer::Close();
    EventTracer::SetClock(nullptr);
    EventManager::NotifyEvent("NOT_TRACED");

    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::filesystem::remove(path);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], R"({"frame":412,"t":6.85,"rt":7.5,"event":"LOADING_STARTED","args":[]})");
    EXPECT_EQ(lines[1], R"({"frame":412,"t":6.85,"rt":7.5,"event":"LOADING_PROGRESS","args":[3,14]})");
    // From here the arguments are compared as parsed JSON, so spacing and number format do not
    // matter. Quotes survive escaping, the trigger is written by name, and the recoil vector is
    // one argument that is itself an array, hence the double brackets.
    EXPECT_EQ(nlohmann::json::parse(lines[2])["args"], nlohmann::json::parse(R"(["say \"hi\"","UP"])"));
    EXPECT_EQ(nlohmann::json::parse(lines[3])["args"], nlohmann::json::parse("[[0.5,1.0,0.0]]"));
    EXPECT_EQ(nlohmann::json::parse(lines[4])["args"], nlohmann::json::parse("[false]"));
}

} // namespace
} // namespace bulwark
