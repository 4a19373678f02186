/*
 * Drives a Dropdown through the running engine with taps at canvas positions and clicks by object
 * name, then checks its value, caption, notifications and list geometry. The open list is a
 * separate root object named "Dropdown List", so the tests look it up in the root scene and not
 * under the control. The fixture keeps two records of side effects: the values reported by
 * OnValueChanged, and the clicks that reach a full-screen button behind the control. Y grows
 * upward, so "below" means a smaller Y. A destroyed object can stay findable until a frame is
 * stepped, so steps stand between some actions and their checks.
 */
#include "UiFixture.h"

#include "core/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::test {
namespace {

/// A 300×60 drop-down at (100, 400) on a 1280×720 canvas (one pixel per unit) with a caption,
/// three options and the value 0, over a button that notes clicks that get through.
class DropdownTest : public UiFixture {
protected:
    DropdownTest() {
        canvas = &MakeCanvas("Canvas");
        // Created before the control so that the control lies over it, and as large as the canvas,
        // so a click that nothing else takes is counted wherever it lands.
        SceneObject& under = MakeElement(*canvas, "Under", {0, 0, 1280, 720});
        (void)under.AddComponent<Button>().OnClick().AddListener([this] { ++clicksUnder; });
        control = &MakeElement(*canvas, "Quality", {100, 400, 300, 60});
        caption = &MakeElement(*control, "Caption", {0, 0, 300, 60}, false).AddComponent<Text>();
        dropdown = &control->AddComponent<Dropdown>();
        dropdown->SetCaptionText(caption);
        dropdown->SetOptions({"Low", "Medium", "High"});
        (void)dropdown->OnValueChanged().AddListener([this](int value) { changes.push_back(value); });
        engine.Step(FRAME);
    }

    /// The list's canvas object, while it exists.
    SceneObject* ListRoot() {
        // A closed list can still be found by name until its destruction completes, so a root
        // pending destruction counts as gone.
        SceneObject* root = engine.RootScene().FindRoot("Dropdown List");
        return root && !root->IsPendingDestroy() ? root : nullptr;
    }
    // Call this only while the list is open: ListRoot returns null otherwise, and the result is
    // not checked here.
    Rect ListRect() { return ListRoot()->Find("List")->GetComponent<RectTransform>()->ScreenRect(); }
    // A failed assertion here returns from Click only, and the calling test goes on. The frame
    // lets the effects of the click settle before the caller looks.
    void Click(std::string_view name) {
        const Status status = events->ClickByName(name);
        ASSERT_TRUE(status.IsOk()) << status.Error();
        engine.Step(FRAME);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(FRAME);
        }
    }
    /// Moves the control so its bottom-left corner is at (100, y).
    void PlaceAt(float y) { control->GetComponent<RectTransform>()->SetAnchoredPosition({100.0f, y}); }

    SceneObject* canvas = nullptr;
    SceneObject* control = nullptr;
    Text* caption = nullptr;
    Dropdown* dropdown = nullptr;
    // Holds the reported values in order, so an empty vector proves that nothing was notified.
    std::vector<int> changes;
    int clicksUnder = 0;
};

TEST_F(DropdownTest, AClickOpensTheListBelowOverEverythingAndAClickOutsideClosesIt) {
    EXPECT_EQ(caption->GetText(), "Low");
    // The control spans x 100 to 400 and y 400 to 460, so this is its centre.
    Tap({250, 430});
    ASSERT_TRUE(dropdown->IsOpen());
    SceneObject* root = ListRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<Canvas>()->SortingOrder(), Dropdown::LIST_SORTING_ORDER);
    const Rect list = ListRect();
    EXPECT_FLOAT_EQ(list.X, 100.0f);
    EXPECT_FLOAT_EQ(list.Width, 300.0f);
    EXPECT_FLOAT_EQ(list.YMax(), 400.0f - dropdown->Style().ListGap) << "just below the control";
    EXPECT_FLOAT_EQ(list.Height, 3.0f * dropdown->Style().RowHeight);

    const std::vector<Button*> rows = dropdown->Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]->GetSceneObject().Name(), "Item 1: Medium");
    EXPECT_EQ(rows[1]->OnClick().Labels(), std::vector<std::string>{"Dropdown.Select 1"});
    EXPECT_GE(rows[1]->GetSceneObject().GetComponent<RectTransform>()->ScreenRect().Height,
              Dropdown::MIN_ROW_HEIGHT);
    EXPECT_EQ(root->Find("Blocker")->GetComponent<Button>()->OnClick().Labels(),
              std::vector<std::string>{"Dropdown.Close"});

    // This point is outside both the control and the list, so the blocker takes the click.
    Tap({900, 100});
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(clicksUnder, 0) << "the click outside closes the list and reaches nothing else";
    // IsOpen can be false before the object is gone. The extra frame lets destruction finish, and
    // FindRoot is asked directly because ListRoot would also hide a root that is still pending.
    engine.Step(FRAME);
    EXPECT_EQ(engine.RootScene().FindRoot("Dropdown List"), nullptr) << "the list's canvas is destroyed";
    EXPECT_TRUE(changes.empty());

    Tap({250, 430});
    ASSERT_TRUE(dropdown->IsOpen());
    Tap({250, 430});
    EXPECT_FALSE(dropdown->IsOpen()) << "a click on the control (under the blocker) closes it too";
    Tap({900, 100});
    EXPECT_EQ(clicksUnder, 1) << "with the list closed, clicks reach the screen again";
}

TEST_F(DropdownTest, PickingARowSelectsItNotifiesOnceAndClosesAndTheSelectedRowIsMarked) {
    Tap({250, 430});
    Click("Item 2: High");
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(caption->GetText(), "High");
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_FALSE(dropdown->IsOpen());

    Tap({250, 430});
    const std::vector<Button*> rows = dropdown->Rows();
    ASSERT_EQ(rows.size(), 3u);
    // The row pointers belong to the list opened just above, so this may be called only until that
    // list closes.
    auto marked = [&](std::size_t row) {
        return rows[row]->GetSceneObject().Find("Mark")->GetComponent<Image>()->Enabled();
    };
    EXPECT_FALSE(marked(0));
    EXPECT_TRUE(marked(2));
    EXPECT_EQ(rows[2]->GetSceneObject().GetComponent<Image>()->Color(), dropdown->Style().SelectedRowColor);
    EXPECT_EQ(rows[0]->GetSceneObject().GetComponent<Image>()->Color(), dropdown->Style().RowColor);

    // The marks move from row 2 to row 0 and the caption follows, while changes keeps its single
    // entry.
    dropdown->SetValueWithoutNotify(0);
    EXPECT_TRUE(marked(0)) << "an open list follows the value";
    EXPECT_FALSE(marked(2));
    EXPECT_EQ(caption->GetText(), "Low");
    Click("Item 0: Low");
    EXPECT_EQ(changes, std::vector<int>{2}) << "picking the selected option is no change";
    EXPECT_FALSE(dropdown->IsOpen());

    // The first call moves the value from 0 to 1 and notifies; the second finds 1 already set and
    // adds nothing.
    dropdown->SetValue(1);
    dropdown->SetValue(1);
    EXPECT_EQ(changes, (std::vector<int>{2, 1}));
}

TEST_F(DropdownTest, BadIndicesAreClampedWithAWarningAndOptionChangesKeepTheValueValid) {
    struct Case {
        int index;
        int expected;
        // Null means that the index is valid and no warning may be logged.
        const char* warning;
    };
    const Case cases[] = {
        {-1, 0, "Dropdown 'Quality': option -1 does not exist (3 options); 0 is used"},
        {3, 2, "Dropdown 'Quality': option 3 does not exist (3 options); 2 is used"},
        {99, 2, "Dropdown 'Quality': option 99 does not exist (3 options); 2 is used"},
        {1, 1, nullptr},
    };
    bulwark::test::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Cleared for each case so that the counts below belong to this index alone.
        log.Clear();
        dropdown->SetValueWithoutNotify(c.index);
        EXPECT_EQ(dropdown->Value(), c.expected);
        // Counts warnings of any wording, so an additional one fails the case; the exact text is
        // matched separately below.
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), c.warning ? 1u : 0u);
        if (c.warning) {
            EXPECT_EQ(log.Count(c.warning), 1u);
        }
    }
    EXPECT_TRUE(changes.empty());

    // Index 2 does not exist among two options, so the value drops to 1 and is notified; with no
    // options it becomes -1, notified too. The silent set to 2 leaves no entry, so changes ends as
    // 1, -1.
    dropdown->SetValueWithoutNotify(2);
    dropdown->SetOptions({"Low", "High"});
    EXPECT_EQ(dropdown->Value(), 1) << "the value stays an option";
    EXPECT_EQ(caption->GetText(), "High");
    dropdown->SetOptions({});
    EXPECT_EQ(dropdown->Value(), -1);
    EXPECT_EQ(caption->GetText(), "");
    EXPECT_EQ(changes, (std::vector<int>{1, -1}));
    log.Clear();
    // With no options there is no index to clamp to, so the message differs from those in the
    // table.
    dropdown->SetValue(0);
    EXPECT_EQ(log.Count("Dropdown 'Quality': option 0 does not exist (there are no options)"), 1u);
    Tap({250, 430});
    EXPECT_FALSE(dropdown->IsOpen()) << "nothing to pick";
    dropdown->SetOptions({"Only"});
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(caption->GetText(), "Only");

    log.Clear();
    DropdownStyle cramped;
    // Both numbers are under their minimum: 30 is raised to 48 and 0 to 1, each with a warning of
    // its own.
    cramped.RowHeight = 30.0f;
    cramped.MaxVisibleRows = 0;
    dropdown->SetStyle(cramped);
    EXPECT_EQ(dropdown->Style().RowHeight, Dropdown::MIN_ROW_HEIGHT);
    EXPECT_EQ(dropdown->Style().MaxVisibleRows, 1);
    EXPECT_EQ(log.Count("Dropdown 'Quality': row height 30 is below 48; 48 is used"), 1u);
    EXPECT_EQ(log.Count("Dropdown 'Quality': max visible rows 0 is below 1; 1 is used"), 1u);
}

TEST_F(DropdownTest, ALongListScrollsInsideAMaskAndOpensOnTheSelectedRow) {
    std::vector<std::string> options;
    for (int i = 0; i < 12; ++i) {
        options.push_back("Level " + std::to_string(i));
    }
    dropdown->SetOptions(options);
    dropdown->SetValueWithoutNotify(8);
    // The control now spans y 600 to 660, which leaves room for the whole five-row list below it.
    PlaceAt(600);
    Tap({250, 630});
    ASSERT_TRUE(dropdown->IsOpen());
    SceneObject* list = ListRoot()->Find("List");
    ASSERT_NE(list->GetComponent<ScrollRect>(), nullptr);
    ASSERT_NE(list->GetComponent<RectMask>(), nullptr);
    EXPECT_FLOAT_EQ(ListRect().Height, 5.0f * dropdown->Style().RowHeight);

    // Five of twelve rows show at a time, so rows 0 and 8 cannot both be visible. ClickByName is
    // called directly because the Click helper would assert success.
    Status hidden = events->ClickByName("Item 0: Level 0");
    EXPECT_FALSE(hidden.IsOk()) << "rows scrolled out of the list take no hits";
    Click("Item 8: Level 8");
    EXPECT_EQ(changes, std::vector<int>{}) << "the selected row showed and was picked again";
    EXPECT_FALSE(dropdown->IsOpen());

    Tap({250, 630});
    const Rect before = dropdown->Rows()[11]->GetSceneObject().GetComponent<RectTransform>()->ScreenRect();
    // Y 400 is over the list, which starts just under 600 and is at least 240 tall with five rows
    // of 48 or more.
    Input::InjectMousePosition(250.0f, 400.0f);
    Input::InjectMouseScroll(0.0f, 3.0f);
    engine.Step(FRAME);
    // Scrolling towards the top moves the content down, so the last row's Y falls.
    EXPECT_LT(dropdown->Rows()[11]->GetSceneObject().GetComponent<RectTransform>()->ScreenRect().Y, before.Y)
        << "the wheel scrolls the list towards its top";
    Click("Item 7: Level 7");
    EXPECT_EQ(dropdown->Value(), 7);

    dropdown->SetOptions({"A", "B"});
    Tap({250, 630});
    EXPECT_EQ(ListRoot()->Find("List")->GetComponent<ScrollRect>(), nullptr)
        << "a short list does not scroll";
}

TEST_F(DropdownTest, TheListFlipsAboveWhenThereIsNoRoomBelowAndIsShortenedWhenNeitherSideFits) {
    const float gap = dropdown->Style().ListGap;
    const float row = dropdown->Style().RowHeight;
    // Only 60 units remain under the control, while three rows of at least 48 need 144, so the
    // list has to start from the control's top edge at 120.
    PlaceAt(60);
    Tap({250, 90});
    ASSERT_TRUE(dropdown->IsOpen());
    EXPECT_FLOAT_EQ(ListRect().Y, 120.0f + gap) << "above the control";
    EXPECT_FLOAT_EQ(ListRect().Height, 3.0f * row);
    Click("Item 1: Medium");
    EXPECT_EQ(dropdown->Value(), 1);

    // Room for two rows below and for fewer than twelve above: the list goes to the roomier side,
    // as tall as the screen allows, and scrolls.
    std::vector<std::string> options(12, "Option");
    dropdown->SetOptions(options);
    DropdownStyle tall;
    // Raised to the number of options so that the screen, and not the row limit, decides the
    // height.
    tall.MaxVisibleRows = 12;
    dropdown->SetStyle(tall);
    // Two rows fit below with one unit to spare. Above, twelve rows of 48 would need 576 units,
    // while a list starting at 157 plus two gaps has at most 563 before the screen ends at 720;
    // taller rows fall shorter still.
    PlaceAt(2.0f * row + gap + 1.0f);
    // The 61 is the spare unit plus the control's height of 60.
    const float controlTop = 2.0f * row + gap + 61.0f;
    Tap({250, controlTop - 30.0f});
    ASSERT_TRUE(dropdown->IsOpen());
    EXPECT_FLOAT_EQ(ListRect().Y, controlTop + gap);
    EXPECT_FLOAT_EQ(ListRect().YMax(), 720.0f) << "shortened to the screen";
    EXPECT_NE(ListRoot()->Find("List")->GetComponent<ScrollRect>(), nullptr);
}

TEST_F(DropdownTest, TheListClosesWhenTheControlIsDestroyedDisabledOrNoLongerInteractable) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"disabled", [this] { dropdown->SetEnabled(false); }},
        {"deactivated", [this] { control->SetActive(false); }},
        {"not interactable", [this] { dropdown->SetInteractable(false); }},
        {"under a blocked group", [this] { canvas->AddComponent<CanvasGroup>().SetInteractable(false); }},
        {"canvas hidden", [this] { canvas->GetComponent<Canvas>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Press opens the list without a pointer, and its true result also shows that the previous
        // case was undone.
        ASSERT_TRUE(dropdown->Press());
        ASSERT_TRUE(dropdown->IsOpen());
        c.act();
        engine.Step(FRAME);
        EXPECT_FALSE(dropdown->IsOpen());
        engine.Step(FRAME);
        EXPECT_EQ(ListRoot(), nullptr);
        // Back to a usable control for the next case.
        dropdown->SetEnabled(true);
        control->SetActive(true);
        dropdown->SetInteractable(true);
        canvas->GetComponent<Canvas>()->SetEnabled(true);
        // The group exists only once the fourth case has added it. It stays on the canvas for the
        // fifth, so it has to be made interactable again.
        if (CanvasGroup* group = canvas->GetComponent<CanvasGroup>()) {
            group->SetInteractable(true);
        }
    }

    ASSERT_TRUE(dropdown->Press());
    // The list is a root of its own and no child of the control, so it does not go away merely
    // because the control's children do.
    engine.Destroy(*control);
    engine.Step(FRAME);
    EXPECT_EQ(engine.RootScene().FindRoot("Dropdown List"), nullptr) << "destroyed with the control";
    Tap({250, 370});
    EXPECT_EQ(clicksUnder, 1) << "nothing is left over the screen";
    EXPECT_TRUE(changes.empty());
}

} // namespace
} // namespace engine::test
