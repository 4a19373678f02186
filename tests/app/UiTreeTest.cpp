/*
 * Checks the snapshot of clickable and visible elements that scripts work from, and the clicks
 * they make by path. The tests build canvases with UiFixture, take one flat list of records
 * through Collect, and look records up by path with Find. Rects go in with the origin at the
 * bottom left, relative to the parent, and come out in screen pixels from the top left of a 1280
 * by 720 screen. Records are a copy of one moment, so each test finishes its scene before it
 * collects. The last test checks the JSON form of a record without a scene.
 */
#include "app/ScriptInputTarget.h"
#include "app/UiTreeCollector.h"
#include "core/automation/UiTreeRecord.h"
#include "ui/UIDefaultCanvas.h"
#include "ui/UIDefaultWindow.h"

#include "engine/ui/UiFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/UiProbe.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace bulwark {
namespace {

using engine::Rect;
using engine::SceneObject;

// A game component as screens have them; the tree names it without its namespaces.
class UITestWindow : public engine::Component {};

// A tappable object of the 3D scene, as a turret slot is.
class TestSlot : public engine::Component, public engine::IPointerClickHandler {
public:
    // Counting the calls, rather than setting a flag, lets a test tell one delivered click from a
    // doubled one.
    void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
    int clicks = 0;
};

class UiTreeTest : public engine::test::UiFixture {
protected:
    std::vector<UiTreeRecord> Collect() { return UiTreeCollector::Collect(*events); }

    // The result refers into `records`, so the caller must keep that vector alive and unchanged
    // while it uses the record; a temporary list would leave the reference dangling.
    static const UiTreeRecord& Find(const std::vector<UiTreeRecord>& records, std::string_view path) {
        const auto found = std::find_if(records.begin(), records.end(),
                                        [&](const UiTreeRecord& r) { return r.path == path; });
        // EXPECT does not stop the function, so a missing path still needs something to return.
        // The static empty record outlives the call, and the caller's own checks then run against
        // default values instead of reading past the end of the list.
        EXPECT_NE(found, records.end()) << "no record at " << path;
        static const UiTreeRecord none;
        return found == records.end() ? none : *found;
    }

    // Returns the button, not its object; callers that nest children go through GetSceneObject.
    engine::Button& MakeButton(SceneObject& parent, const std::string& name, Rect rect) {
        return MakeElement(parent, name, rect).AddComponent<engine::Button>();
    }
};

TEST_F(UiTreeTest, ListsEveryElementOfEveryCanvasWithPathRectTextAndTargets) {
    SceneObject& menu = MakeCanvas("Menu");
    menu.AddComponent<UIDefaultCanvas>().m_CanvasSignature = "MENU_CANVAS";
    SceneObject& panel = MakeElement(menu, "Panel", {100, 50, 400, 300});
    panel.AddComponent<UIDefaultWindow>().m_WindowSignature = "MAIN_WINDOW";
    panel.AddComponent<UITestWindow>();
    engine::Button& play = MakeButton(panel, "Play", {10, 20, 200, 80});
    (void)play.OnClick().AddListener([] {}, "UIManager.OnPlayButtonClicked");
    (void)play.OnClick().AddListener([] {}); // unlabelled: nothing the game cares about
    MakeElement(play.GetSceneObject(), "Label", {0, 0, 200, 80}, false)
        .AddComponent<engine::Text>()
        .SetText("PLAY");
    // The toggle, slider and dropdown each pass a different argument type to their listeners, yet
    // the label given to AddListener must show up as a target in the same way for all three.
    auto& music = MakeElement(menu, "Music", {600, 50, 100, 100}).AddComponent<engine::Toggle>();
    (void)music.OnValueChanged().AddListener([](bool) {}, "UI_TOGGLE_MUSIC");
    auto& volume = MakeElement(menu, "Volume", {600, 200, 300, 40}).AddComponent<engine::Slider>();
    (void)volume.OnValueChanged().AddListener([](float) {}, "UI_VOLUME_CHANGED");
    auto& language = MakeElement(menu, "Language", {600, 300, 300, 60}).AddComponent<engine::Dropdown>();
    (void)language.OnValueChanged().AddListener([](int) {}, "UI_LANGUAGE_CHANGED");
    // Switched off itself, under a canvas that is on; the disabled canvas below is the other way
    // of being hidden. Both must keep their place in the list.
    MakeElement(menu, "Inactive", {0, 0, 50, 50}).SetActive(false);

    SceneObject& settings = MakeCanvas("Settings", 1);
    // Only the Canvas component is disabled; its object and the Back button stay active, so the
    // hidden state has to come from the canvas.
    settings.GetComponent<engine::Canvas>()->SetEnabled(false);
    (void)MakeButton(settings, "Back", {0, 0, 100, 100});

    const std::vector<UiTreeRecord> records = Collect();
    std::vector<std::string> paths;
    for (const UiTreeRecord& record : records) {
        paths.push_back(record.path);
    }
    // The whole list is compared, so order counts: a parent comes before its children, siblings
    // follow in the order they were made, and one canvas is finished before the next begins.
    EXPECT_EQ(paths, (std::vector<std::string>{
                         "Menu", "Menu/Panel", "Menu/Panel/Play", "Menu/Panel/Play/Label", "Menu/Music",
                         "Menu/Volume", "Menu/Language", "Menu/Inactive", "Settings", "Settings/Back"}));

    const UiTreeRecord& root = Find(records, "Menu");
    EXPECT_EQ(root.components, (std::vector<std::string>{"UIDefaultCanvas"}))
        << "engine components are not listed";
    EXPECT_EQ(root.signature, "MENU_CANVAS");
    // The canvas fills the screen, which fixes the 720 that the flipped y values below are taken
    // from.
    EXPECT_EQ(root.rect, (std::array<float, 4>{0, 0, 1280, 720}));
    EXPECT_FALSE(root.text);
    const UiTreeRecord& window = Find(records, "Menu/Panel");
    EXPECT_EQ(window.signature, "MAIN_WINDOW");
    EXPECT_EQ(window.components, (std::vector<std::string>{"UIDefaultWindow", "UITestWindow"}))
        << "in the order they were added, a file's own classes without their anonymous namespace";

    const UiTreeRecord& button = Find(records, "Menu/Panel/Play");
    EXPECT_EQ(button.name, "Play");
    // 50 + 20 up from the bottom, 80 high: its top is 720 - 150 = 570 pixels from the top.
    EXPECT_EQ(button.rect, (std::array<float, 4>{110, 570, 200, 80}));
    EXPECT_TRUE(button.shown);
    EXPECT_TRUE(button.interactable);
    EXPECT_EQ(button.targets, (std::vector<std::string>{"UIManager.OnPlayButtonClicked"}));
    // Text belongs to the element that carries the Text component: the button stays without any
    // although its Label child reads PLAY.
    EXPECT_FALSE(button.text);
    EXPECT_FALSE(button.signature);
    EXPECT_EQ(Find(records, "Menu/Panel/Play/Label").text, "PLAY");
    EXPECT_EQ(Find(records, "Menu/Music").targets, (std::vector<std::string>{"UI_TOGGLE_MUSIC"}));
    EXPECT_EQ(Find(records, "Menu/Volume").targets, (std::vector<std::string>{"UI_VOLUME_CHANGED"}));
    EXPECT_EQ(Find(records, "Menu/Language").targets, (std::vector<std::string>{"UI_LANGUAGE_CHANGED"}));

    const UiTreeRecord& inactive = Find(records, "Menu/Inactive");
    EXPECT_FALSE(inactive.shown);
    EXPECT_FALSE(inactive.interactable);
    for (const char* hidden : {"Settings", "Settings/Back"}) {
        const UiTreeRecord& record = Find(records, hidden);
        EXPECT_FALSE(record.shown) << hidden << ": its canvas is disabled";
        EXPECT_FALSE(record.interactable) << hidden;
    }
    // Back sits at the bottom left and is 100 high, so its top is 720 - 100 = 620 pixels from the
    // top.
    EXPECT_EQ(Find(records, "Settings/Back").rect, (std::array<float, 4>{0, 620, 100, 100}))
        << "a hidden canvas still has its layout";
}

// Places the elements along the bottom of one canvas, each with a different reason to take or miss
// a click, and compares two independent answers for each: whether it is on show, and whether a
// press at its centre would get to it. Being covered or disabled costs an element only the second.
TEST_F(UiTreeTest, InteractableOnlyWhereAClickAtTheCentreReachesTheElement) {
    SceneObject& canvas = MakeCanvas("Canvas");
    (void)MakeButton(canvas, "Plain", {0, 0, 100, 100});
    // The press at the centre lands on the checkmark, a child whose press goes to the toggle.
    auto& toggle = MakeElement(canvas, "Toggle", {100, 0, 100, 100}).AddComponent<engine::Toggle>();
    toggle.SetCheckGraphic(
        MakeElement(toggle.GetSceneObject(), "Check", {0, 0, 100, 100}).GetComponent<engine::Image>());
    // The toggle is on when the tree is collected, so the Check row describes the checkmark in its
    // ticked state.
    toggle.SetIsOn(true);
    // A child with its own button takes the press: the parent is not reached.
    engine::Button& outer = MakeButton(canvas, "Outer", {200, 0, 100, 100});
    (void)MakeButton(outer.GetSceneObject(), "Inner", {0, 0, 100, 100});
    (void)MakeButton(canvas, "Disabled", {300, 0, 100, 100}).SetInteractable(false);
    SceneObject& locked = MakeElement(canvas, "Locked", {400, 0, 100, 100}, false);
    locked.AddComponent<engine::CanvasGroup>().SetInteractable(false);
    (void)MakeButton(locked, "InLockedGroup", {0, 0, 100, 100});
    SceneObject& mask = MakeElement(canvas, "Mask", {500, 0, 100, 100}, false);
    mask.AddComponent<engine::RectMask>();
    (void)MakeButton(mask, "MaskedOut", {150, 0, 100, 100});
    (void)MakeButton(canvas, "Covered", {700, 0, 100, 100});
    // The blocker spans x 650 to 850 and y 0 to 200 on a second canvas, over the centre of Covered
    // at (750, 50). It carries no button, yet it takes the press and counts as reached itself.
    SceneObject& popup = MakeCanvas("Popup", 1);
    (void)MakeElement(popup, "Blocker", {650, 0, 200, 200});
    (void)MakeButton(canvas, "OffScreen", {1300, 0, 100, 100});
    SceneObject& faded = MakeElement(canvas, "Faded", {900, 0, 100, 100}, false);
    // Zero alpha on the group hides the button inside it, though the button is active, enabled and
    // within the screen.
    faded.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    (void)MakeButton(faded, "Invisible", {0, 0, 100, 100});

    const std::vector<UiTreeRecord> records = Collect();
    struct Case {
        const char* path;
        bool shown;
        bool interactable;
    };
    // In no row is an element interactable without being shown. OffScreen starts at x 1300, past
    // the screen's width of 1280.
    const Case cases[] = {
        {"Canvas/Plain", true, true},
        {"Canvas/Toggle", true, true},
        {"Canvas/Toggle/Check", true, true}, // the hit lands on it (and its press goes on to the toggle)
        {"Canvas/Outer", true, false},
        {"Canvas/Outer/Inner", true, true},
        {"Canvas/Disabled", true, false},
        {"Canvas/Locked/InLockedGroup", true, false},
        {"Canvas/Mask/MaskedOut", true, false},
        {"Canvas/Covered", true, false},
        {"Popup/Blocker", true, true},
        {"Canvas/OffScreen", false, false}, // drawn past the screen: not on show
        {"Canvas/Faded/Invisible", false, false},
    };
    // The path goes into each message because the loop carries on after a failed row.
    for (const Case& c : cases) {
        const UiTreeRecord& record = Find(records, c.path);
        EXPECT_EQ(record.shown, c.shown) << c.path;
        EXPECT_EQ(record.interactable, c.interactable) << c.path;
    }
}

// Two buttons share the name Play under different canvases, so a lookup by the last name alone
// could press the wrong one. The target is built without a reference to the fixture and still acts
// on its UI.
TEST_F(UiTreeTest, TheScriptTargetClicksByPathAndWritesTheTreeFile) {
    SceneObject& menu = MakeCanvas("Menu");
    int menuClicks = 0;
    int otherClicks = 0;
    (void)MakeButton(menu, "Play", {0, 0, 100, 100}).OnClick().AddListener([&] { ++menuClicks; });
    SceneObject& other = MakeCanvas("Other");
    (void)MakeButton(other, "Play", {200, 0, 100, 100}).OnClick().AddListener([&] { ++otherClicks; });

    ScriptInputTarget target;
    EXPECT_TRUE(target.Click("Other/Play"));
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(menuClicks, 0) << "the path picks the object, not the first of its name";
    // Each step of the path has to match in order: a missing middle step fails although Menu does
    // have a Play, and so does the reversed path.
    EXPECT_FALSE(target.Click("Menu/Nothing/Play"));
    EXPECT_FALSE(target.Click("Play/Menu"));
    EXPECT_EQ(events->ClickByName("Menu/Nothing").Error(), "no object at 'Menu/Nothing'");

    const auto file = std::filesystem::temp_directory_path() / "bulwark_ui_tree_test.jsonl";
    // ASSERT ends the test here, since the reading below means nothing without a written file.
    ASSERT_TRUE(target.WriteUiTree(file).IsOk());
    std::ifstream lines(file);
    std::vector<std::string> paths;
    std::string line;
    // Every line has to be a complete JSON object; a blank or broken one makes parse throw and
    // fails the test.
    while (std::getline(lines, line)) {
        paths.push_back(nlohmann::json::parse(line).at("path").get<std::string>());
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"Menu", "Menu/Play", "Other", "Other/Play"}));
    std::filesystem::remove(file);

    // A directory cannot be written as a file, which makes a dependable failure. Only a fragment
    // of the message is compared, so the rest of its wording is free.
    const engine::Status unwritable = target.WriteUiTree(std::filesystem::temp_directory_path());
    EXPECT_NE(unwritable.Error().find("cannot write the UI tree"), std::string::npos) << unwritable.Error();
}

// The camera stands 10 units back on z and the slot stays at the origin, so the slot falls on the
// screen centre, (640, 360). The box collider gives the physics raycaster something to hit, and
// the Pause button is kept in the corner, clear of that point.
TEST_F(UiTreeTest, SceneTargetsFollowTheUiAndAClickByPathTapsThem) {
    SceneObject& cameraObject = engine.CreateObject("PauseCamera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<engine::PhysicsRaycaster>();
    SceneObject& slots = engine.CreateObject("Slots");
    SceneObject& slot = slots.CreateChild("Slot0");
    TestSlot& handler = slot.AddComponent<TestSlot>();
    slot.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(2.0f));
    (void)MakeButton(MakeCanvas("Hud"), "Pause", {0, 0, 100, 100});

    const std::vector<UiTreeRecord> records = Collect();
    // The three are Hud, Hud/Pause and the slot; the camera object and the Slots parent take no
    // clicks and get no record, though Slots still appears in the path. ASSERT also keeps back()
    // from being called on an empty list.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records.back().path, "Slots/Slot0") << "after the UI";
    EXPECT_EQ(records.back().components, (std::vector<std::string>{"TestSlot"}));
    // A scene target gets a square of fixed size around its projected point, so its top left
    // corner lies half that size from the centre.
    const float half = engine::UiProbe::SCENE_TARGET_SIZE * 0.5f;
    EXPECT_NEAR(records.back().rect[0], 640.0f - half, 0.01f);
    EXPECT_NEAR(records.back().rect[1], 360.0f - half, 0.01f) << "origin top-left";
    EXPECT_TRUE(records.back().shown);
    EXPECT_TRUE(records.back().interactable);

    ScriptInputTarget target;
    EXPECT_TRUE(target.Click("Slots/Slot0"));
    EXPECT_EQ(handler.clicks, 1);
}

TEST(UiTreeRecordTest, OneJsonLineInFieldOrderWithNullsEscapesAndRoundedPixels) {
    UiTreeRecord record;
    record.name = "Say \"hi\"\\now";
    record.path = "Root/Say \"hi\"\\now";
    record.text = "two\nlines\t\x01 \xc3\xa9";
    record.rect = {1.0f / 3.0f, 2.0f, 100.0f, 48.004f};
    record.shown = true;
    record.targets = {"UI_CANVAS_TRANSITION SETTINGS_CANVAS"};
    // The raw text is compared because parsing into nlohmann::json sorts the keys and would lose
    // the field order. 1/3 comes out as 0.33 and 48.004 as 48.0; the control byte 0x01 becomes an
    // escape, while the two UTF-8 bytes of é pass through as they are.
    EXPECT_EQ(
        record.ToJsonLine(),
        R"({"name":"Say \"hi\"\\now","path":"Root/Say \"hi\"\\now","components":[],"signature":null,)"
        R"("text":"two\nlines\t\u0001 é","rect":[0.33,2.0,100.0,48.0],"shown":true,"interactable":false,)"
        R"("targets":["UI_CANVAS_TRANSITION SETTINGS_CANVAS"]})");

    record.text.reset();
    record.signature = "MENU_CANVAS";
    // The byte 0xff cannot occur in UTF-8. The space after it also ends the hex escape, which
    // would otherwise swallow the b of byte.
    record.name = "bad \xff byte";
    const nlohmann::json parsed = nlohmann::json::parse(record.ToJsonLine());
    EXPECT_TRUE(parsed.at("text").is_null());
    EXPECT_EQ(parsed.at("signature"), "MENU_CANVAS");
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character.
    EXPECT_EQ(parsed.at("name"), "bad \xef\xbf\xbd byte")
        << "bytes that are not UTF-8 are replaced, not fatal";
}

} // namespace
} // namespace bulwark
