/*
 * Checks which UI element receives a pointer and which events follow from press to release. The
 * tests build canvases and elements, drive them with taps or single touches, and mostly compare
 * the strings that recorders append to one shared journal. A pointer goes first to the topmost hit
 * element and then to the nearest handler up its parents. The press stays with that handler unless
 * a drag by another object takes it over. The journal keeps the order of events, so it is cleared
 * between steps to limit each expectation to its own tap.
 */
#include "UiFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

class PointerRoutingTest : public UiFixture {
protected:
    // The recorder writes to the fixture's journal under its object's name, so the events of
    // several elements form one sequence and their relative order can be compared.
    PointerRecorder& Record(SceneObject& object) { return object.AddComponent<PointerRecorder>(journal); }
};

// The rectangles overlap on purpose: LowButton spans 0 to 400 and HighButton 200 to 600 on both
// axes, so (300, 300) lies on both and (100, 100) on the low one alone. First and Second share x
// 700 to 800 on the same canvas, which leaves sibling order to decide at (750, 100).
TEST_F(PointerRoutingTest, TheTopmostElementTakesThePointerAcrossCanvasesAndSiblings) {
    SceneObject& low = MakeCanvas("Low", 0);
    SceneObject& high = MakeCanvas("High", 5);
    Record(MakeElement(low, "LowButton", {0, 0, 400, 400}));
    Record(MakeElement(high, "HighButton", {200, 200, 400, 400}));
    SceneObject& first = MakeElement(low, "First", {600, 0, 200, 200});
    SceneObject& second = MakeElement(low, "Second", {700, 0, 200, 200});
    Record(first);
    Record(second);

    Tap({300, 300});
    EXPECT_EQ(journal, (Journal{"HighButton down", "HighButton up", "HighButton click"}))
        << "higher sort order wins";
    journal.clear();
    Tap({100, 100});
    EXPECT_EQ(journal, (Journal{"LowButton down", "LowButton up", "LowButton click"}))
        << "outside the top element";
    journal.clear();
    // -1 puts the later-made canvas below the one at 0, so the same point now goes to the other
    // button.
    high.GetComponent<Canvas>()->SetSortingOrder(-1);
    Tap({300, 300});
    EXPECT_EQ(journal.front(), "LowButton down") << "the sort order decides, not creation";
    journal.clear();
    Tap({750, 100});
    EXPECT_EQ(journal.front(), "Second down") << "the later sibling is drawn over the earlier one";
    journal.clear();
    high.GetComponent<Canvas>()->SetEnabled(false);
    // Low drops under High's -1, so the disabled canvas would be first in line by sort order.
    // (500, 500) is on HighButton and off every element of Low.
    low.GetComponent<Canvas>()->SetSortingOrder(-2);
    Tap({500, 500});
    EXPECT_TRUE(journal.empty()) << "a hidden canvas takes no hits";
}

// Order 50 against 0 would favour the world canvas if only the numbers counted. Both elements
// cover (50, 50), while (200, 200) is on the indicator alone, which shows that it does take hits
// where the menu does not reach.
TEST_F(PointerRoutingTest, CameraCanvasesSitUnderOverlayCanvasesAndHideWithTheirCamera) {
    SceneObject& overlay = MakeCanvas("Overlay", 0);
    SceneObject& world = MakeCanvas("World", 50);
    Camera& camera = engine.CreateObject("MenuCamera").AddComponent<Camera>();
    Canvas& worldCanvas = *world.GetComponent<Canvas>();
    worldCanvas.SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    worldCanvas.SetWorldCamera(&camera);
    worldCanvas.SetPlaneDistance(80.0f);
    Record(MakeElement(overlay, "Menu", {0, 0, 100, 100}));
    Record(MakeElement(world, "Indicator", {0, 0, 400, 400}));
    Tap({50, 50});
    EXPECT_EQ(journal.front(), "Menu down") << "an overlay canvas is above a camera canvas of any order";
    journal.clear();
    Tap({200, 200});
    EXPECT_EQ(journal.front(), "Indicator down");
    journal.clear();
    // Nothing on the canvas itself changes here: its shown state follows from the camera assigned
    // to it, so hits stop with the camera.
    camera.SetEnabled(false);
    EXPECT_FALSE(worldCanvas.IsShown());
    Tap({200, 200});
    EXPECT_TRUE(journal.empty()) << "a camera canvas shows only with its camera";
    worldCanvas.SetWorldCamera(nullptr);
    EXPECT_TRUE(worldCanvas.IsShown()) << "without a camera it draws like an overlay canvas";
}

// Under writes to the journal and Over counts clicks through its button, so the two outcomes
// cannot be confused: a journal entry means the tap went through the window, a click means the
// group let the button act.
TEST_F(PointerRoutingTest, CanvasGroupsLetHitsThroughOrStopInteraction) {
    SceneObject& low = MakeCanvas("Low", 0);
    SceneObject& high = MakeCanvas("High", 1);
    Record(MakeElement(low, "Under", {0, 0, 400, 400}));
    SceneObject& window = MakeElement(high, "Window", {0, 0, 400, 400}, false);
    CanvasGroup& group = window.AddComponent<CanvasGroup>();
    SceneObject& buttonObject = MakeElement(window, "Over", {0, 0, 400, 400});
    Button& button = buttonObject.AddComponent<Button>();
    int clicks = 0;
    (void)button.OnClick().AddListener([&] { ++clicks; });

    group.SetBlocksRaycasts(false);
    Tap({100, 100});
    EXPECT_EQ(journal, (Journal{"Under down", "Under up", "Under click"}))
        << "a non-blocking group lets hits through";
    EXPECT_EQ(clicks, 0);
    journal.clear();

    group.SetBlocksRaycasts(true);
    // Blocking and interaction are separate switches. With blocking on and interaction off the tap
    // ends at Over, so neither Under nor the button reacts, yet the point still counts as over the
    // UI.
    group.SetInteractable(false);
    Tap({100, 100});
    EXPECT_TRUE(journal.empty()) << "a non-interactable group still takes the hit";
    EXPECT_EQ(clicks, 0) << "and its button does not click";
    EXPECT_TRUE(events->IsPointerOverUI({100, 100}));
    EXPECT_FALSE(button.IsInteractable());

    group.SetInteractable(true);
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    // The group is switched off while its interaction flag is false, so the count goes from 1 to 2
    // only if a disabled group's settings are ignored.
    group.SetEnabled(false);
    group.SetInteractable(false);
    Tap({100, 100});
    EXPECT_EQ(clicks, 2) << "a disabled group has no say";
}

TEST_F(PointerRoutingTest, AClickNeedsTheReleaseOverThePressedElement) {
    SceneObject& canvas = MakeCanvas("Canvas");
    Record(MakeElement(canvas, "A", {0, 0, 100, 100}));
    Record(MakeElement(canvas, "B", {200, 0, 100, 100}));
    // A threshold far above the moves used keeps drags out of this test: the longest, from (50,
    // 50) to (500, 500), is about 636 px.
    events->SetDragThreshold(1000.0f);

    Touch(0, TouchPhase::Began, {50, 50});
    Touch(0, TouchPhase::Moved, {250, 50});
    Touch(0, TouchPhase::Ended, {250, 50});
    EXPECT_EQ(journal, (Journal{"A down", "A up"}))
        << "released over another element: up goes to the pressed one";
    journal.clear();

    Touch(0, TouchPhase::Began, {50, 50});
    Touch(0, TouchPhase::Moved, {500, 500});
    Touch(0, TouchPhase::Moved, {60, 60});
    Touch(0, TouchPhase::Ended, {60, 60});
    EXPECT_EQ(journal, (Journal{"A down", "A up", "A click"})) << "leaving and coming back still clicks";
    journal.clear();

    // The touches are interleaved: ids 3 and 4 hold A and B at the same time, and releasing one
    // must leave the other's press in place. Canceling still sends up to B, so a press is closed
    // either way, but no click follows.
    Touch(3, TouchPhase::Began, {50, 50});
    Touch(4, TouchPhase::Began, {250, 50});
    Touch(3, TouchPhase::Ended, {50, 50});
    Touch(4, TouchPhase::Canceled, {250, 50});
    EXPECT_EQ(journal, (Journal{"A down", "B down", "A up", "A click", "B up"}))
        << "each finger has its own press; a canceled touch does not click";
}

// The button handles presses and the list around it handles drags, so a finger can start with one
// object and end with the other. Until the drag begins the list hears nothing, because the press
// went to the nearer handler.
TEST_F(PointerRoutingTest, ADragBeginsPastTheThresholdAndTakesThePressFromAnotherObject) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& list = MakeElement(canvas, "List", {0, 0, 400, 400});
    Record(list); // drags
    SceneObject& item = MakeElement(list, "Item", {0, 0, 100, 100});
    Button& button = item.AddComponent<Button>();
    int clicks = 0;
    (void)button.OnClick().AddListener([&] { ++clicks; });
    ASSERT_FLOAT_EQ(events->DragThreshold(), EventSystem::DEFAULT_DRAG_THRESHOLD);

    Touch(0, TouchPhase::Began, {50, 50});
    Touch(0, TouchPhase::Moved, {56, 50});
    Touch(0, TouchPhase::Stationary, {56, 50});
    EXPECT_TRUE(journal.empty()) << "6 px is under the threshold";
    EXPECT_FALSE(events->FindPointer(0)->Dragging);
    EXPECT_TRUE(button.IsPointerDown());
    // (58, 58) is 8 px away on each axis, about 11.3 px from the press, which passes the
    // threshold. Begin and the first drag both come from this one move.
    Touch(0, TouchPhase::Moved, {58, 58});
    EXPECT_EQ(journal, (Journal{"List begin", "List drag"}));
    EXPECT_FALSE(button.IsPointerDown()) << "the dragging list took the pointer from the button";
    Touch(0, TouchPhase::Moved, {70, 58});
    EXPECT_EQ(journal.back(), "List drag");
    // Delta covers the last move only: 70 - 58 = 12, not the 20 px since the press.
    EXPECT_EQ(events->FindPointer(0)->Delta, Vec2(12, 0));
    Touch(0, TouchPhase::Ended, {70, 58});
    EXPECT_EQ(journal.back(), "List end");
    EXPECT_EQ(clicks, 0) << "a drag is not a click";
    EXPECT_EQ(events->FindPointer(0), nullptr);

    journal.clear();
    // (300, 300) is on the list but outside the 100-unit item, so the list is both the pressed and
    // the dragging object. Its press is not taken away, and the release gives up and click before
    // the end of the drag, even after 30 px of travel.
    Touch(0, TouchPhase::Began, {300, 300});
    Touch(0, TouchPhase::Moved, {330, 300});
    Touch(0, TouchPhase::Ended, {330, 300});
    EXPECT_EQ(journal, (Journal{"List down", "List begin", "List drag", "List up", "List click", "List end"}))
        << "the object that drags keeps its own press";
}

TEST_F(PointerRoutingTest, AnElementDestroyedOrHiddenWhilePressedGetsNothingMore) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& doomed = MakeElement(canvas, "Doomed", {0, 0, 100, 100});
    Record(doomed);
    SceneObject& hidden = MakeElement(canvas, "Hidden", {200, 0, 100, 100});
    Record(hidden);
    Touch(0, TouchPhase::Began, {50, 50});
    Touch(1, TouchPhase::Began, {250, 50});
    engine.Destroy(doomed);
    hidden.SetActive(false);
    // A frame runs between the changes and the releases, while both fingers are still down. The
    // releases must then send nothing to either element, and the pointer itself must still be
    // forgotten.
    engine.Step(1.0f / 60.0f);
    Touch(0, TouchPhase::Ended, {50, 50});
    Touch(1, TouchPhase::Ended, {250, 50});
    EXPECT_EQ(journal, (Journal{"Doomed down", "Hidden down"}));
    EXPECT_EQ(events->FindPointer(0), nullptr);
}

// The badge is the hit element at (25, 25), but only the card has a handler, so the search passes
// the icon on its way up the parents. The hit is settled before that search, which is why Other, a
// later sibling drawn over the card, can block it without having a handler.
TEST_F(PointerRoutingTest, EventsBubbleToTheNearestHandler) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& card = MakeElement(canvas, "Card", {0, 0, 300, 300});
    Record(card);
    SceneObject& icon = MakeElement(card, "Icon", {0, 0, 100, 100});
    SceneObject& badge = MakeElement(icon, "Badge", {0, 0, 50, 50});
    Tap({25, 25});
    EXPECT_EQ(journal, (Journal{"Card down", "Card up", "Card click"})) << "from the badge up past the icon";
    journal.clear();

    // An element that takes no hits lets the pointer reach what is under it.
    SceneObject& other = MakeElement(canvas, "Other", {0, 0, 300, 300});
    other.GetComponent<Image>()->SetRaycastTarget(false);
    Tap({25, 25});
    EXPECT_EQ(journal.front(), "Card down");
    journal.clear();
    // The search goes up from Other through the canvas and finds no handler. It does not go back
    // to try the card underneath.
    other.GetComponent<Image>()->SetRaycastTarget(true);
    Tap({25, 25});
    EXPECT_TRUE(journal.empty()) << "a hit element without a handler up its chain swallows the pointer";
    other.SetActive(false);
    badge.GetComponent<Image>()->SetEnabled(false);
    icon.SetActive(false);
    Tap({200, 200});
    EXPECT_EQ(journal.front(), "Card down");
}

TEST_F(PointerRoutingTest, PointerOverUiAnswersInputPerFinger) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& panel = MakeElement(canvas, "Panel", {0, 0, 200, 200});
    EXPECT_TRUE(events->IsPointerOverUI({100, 100}));
    EXPECT_FALSE(events->IsPointerOverUI({300, 100}));
    EXPECT_FALSE(events->IsPointerOverUI({200, 100})) << "the right edge is outside";

    // One finger is put on the panel and one beside it, and the step makes both known to Input
    // before it is asked by finger id.
    Input::InjectTouch(2, TouchPhase::Began, 100, 100);
    Input::InjectTouch(5, TouchPhase::Began, 900, 100);
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(Input::IsPointerOverUI(2));
    EXPECT_FALSE(Input::IsPointerOverUI(5));
    EXPECT_FALSE(Input::IsPointerOverUI(7)) << "an absent finger";
    // No frame runs between these changes and the questions, so the answer has to come from a new
    // hit test at the finger's position, not from a result kept since the last step.
    panel.SetActive(false);
    EXPECT_FALSE(Input::IsPointerOverUI(2)) << "answers for the scene as it is now";
    panel.SetActive(true);
    canvas.SetActive(false);
    EXPECT_FALSE(Input::IsPointerOverUI(2));
}

} // namespace
} // namespace engine::test
