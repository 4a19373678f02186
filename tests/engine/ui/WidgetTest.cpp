/*
 * Exercises UI events, buttons, lookup of buttons by name, canvas drawing and text layout. The
 * event tests stand alone, while the widget tests build canvases through UiFixture, where one unit
 * is one pixel. Input tests inject a touch or mouse position and then step the engine, because
 * tints and clicks are checked only after a frame has run; drawing tests skip the engine loop and
 * call a renderer on a local overlay. Listeners write to locals of the test body by reference, so
 * nothing may invoke them once the body has ended.
 */
#include "UiFixture.h"

#include "engine/render/Font.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRenderer.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

// Invoke is expected to work on the listeners present when it starts. A removal made inside it
// still returns true at once, but an addition or a full clear shows only from the next Invoke on.
TEST(UiEventTest, ListenersRunInOrderAndChangesDuringInvokeWaitForTheNext) {
    UiEvent<int> event;
    Journal journal;
    const auto first = event.AddListener([&](int v) { journal.push_back("first " + std::to_string(v)); });
    // Declared before the lambda because the id is known only once AddListener returns, while the
    // lambda needs it later to remove itself. It captures the variable by reference and so sees
    // the assigned value.
    UiEvent<int>::ListenerId selfRemoving = 0;
    selfRemoving = event.AddListener([&](int) {
        journal.push_back("once");
        EXPECT_TRUE(event.RemoveListener(selfRemoving));
        (void)event.AddListener([&](int) { journal.push_back("added"); });
    });
    // Ids of real listeners must differ from 0, since 0 is the answer for a refused one.
    EXPECT_EQ(event.AddListener(nullptr), 0u) << "an empty function is not a listener";
    event.Invoke(1);
    EXPECT_EQ(journal, (Journal{"first 1", "once"}));
    journal.clear();
    // The self-removing listener is gone by now, so "added" was registered just once and runs
    // after "first", in order of registration.
    event.Invoke(2);
    EXPECT_EQ(journal, (Journal{"first 2", "added"}));
    EXPECT_TRUE(event.RemoveListener(first));
    // An id is good for one removal; using it again reports false.
    EXPECT_FALSE(event.RemoveListener(first));
    journal.clear();

    UiEvent<> clear;
    (void)clear.AddListener([&] {
        journal.push_back("clears");
        clear.RemoveAllListeners();
    });
    (void)clear.AddListener([&] { journal.push_back("still runs this time"); });
    clear.Invoke();
    // The first call ran both listeners although the first of them cleared the list. This one
    // finds the list empty, so the journal keeps its two entries.
    clear.Invoke();
    EXPECT_EQ(journal, (Journal{"clears", "still runs this time"}));
}

// A listener without a label is left out of the list instead of appearing as an empty string, and
// removing a listener takes its label along.
TEST(UiEventTest, LabelsListWhatTheLabelledListenersDoInCallOrder) {
    UiEvent<> event;
    (void)event.AddListener([] {}, "UIManager.OnBackButtonClicked");
    const auto unlabelled = event.AddListener([] {});
    const auto transition = event.AddListener([] {}, "UI_CANVAS_TRANSITION SETTINGS_CANVAS");
    EXPECT_EQ(event.Labels(), (Journal{"UIManager.OnBackButtonClicked", "UI_CANVAS_TRANSITION SETTINGS_CANVAS"}));
    EXPECT_TRUE(event.RemoveListener(transition));
    EXPECT_TRUE(event.RemoveListener(unlabelled));
    EXPECT_EQ(event.Labels(), (Journal{"UIManager.OnBackButtonClicked"}));
}

class WidgetTest : public UiFixture {};

// A disabled button must refuse both ways in, the direct Press and a tap through the event system,
// and must keep its listeners meanwhile.
TEST_F(WidgetTest, ButtonClicksOnlyWhileInteractableAndRemoveAllListenersEmptiesIt) {
    SceneObject& canvas = MakeCanvas("Canvas");
    Button& button = MakeElement(canvas, "Play", {0, 0, 100, 100}).AddComponent<Button>();
    Journal journal;
    (void)button.OnClick().AddListener([&] { journal.push_back("a"); });
    (void)button.OnClick().AddListener([&] { journal.push_back("b"); });
    Tap({50, 50});
    EXPECT_EQ(journal, (Journal{"a", "b"}));
    button.SetInteractable(false);
    EXPECT_FALSE(button.Press());
    Tap({50, 50});
    // Still the two entries of the first tap, which covers the refused Press as well as the tap
    // after it.
    EXPECT_EQ(journal.size(), 2u);
    button.SetInteractable(true);
    button.OnClick().RemoveAllListeners();
    EXPECT_EQ(button.OnClick().ListenerCount(), 0u);
    (void)button.OnClick().AddListener([&] { journal.push_back("replaced"); });
    Tap({50, 50});
    EXPECT_EQ(journal.back(), "replaced");
    // "a" and "b" from the first tap plus "replaced" make three; a listener surviving the removal
    // would push the count higher.
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(WidgetTest, ColourTintFollowsTheButtonState) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& object = MakeElement(canvas, "Button", {0, 0, 100, 100});
    Button& button = object.AddComponent<Button>();
    Image& image = *object.GetComponent<Image>();
    // A copy taken up front, so that later checks compare with the block as it was before any
    // state change.
    const ColorBlock colors = button.Colors();
    EXPECT_EQ(button.TargetGraphic(), &image);
    EXPECT_EQ(image.TintColor(), colors.NormalColor);
    Touch(0, TouchPhase::Began, {50, 50});
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(image.TintColor(), colors.PressedColor);
    // Lifting a finger returns to the normal tint and not to the highlighted one; only the mouse
    // below leaves a hover behind.
    Touch(0, TouchPhase::Ended, {50, 50});
    EXPECT_EQ(image.TintColor(), colors.NormalColor);
    Input::InjectMousePosition(60, 60);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(image.TintColor(), colors.HighlightedColor) << "the hovering mouse highlights";
    Input::InjectMousePosition(600, 600);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(image.TintColor(), colors.NormalColor) << "and leaving takes it back";
    // The group sits on the canvas, the button's parent, so the disabled tint has to come from the
    // ancestor: the button's own interactable flag is not touched.
    CanvasGroup& group = canvas.AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(image.TintColor(), colors.DisabledColor)
        << "a group turning non-interactable greys it within a frame";
    // The argument multiplies the tint's alpha. Halving a float is exact here, which permits a
    // plain equality check.
    EXPECT_EQ(image.DrawColor(0.5f).a, colors.DisabledColor.a * 0.5f);
}

// Two buttons share one name on different canvases. Each step below changes one condition, so that
// each refusal has a single reason to report.
TEST_F(WidgetTest, ClickByNameClicksTheShownButtonOrSaysWhyNot) {
    SceneObject& phone = MakeCanvas("PhoneCanvas", 0);
    SceneObject& tablet = MakeCanvas("TabletCanvas", 0);
    int phoneClicks = 0;
    int tabletClicks = 0;
    (void)MakeElement(phone, "PlayButton", {0, 0, 100, 100})
        .AddComponent<Button>()
        .OnClick()
        .AddListener([&] { ++phoneClicks; });
    (void)MakeElement(tablet, "PlayButton", {300, 0, 100, 100})
        .AddComponent<Button>()
        .OnClick()
        .AddListener([&] { ++tabletClicks; });
    phone.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(events->ClickByName("PlayButton").IsOk());
    EXPECT_EQ(phoneClicks, 0) << "the variant on the hidden canvas is passed over";
    EXPECT_EQ(tabletClicks, 1);

    // With both variants hidden, the message names the canvas of the one created first.
    tablet.GetComponent<Canvas>()->SetEnabled(false);
    Status status = events->ClickByName("PlayButton");
    EXPECT_EQ(status.Error(), "'PlayButton' is on the hidden canvas 'PhoneCanvas'");
    tablet.GetComponent<Canvas>()->SetEnabled(true);

    // Order 10 puts the popup above the tablet canvas at 0. The blocker has an Image and no
    // Button, so a plain graphic is enough to cover what lies below.
    SceneObject& popup = MakeCanvas("Popup", 10);
    MakeElement(popup, "ScreenBlocker", {0, 0, 1280, 720});
    EXPECT_EQ(events->ClickByName("PlayButton").Error(), "'PlayButton' is covered by 'ScreenBlocker'");
    // The popup has to go before the next check, or the button would still be reported as covered.
    popup.SetActive(false);

    tablet.Find("PlayButton")->GetComponent<Button>()->SetInteractable(false);
    EXPECT_EQ(events->ClickByName("PlayButton").Error(), "'PlayButton' is not interactable");
    EXPECT_EQ(events->ClickByName("Nothing").Error(), "no object named 'Nothing'");
    EXPECT_EQ(events->ClickByName("TabletCanvas").Error(), "'TabletCanvas' has no Button or Toggle");
    // Only the first call clicked; none of the refused ones reached the listener.
    EXPECT_EQ(tabletClicks, 1);
}

TEST_F(WidgetTest, RendererDrawsCanvasesInOrderWithGroupAlphaAndFill) {
    // Created before the low canvas on purpose: the drawing order must follow the sorting order
    // and not the order of creation.
    SceneObject& high = MakeCanvas("High", 3);
    SceneObject& low = MakeCanvas("Low", 1);
    SceneObject& top = MakeElement(high, "Top", {0, 0, 100, 100});
    top.GetComponent<Image>()->SetColor({0, 0, 1, 1});
    SceneObject& bar = MakeElement(low, "Bar", {0, 0, 200, 10});
    Image& fill = *bar.GetComponent<Image>();
    fill.SetColor({1, 0, 0, 1});
    fill.SetType(ImageType::Filled);
    fill.SetFillAmount(0.25f);
    CanvasGroup& group = low.AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    SceneObject& hidden = MakeElement(low, "Hidden", {0, 0, 10, 10});
    // Zero alpha on the element's own group must yield no quad at all, not an invisible one.
    hidden.AddComponent<CanvasGroup>().SetAlpha(0.0f);

    Overlay overlay;
    UiRenderer renderer(&overlay);
    renderer.OnRender();
    ASSERT_EQ(overlay.QuadCount(), 2u) << "nothing for the transparent element";
    // Each quad takes four vertices: 0 to 3 are the bar and 4 starts the top element. The bar's
    // first two vertices span its filled width, 200 * 0.25 = 50.
    const auto& v = overlay.Vertices();
    EXPECT_EQ(v[0].Color, Overlay::PackColor({1, 0, 0, 0.5f})) << "the low canvas first, at half alpha";
    EXPECT_FLOAT_EQ(v[1].Position.x - v[0].Position.x, 50.0f) << "a quarter of the bar";
    EXPECT_EQ(v[4].Color, Overlay::PackColor({0, 0, 1, 1})) << "the high canvas on top";
    // Emptying the overlay makes the count below that of the second draw alone, which is the bar.
    overlay.Clear();
    high.GetComponent<Canvas>()->SetEnabled(false);
    renderer.Draw(overlay);
    EXPECT_EQ(overlay.QuadCount(), 1u);
}

TEST_F(WidgetTest, TextMeasuresWrapsAlignsAndTruncates) {
    const std::shared_ptr<Font> font = Font::Default();
    if (!font) {
        GTEST_SKIP() << "no TrueType font installed";
    }
    SceneObject& canvas = MakeCanvas("Canvas");
    // Made without an Image, so that every quad counted later is a glyph.
    SceneObject& object = MakeElement(canvas, "Label", {100, 100, 1000, 200}, false);
    Text& text = object.AddComponent<Text>();
    text.SetFont(font);
    text.SetFontSize(20.0f);
    text.SetText("alpha beta gamma");
    const float oneLine = font->MeasureLine("alpha beta gamma", 20.0f);
    EXPECT_FLOAT_EQ(text.PreferredWidth(), oneLine);
    // A single line measures ascent plus descent, and each further line adds one LineHeight. The
    // two-line check and the truncation height below rest on this.
    const float lineBlock = font->Ascent(20.0f) + font->Descent(20.0f);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), lineBlock);

    // One unit of slack keeps "alpha beta" on a line despite rounding, while "gamma" still has to
    // wrap.
    const float narrow = font->MeasureLine("alpha beta", 20.0f) + 1.0f;
    EXPECT_EQ(text.BreakLines(*font, narrow, 20.0f), (std::vector<std::string>{"alpha beta", "gamma"}));
    EXPECT_EQ(text.BreakLines(*font, 1.0f, 20.0f), (std::vector<std::string>{"alpha", "beta", "gamma"}))
        << "a word wider than the line keeps a line of its own";
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(text.BreakLines(*font, 1.0f, 20.0f).size(), 1u);
    text.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    RectTransform::Of(object).SetSizeDelta({narrow, 200});
    EXPECT_FLOAT_EQ(text.PreferredHeight(), lineBlock + font->LineHeight(20.0f));

    // Right alignment puts the line's end at the rectangle's right edge; lower puts it at the bottom.
    text.SetText("x");
    text.SetAlignment(TextAnchor::LowerRight);
    Overlay overlay;
    UiRenderer(&overlay).Draw(overlay);
    ASSERT_EQ(overlay.QuadCount(), 1u);
    const Rect rect = RectTransform::Of(object).ScreenRect();
    float maxX = 0.0f;
    float minY = 1e9f;
    // Takes the extremes over all vertices, so the check does not depend on their order within the
    // quad.
    for (const OverlayVertex& vertex : overlay.Vertices()) {
        maxX = std::max(maxX, vertex.Position.x);
        minY = std::min(minY, vertex.Position.y);
    }
    EXPECT_NEAR(maxX, rect.XMax(), 3.0f);
    // The baseline lies one descent above the bottom edge and "x" stands on it, so its lower edge
    // may be that much higher; the next check limits how far it may fall below.
    EXPECT_NEAR(minY, rect.Y, 3.0f + font->Descent(20.0f));
    EXPECT_GE(minY, rect.Y - 1.0f);

    // Truncation drops the lines that do not fit.
    overlay.Clear();
    text.SetText("x\nx\nx");
    text.SetAlignment(TextAnchor::UpperLeft);
    // Room for exactly two lines; three would need another LineHeight. With one glyph per line,
    // the quad count is the number of lines drawn.
    RectTransform::Of(object).SetSizeDelta({300, lineBlock + font->LineHeight(20.0f)});
    UiRenderer(&overlay).Draw(overlay);
    EXPECT_EQ(overlay.QuadCount(), 2u);
    overlay.Clear();
    text.SetVerticalOverflow(VerticalWrapMode::Overflow);
    UiRenderer(&overlay).Draw(overlay);
    EXPECT_EQ(overlay.QuadCount(), 3u);
}

} // namespace
} // namespace engine::test
