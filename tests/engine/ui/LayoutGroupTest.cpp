/*
 * Builds layout groups, layout elements and size fitters on a canvas, has their layout resolved,
 * and compares the resulting screen rectangles with numbers worked out by hand. Most tests follow
 * one order: create and configure, call Resolve, then read, because rectangles read earlier would
 * still be the ones the elements were made with. Resolve also reports how much was laid out, which
 * shows that an unchanged canvas costs nothing. The last test leaves Resolve out and relies on
 * pointer handling to bring the layout up to date. Y grows upward from the bottom of the screen,
 * so the first child of a column has the largest Y.
 */
#include "UiFixture.h"

#include "engine/render/Font.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

constexpr auto HORIZONTAL = RectTransform::Axis::Horizontal;
constexpr auto VERTICAL = RectTransform::Axis::Vertical;

class LayoutGroupTest : public UiFixture {
protected:
    LayoutGroupTest() : canvasObject(MakeCanvas("Canvas")), canvas(*canvasObject.GetComponent<Canvas>()) {}

    // Returns the number of layouts done: 1 after a change to a canvas with a single group, 0 when
    // nothing has changed since the last call.
    int Resolve() { return LayoutGroup::ResolveLayouts(canvas); }
    /// A child that asks for its sizes through a LayoutElement (negative: left to its source).
    SceneObject& MakeSized(SceneObject& parent, const std::string& name, LayoutSizes x, LayoutSizes y) {
        // The 10×10 rectangle is only a starting size; the group is expected to replace it with
        // one based on the sizes set below.
        SceneObject& object = MakeElement(parent, name, {0, 0, 10, 10}, false);
        LayoutElement& element = object.AddComponent<LayoutElement>();
        // Applies x to the horizontal axis and y to the vertical one. With {-1, 50, 1} for x, the
        // element prefers a width of 50, takes one flexible share, and leaves its minimum unset.
        for (const auto& [axis, sizes] : {std::pair{HORIZONTAL, x}, std::pair{VERTICAL, y}}) {
            element.SetMinSize(axis, sizes.Min);
            element.SetPreferredSize(axis, sizes.Preferred);
            element.SetFlexibleSize(axis, sizes.Flexible);
        }
        return object;
    }
    static Rect ScreenRectOf(SceneObject& object) { return RectTransform::Of(object).ScreenRect(); }

    // Must stay declared before canvas: members are initialised in declaration order, and canvas
    // is fetched from this object.
    SceneObject& canvasObject;
    Canvas& canvas;
};

TEST_F(LayoutGroupTest, RowsAndColumnsFollowPaddingSpacingAlignmentAndStretch) {
    struct Case {
        const char* name;
        bool vertical;
        // The first number is the left padding and the third the top: {10, 0, 5, 0} puts the first
        // child's left edge at 10 and its top edge at 95 in the 100-high row.
        LayoutPadding padding;
        float spacing;
        // Places the children as one block along the group and each child separately across it. In
        // the centred row the block is 50 + 20 + 30 = 100 wide, so it starts at (400 - 100) / 2 =
        // 150, while the heights 20 and 40 give Y 40 and 30.
        TextAnchor alignment;
        // Affects only the direction across the group. The stretched column makes its children 200
        // - 10 - 10 = 180 wide but keeps their heights of 20 and 40.
        bool stretch;
        Rect first, second;
    };
    // Rows sit in 400×100, columns in 200×300; children are 50×20 and 30×40 (rows) or 80×40 (columns).
    const Case cases[] = {
        {"row, defaults", false, {}, 0, TextAnchor::UpperLeft, false, {0, 80, 50, 20}, {50, 60, 30, 40}},
        {"row, padding and spacing",
         false,
         {10, 0, 5, 0},
         10,
         TextAnchor::UpperLeft,
         false,
         {10, 75, 50, 20},
         {70, 55, 30, 40}},
        {"row, centred",
         false,
         {},
         20,
         TextAnchor::MiddleCenter,
         false,
         {150, 40, 50, 20},
         {220, 30, 30, 40}},
        {"row, lower right, stretched",
         false,
         {},
         0,
         TextAnchor::LowerRight,
         true,
         {320, 0, 50, 100},
         {370, 0, 30, 100}},
        {"column, defaults", true, {}, 0, TextAnchor::UpperLeft, false, {0, 280, 50, 20}, {0, 240, 80, 40}},
        {"column, padding, spacing, stretched",
         true,
         {10, 10, 10, 10},
         5,
         TextAnchor::UpperLeft,
         true,
         {10, 270, 180, 20},
         {10, 225, 180, 40}},
        {"column, lower centre",
         true,
         {},
         0,
         TextAnchor::LowerCenter,
         false,
         {75, 40, 50, 20},
         {60, 0, 80, 40}},
    };
    for (const Case& c : cases) {
        SceneObject& group =
            MakeElement(canvasObject, c.name, c.vertical ? Rect{0, 0, 200, 300} : Rect{0, 0, 400, 100});
        // The cast gives both branches a common type; the conditional operator cannot find one
        // between two different derived classes.
        LinearLayoutGroup& layout =
            c.vertical ? static_cast<LinearLayoutGroup&>(group.AddComponent<VerticalLayoutGroup>())
                       : group.AddComponent<HorizontalLayoutGroup>();
        layout.SetPadding(c.padding);
        layout.SetSpacing(c.spacing);
        layout.SetChildAlignment(c.alignment);
        layout.SetStretchCross(c.stretch);
        // Starts far from its expected place, so the check passes only if the group really moves
        // it.
        SceneObject& first = MakeElement(group, "First", {300, 300, 50, 20});
        SceneObject& second = MakeElement(group, "Second", {0, 0, c.vertical ? 80.0f : 30.0f, 40});
        Resolve();
        ExpectRect(ScreenRectOf(first), c.first, std::string(c.name) + ": first");
        ExpectRect(ScreenRectOf(second), c.second, std::string(c.name) + ": second");
        group.SetActive(false); // out of the next cases' way
    }
}

TEST_F(LayoutGroupTest, FlexibleChildrenShareTheRoomAndShrinkTowardTheirMin) {
    SceneObject& row = MakeElement(canvasObject, "Row", {0, 0, 300, 50}, false);
    row.AddComponent<HorizontalLayoutGroup>();
    // The three preferred widths take 150 of 300. The other 150 is split 1 to 2, so One grows by
    // 50 to 100, Two by 100 to 150, and Fixed starts at 250.
    SceneObject& one = MakeSized(row, "One", {-1, 50, 1}, {-1, 50, -1});
    SceneObject& two = MakeSized(row, "Two", {-1, 50, 2}, {-1, 50, -1});
    SceneObject& fixed = MakeElement(row, "Fixed", {0, 0, 50, 50}, false);
    Resolve();
    ExpectRect(ScreenRectOf(one), {0, 0, 100, 50}, "one share of the 150 left");
    ExpectRect(ScreenRectOf(two), {100, 0, 150, 50}, "two shares");
    ExpectRect(ScreenRectOf(fixed), {250, 0, 50, 50}, "an element with no layout sizes keeps its own");

    SceneObject& narrow = MakeElement(canvasObject, "Narrow", {0, 100, 100, 50}, false);
    narrow.AddComponent<HorizontalLayoutGroup>();
    // The preferred widths add up to 160 in a row of 100. A can give up 60 and B 40, so at 60 % A
    // loses 36 and ends at 44, B loses 24 and ends at 56, and together they fill the row exactly.
    SceneObject& a = MakeSized(narrow, "A", {20, 80, -1}, {-1, 50, -1});
    SceneObject& b = MakeSized(narrow, "B", {40, 80, -1}, {-1, 50, -1});
    Resolve();
    // 60 too many of the 100 the two can give up: each gives up 60 % of its room above its min.
    EXPECT_NEAR(ScreenRectOf(a).Width, 44.0f, 1e-3f);
    EXPECT_NEAR(ScreenRectOf(b).Width, 56.0f, 1e-3f);
    EXPECT_NEAR(ScreenRectOf(b).X, 44.0f, 1e-3f);
}

TEST_F(LayoutGroupTest, InactiveAndIgnoringChildrenAreSkippedAndChangesLayOutOnce) {
    SceneObject& column = MakeElement(canvasObject, "Column", {0, 0, 100, 300}, false);
    column.AddComponent<VerticalLayoutGroup>().SetSpacing(10);
    SceneObject& top = MakeElement(column, "Top", {0, 0, 100, 40});
    SceneObject& hidden = MakeElement(column, "Hidden", {0, 0, 100, 40});
    // Lies over the top-right corner of Top, where a child placed by the group could not be.
    SceneObject& badge = MakeElement(column, "Badge", {70, 270, 30, 30});
    badge.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    SceneObject& bottom = MakeElement(column, "Bottom", {0, 0, 100, 40});
    hidden.SetActive(false);

    // Top takes y 260 to 300. After the spacing of 10, Bottom takes 210 to 250, with no gap left
    // for the hidden child between them.
    EXPECT_EQ(Resolve(), 1);
    ExpectRect(ScreenRectOf(top), {0, 260, 100, 40}, "top");
    ExpectRect(ScreenRectOf(bottom), {0, 210, 100, 40}, "bottom takes the inactive child's place");
    ExpectRect(ScreenRectOf(badge), {70, 270, 30, 30}, "an ignoring child keeps its own rectangle");
    EXPECT_EQ(Resolve(), 0) << "nothing changed, nothing laid out";

    hidden.SetActive(true);
    EXPECT_EQ(Resolve(), 1);
    ExpectRect(ScreenRectOf(bottom), {0, 160, 100, 40}, "after the child is activated");
    // Top now takes 240 to 300 and Hidden 190 to 230, which pushes Bottom down to 140.
    RectTransform::Of(top).SetSizeDelta({100, 60});
    EXPECT_EQ(Resolve(), 1);
    ExpectRect(ScreenRectOf(bottom), {0, 140, 100, 40}, "after a child is resized");
    EXPECT_EQ(Resolve(), 0);
    // The group owns the position of its children, so moving one by hand makes the layout stale,
    // and the next pass puts it back.
    RectTransform::Of(top).SetAnchoredPosition({500, 500});
    EXPECT_EQ(Resolve(), 1);
    ExpectRect(ScreenRectOf(top), {0, 240, 100, 60}, "a child moved by hand is placed again");
}

TEST_F(LayoutGroupTest, GridWrapsFromItsStartCornerAlongItsStartAxis) {
    struct Case {
        const char* name;
        // Decides where the first cell goes within the block of cells, not where the block sits in
        // the grid. From the upper right the columns are still at 0, 60, 120 and 180, but filling
        // starts at 180, so the second cell is at 120.
        GridLayoutGroup::Corner corner;
        // The direction that is filled first. By columns from the lower left, cell 0 is at (0,
        // 110), cell 1 above it at (0, 160), and cell 4 opens the third column at (120, 110).
        RectTransform::Axis axis;
        GridLayoutGroup::Constraint constraint;
        // Zero for the flexible cases, where the width decides: four columns need 4 × 50 + 3 × 10
        // = 230 of 250, and a fifth would need 290.
        int count;
        Rect second, fifth;
        // Rows of 40 with gaps of 10 between them: two rows give 90, three give 140.
        float preferredHeight;
    };
    using Corner = GridLayoutGroup::Corner;
    using Constraint = GridLayoutGroup::Constraint;
    // Five 50×40 cells, 10 apart, in a 250×200 grid: four columns fit.
    const Case cases[] = {
        {"flexible, upper left",
         Corner::UpperLeft,
         HORIZONTAL,
         Constraint::Flexible,
         0,
         {60, 160, 50, 40},
         {0, 110, 50, 40},
         90},
        {"flexible, upper right",
         Corner::UpperRight,
         HORIZONTAL,
         Constraint::Flexible,
         0,
         {120, 160, 50, 40},
         {180, 110, 50, 40},
         90},
        {"two rows, lower left, by columns",
         Corner::LowerLeft,
         VERTICAL,
         Constraint::FixedRowCount,
         2,
         {0, 160, 50, 40},
         {120, 110, 50, 40},
         90},
        {"two columns",
         Corner::UpperLeft,
         HORIZONTAL,
         Constraint::FixedColumnCount,
         2,
         {60, 160, 50, 40},
         {0, 60, 50, 40},
         140},
    };
    for (const Case& c : cases) {
        SceneObject& object = MakeElement(canvasObject, c.name, {0, 0, 250, 200}, false);
        GridLayoutGroup& grid = object.AddComponent<GridLayoutGroup>();
        grid.SetCellSize({50, 40});
        grid.SetSpacing({10, 10});
        grid.SetStartCorner(c.corner);
        grid.SetStartAxis(c.axis);
        grid.SetConstraint(c.constraint, c.count);
        std::vector<SceneObject*> cells;
        for (int i = 0; i < 5; ++i) {
            cells.push_back(&MakeElement(object, "Cell" + std::to_string(i), {0, 0, 10, 10}));
        }
        Resolve();
        ExpectRect(ScreenRectOf(*cells[1]), c.second, std::string(c.name) + ": second cell");
        ExpectRect(ScreenRectOf(*cells[4]), c.fifth, std::string(c.name) + ": fifth cell");
        EXPECT_NEAR(grid.SizesAlong(VERTICAL).Preferred, c.preferredHeight, 1e-3f) << c.name;
        object.SetActive(false);
    }
}

TEST_F(LayoutGroupTest, NestedGroupsFitTheirContentAndFollowAddedAndRemovedRows) {
    // A list anchored at the top-left that grows downward, one row per item: icon and label.
    SceneObject& list = canvasObject.CreateChild("List");
    RectTransform& listRect = RectTransform::Of(list);
    // Anchors and pivot at the top-left corner hold the top edge at 720, so a change of height
    // moves only the bottom edge.
    listRect.SetAnchors({0, 1}, {0, 1});
    listRect.SetPivot({0, 1});
    // The height of 0 is a placeholder that the fitter replaces; the width of 300 stays because
    // only the vertical fit is set.
    listRect.SetSizeDelta({300, 0});
    VerticalLayoutGroup& column = list.AddComponent<VerticalLayoutGroup>();
    column.SetPadding({10, 10, 10, 10});
    column.SetSpacing(5);
    column.SetStretchCross(true);
    list.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // The row's own 10×10 does not count: its group reports the taller of icon and label, 40, as
    // the height, and the column stretches the width to 300 - 20 = 280.
    const auto addRow = [&](const std::string& name) -> SceneObject& {
        SceneObject& row = MakeElement(list, name, {0, 0, 10, 10}, false);
        HorizontalLayoutGroup& layout = row.AddComponent<HorizontalLayoutGroup>();
        layout.SetSpacing(8);
        layout.SetChildAlignment(TextAnchor::MiddleLeft);
        MakeElement(row, "Icon", {0, 0, 40, 40});
        MakeSized(row, "Label", {-1, 120, -1}, {-1, 30, -1});
        return row;
    };
    addRow("Row0");
    SceneObject& row1 = addRow("Row1");
    addRow("Row2");

    Resolve();
    // 10 + 3 × 40 + 2 × 5 + 10 = 150. The second row's lower edge is 720 - 10 - 40 - 5 - 40 = 625.
    EXPECT_NEAR(listRect.GetRect().Height, 150.0f, 1e-3f) << "padding, three rows of 40, two gaps";
    ExpectRect(ScreenRectOf(row1), {10, 625, 280, 40}, "the second row, stretched across");
    ExpectRect(ScreenRectOf(row1.Child(0)), {10, 625, 40, 40}, "its icon");
    // X is 10 + 40 for the icon + 8 for the spacing; the label is 10 lower than the row, so it
    // sits 5 above its bottom edge.
    ExpectRect(ScreenRectOf(row1.Child(1)), {58, 630, 120, 30}, "its label, centred on the row");
    EXPECT_NEAR(column.SizesAlong(HORIZONTAL).Preferred, 20.0f + 40 + 8 + 120, 1e-3f)
        << "a group's preferred width comes from its children's";

    SceneObject& row3 = addRow("Row3");
    Resolve();
    EXPECT_NEAR(listRect.GetRect().Height, 195.0f, 1e-3f) << "after a row is added";
    ExpectRect(ScreenRectOf(row3), {10, 535, 280, 40}, "the added row at the end");

    engine.Destroy(row1);
    // Destruction completes in a frame step, so without this the column could still count the
    // removed row.
    engine.Step(1.0f / 60.0f);
    Resolve();
    EXPECT_NEAR(listRect.GetRect().Height, 150.0f, 1e-3f) << "after a row is removed";
    ExpectRect(ScreenRectOf(row3), {10, 580, 280, 40}, "the last row moved up");
}

TEST_F(LayoutGroupTest, FitterSizesATextToItsGlyphs) {
    // Glyph sizes depend on the installed font, so the test needs one and compares with the text's
    // own preferred sizes instead of fixed numbers.
    if (!Font::Default()) {
        GTEST_SKIP() << "no TrueType font installed";
    }
    SceneObject& label = MakeElement(canvasObject, "Label", {0, 0, 10, 10}, false);
    Text& text = label.AddComponent<Text>();
    text.SetText("Grenade launcher");
    // Keeps the text on one line; wrapping would tie its layout to the 10-unit starting width.
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    ContentSizeFitter& fitter = label.AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Resolve();
    EXPECT_NEAR(ScreenRectOf(label).Width, text.PreferredWidth(), 1e-3f);
    EXPECT_NEAR(ScreenRectOf(label).Height, text.PreferredHeight(), 1e-3f);
    const float oneLine = text.PreferredWidth();
    text.SetText("Grenade launcher, heavy");
    Resolve();
    EXPECT_GT(ScreenRectOf(label).Width, oneLine) << "a longer text, a wider rectangle";
    EXPECT_NEAR(ScreenRectOf(label).Width, text.PreferredWidth(), 1e-3f);
}

TEST_F(LayoutGroupTest, PointerHitsSeeTheLayoutOfTheSameFrame) {
    SceneObject& row = MakeElement(canvasObject, "Row", {0, 0, 400, 100}, false);
    row.AddComponent<HorizontalLayoutGroup>().SetChildAlignment(TextAnchor::MiddleRight);
    // Made at x 0 to 100, but right alignment in the 400-wide row puts it at 300 to 400. A tap at
    // 350 therefore hits it only if the layout is resolved before the hit test.
    SceneObject& item = MakeElement(row, "Item", {0, 0, 100, 100});
    item.AddComponent<PointerRecorder>(journal);
    Tap({350, 50}); // where the group puts it, not where it was made
    EXPECT_EQ(journal, (std::vector<std::string>{"Item down", "Item up", "Item click"}));
}

} // namespace
} // namespace engine::test
