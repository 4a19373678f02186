/*
 * Checks how the fill bars turn a value, a projection and a maximum into three image fills, a text
 * and a text width. MakeBar assembles a bar of either type, FillsOf reads its fills and
 * ExpectFills compares them, so the tests can state a whole bar state as three numbers. The plain
 * bars change at once, while the gradual bar moves one of its fills over half a second, which is
 * sampled by stepping 15 or 30 frames. A simple progress bar is tested alongside them.
 */
#include "ui/UIDynamicFillBarWithText.h"
#include "ui/UIDynamicGradualFillBar.h"
#include "ui/UIProgressBar.h"

#include "WidgetFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace bulwark {
namespace {

// The label's width at a full bar; a fill of 0.3 should narrow it to 200 * 0.3 = 60.
constexpr float TEXT_WIDTH = 200.0f;

// A bar with its three fill images and a value text, made the way the screens make them.
template <typename Bar>
Bar& MakeBar(engine::SceneObject& parent, const std::string& name, bool usingProjection) {
    engine::SceneObject& object = parent.CreateChild(name);
    const auto image = [&object](const char* child) {
        auto& made = object.CreateChild(child).AddComponent<engine::Image>();
        made.SetType(engine::ImageType::Filled);
        return &made;
    };
    // The label gets its size before the bar exists, because the bar measures this width in its
    // Init and later scales the text from it.
    engine::SceneObject& label = object.CreateChild("Value");
    engine::RectTransform::Of(label).SetSizeDelta({TEXT_WIDTH, 30.0f});
    auto& bar = object.AddComponent<Bar>();
    bar.m_NegativeProjectionFillBar = image("Negative");
    bar.m_ProjectionFillBar = image("Projection");
    bar.m_FillBar = image("Fill");
    bar.m_Text = &label.AddComponent<engine::Text>();
    bar.m_UsingProjection = usingProjection;
    return bar;
}

// Fill amounts between 0 and 1. Concrete is m_FillBar, projection is m_ProjectionFillBar and
// negative is the bar that shows what is being lost.
struct Fills {
    float concrete;
    float projection;
    float negative;
};

template <typename Bar>
Fills FillsOf(const Bar& bar) {
    return {bar.m_FillBar->FillAmount(), bar.m_ProjectionFillBar->FillAmount(),
            bar.m_NegativeProjectionFillBar->FillAmount()};
}

// The context names the case in a failure message, since one test calls this several times.
void ExpectFills(const Fills& actual, const Fills& expected, const std::string& context) {
    EXPECT_NEAR(actual.concrete, expected.concrete, 1e-4f) << context << ": concrete";
    EXPECT_NEAR(actual.projection, expected.projection, 1e-4f) << context << ": projection";
    EXPECT_NEAR(actual.negative, expected.negative, 1e-4f) << context << ": negative";
}

// Holds two bars that differ only in m_UsingProjection, so the same call can be compared with and
// without a projection.
class UIFillBarTest : public test::WidgetFixture {
protected:
    UIFillBarTest() {
        Build([this](engine::SceneObject& canvas) {
            m_Projected = &MakeBar<UIDynamicFillBarWithText>(canvas, "Projected", true);
            m_Plain = &MakeBar<UIDynamicFillBarWithText>(canvas, "Plain", false);
        });
        Steps(2); // Init waits a frame before it measures the text
    }
    [[nodiscard]] static float TextWidth(const UIDynamicFillBarWithText& bar) {
        return engine::RectTransform::Of(bar.m_Text->GetSceneObject()).GetRect().Width;
    }

    UIDynamicFillBarWithText* m_Projected = nullptr;
    UIDynamicFillBarWithText* m_Plain = nullptr;
};

TEST_F(UIFillBarTest, InitShowsOnlyTheProjectionBarItUsesAndMeasuresTheFullTextWidth) {
    EXPECT_TRUE(m_Projected->m_ProjectionFillBar->Enabled());
    EXPECT_FALSE(m_Projected->m_NegativeProjectionFillBar->Enabled());
    EXPECT_FALSE(m_Plain->m_ProjectionFillBar->Enabled());
    EXPECT_FLOAT_EQ(m_Projected->MaxWidth(), TEXT_WIDTH);
}

TEST_F(UIFillBarTest, ProjectionsShowTheGainOrTheLossInBarsTextAndTextWidth) {
    struct Case {
        const char* name;
        float value;
        float projection;
        Fills fills;
        bool negativeShown;
        const char* text;
        // The share of TEXT_WIDTH the label should take. It follows the larger of value and
        // projection: 0.5 for a gain from 40 to 50, but 0.4 for a loss from 40 to 25.
        float widthFraction;
    };
    // With a gain the concrete fill stays at the value, 40 / 100 = 0.4, and the projection runs
    // ahead to 0.5. With a loss the concrete fill already drops to the projected 0.25, and the
    // negative bar keeps 0.4 so the difference stays visible. The text shows the value followed by
    // the signed difference, or the value alone when nothing changes.
    const Case cases[] = {
        {"a gain", 40.0f, 50.0f, {0.4f, 0.5f, 0.4f}, false, "40+10", 0.5f},
        {"a loss", 40.0f, 25.0f, {0.25f, 0.25f, 0.4f}, true, "40-15", 0.4f},
        {"no change", 40.0f, 40.0f, {0.4f, 0.4f, 0.4f}, true, "40", 0.4f},
        {"fractions", 12.5f, 13.75f, {0.125f, 0.1375f, 0.125f}, false, "12.5+1.25", 0.1375f},
    };
    // The cases run in order on one bar, so the last gain also proves that the negative bar shown
    // by the two cases before it is hidden again.
    for (const Case& c : cases) {
        m_Projected->FillWithProjection(c.value, c.projection, 100.0f);
        ExpectFills(FillsOf(*m_Projected), c.fills, c.name);
        EXPECT_EQ(m_Projected->m_NegativeProjectionFillBar->Enabled(), c.negativeShown) << c.name;
        EXPECT_EQ(m_Projected->m_Text->GetText(), c.text) << c.name;
        EXPECT_NEAR(TextWidth(*m_Projected), TEXT_WIDTH * c.widthFraction, 1e-3f) << c.name;
    }
}

TEST_F(UIFillBarTest, WithoutProjectionAProjectedFillIsAPlainFill) {
    // The projection of 80 is ignored: both fills are 30 / 100 = 0.3, the text has no difference
    // and the negative bar stays empty.
    m_Plain->FillWithProjection(30.0f, 80.0f, 100.0f);
    ExpectFills(FillsOf(*m_Plain), {0.3f, 0.3f, 0.0f}, "plain");
    EXPECT_EQ(m_Plain->m_Text->GetText(), "30");
    EXPECT_NEAR(TextWidth(*m_Plain), TEXT_WIDTH * 0.3f, 1e-3f);

    m_Plain->Fill(5.0f, 0.0f); // an empty range shows nothing filled, never NaN
    ExpectFills(FillsOf(*m_Plain), {0.0f, 0.0f, 0.0f}, "empty range");
}

TEST_F(UIFillBarTest, ProgressBarFillsColoursAndHidesItsFourImages) {
    UIProgressBar* bar = nullptr;
    Build([&bar](engine::SceneObject& canvas) {
        engine::SceneObject& object = canvas.CreateChild("Progress");
        bar = &object.AddComponent<UIProgressBar>();
        bar->m_BackgroundImage = &object.CreateChild("Background").AddComponent<engine::Image>();
        bar->m_FillImage = &object.CreateChild("Fill").AddComponent<engine::Image>();
        // Both pointers name the same image, so the fill amount and the colour checked below
        // belong to one picture.
        bar->m_ActualFill = bar->m_FillImage;
        bar->m_BorderFrame = &object.CreateChild("Frame").AddComponent<engine::Image>();
    });
    // The two-argument form divides value by maximum, 3 / 4 = 0.75; the one-argument form below
    // takes the fraction itself.
    bar->UpdateBar(3.0f, 4.0f);
    EXPECT_FLOAT_EQ(bar->m_FillImage->FillAmount(), 0.75f);
    bar->UpdateBar(0.25f);
    EXPECT_FLOAT_EQ(bar->m_FillImage->FillAmount(), 0.25f);
    bar->ChangeProgressColor({0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(bar->m_ActualFill->Color(), engine::Vec4(0.0f, 1.0f, 0.0f, 1.0f));
    bar->Hide();
    EXPECT_FALSE(bar->m_BackgroundImage->Enabled());
    EXPECT_FALSE(bar->m_BorderFrame->Enabled());
    bar->Show();
    EXPECT_TRUE(bar->m_FillImage->Enabled());
}

class UIDynamicGradualFillBarTest : public test::WidgetFixture {
protected:
    UIDynamicGradualFillBarTest() {
        Build([this](engine::SceneObject& canvas) {
            m_Bar = &MakeBar<UIDynamicGradualFillBar>(canvas, "Gradual", false);
            m_Bar->m_Background = &m_Bar->GetSceneObject().AddComponent<engine::Image>();
        });
        Steps(2);
        // Every test begins from this fill. It is set without a running change, so the next Fill
        // has a known 0.8 to move away from.
        m_Bar->SetFillAmount(0.8f);
    }
    UIDynamicGradualFillBar* m_Bar = nullptr;
};

TEST_F(UIDynamicGradualFillBarTest, ALossLeavesTheNegativeBarBehindAndShrinksItInHalfASecondOfRealTime) {
    engine::Time::SetTimeScale(0.0f); // runs under a paused game too
    // A loss drops the concrete and projection fills to 0.3 at once and leaves the negative bar at
    // 0.8. That bar shrinks evenly, so after 15 of 30 steps it stands at 0.8 - 0.5 / 2 = 0.55.
    m_Bar->Fill(30.0f, 100.0f);
    ExpectFills(FillsOf(*m_Bar), {0.3f, 0.3f, 0.8f}, "at once");
    Steps(15);
    ExpectFills(FillsOf(*m_Bar), {0.3f, 0.3f, 0.55f}, "half way");
    Steps(15);
    ExpectFills(FillsOf(*m_Bar), {0.3f, 0.3f, 0.3f}, "after 0.5 s");
}

TEST_F(UIDynamicGradualFillBarTest, AGainGrowsTheConcreteBarAndANewFillTakesOverFromWhereTheBarsAre) {
    m_Bar->SetFillAmount(0.2f);
    // For a gain the projection jumps to the target and the concrete fill follows: from 0.2 to 0.6
    // it has reached 0.4 after 15 steps. The negative bar stays at the old fill.
    m_Bar->Fill(60.0f, 100.0f);
    ExpectFills(FillsOf(*m_Bar), {0.2f, 0.6f, 0.2f}, "at once");
    Steps(15);
    ExpectFills(FillsOf(*m_Bar), {0.4f, 0.6f, 0.2f}, "half way");
    m_Bar->Fill(100.0f, 100.0f); // the running change stops; the new one starts at 0.4
    Steps(15);
    // The second change runs from 0.4 to 1.0, so half way is 0.7. The negative bar has moved from
    // 0.2 to 0.4, the fill at which the new change began.
    ExpectFills(FillsOf(*m_Bar), {0.7f, 1.0f, 0.4f}, "half way of the second");
    // These steps make 35 in all, five more than the change needs, so the result also shows that
    // the fill stops at its target.
    Steps(20);
    ExpectFills(FillsOf(*m_Bar), {1.0f, 1.0f, 0.4f}, "done");
}

TEST_F(UIDynamicGradualFillBarTest, AProjectedGainGrowsTheConcreteBarToTheValueNotToTheProjection) {
    m_Bar->m_UsingProjection = true;
    m_Bar->SetFillAmount(0.2f);
    // The projection shows 0.7 at once, while the concrete fill grows only from 0.2 to 40 / 100 =
    // 0.4.
    m_Bar->FillWithProjection(40.0f, 70.0f, 100.0f);
    ExpectFills(FillsOf(*m_Bar), {0.2f, 0.7f, 0.2f}, "at once");
    Steps(30);
    ExpectFills(FillsOf(*m_Bar), {0.4f, 0.7f, 0.2f}, "after 0.5 s");
}

TEST_F(UIDynamicGradualFillBarTest, FillingFromZeroGrowsEveryFill) {
    m_Bar->m_FillFromZero = true;
    m_Bar->Fill(60.0f, 100.0f);
    // The 0.8 set by the fixture is dropped: the concrete fill starts at 0, and the negative bar
    // is 0 as well, so this is shown as a gain although 0.6 is below 0.8.
    ExpectFills(FillsOf(*m_Bar), {0.0f, 0.6f, 0.0f}, "at once");
    Steps(30);
    ExpectFills(FillsOf(*m_Bar), {0.6f, 0.6f, 0.0f}, "after 0.5 s");
}

TEST_F(UIDynamicGradualFillBarTest, AHiddenBarTakesTheNewValueAtOnce) {
    m_Bar->GetSceneObject().SetActive(false);
    m_Bar->Fill(30.0f, 100.0f);
    // No frame is stepped after the Fill, so the new value must be there immediately. The negative
    // bar is 0 rather than 0.8, because no loss is left to play out.
    ExpectFills(FillsOf(*m_Bar), {0.3f, 0.3f, 0.0f}, "inactive object");
    // The object is made active again so that the second half depends on the disabled component
    // alone.
    m_Bar->GetSceneObject().SetActive(true);
    m_Bar->SetEnabled(false);
    m_Bar->Fill(90.0f, 100.0f);
    ExpectFills(FillsOf(*m_Bar), {0.9f, 0.9f, 0.0f}, "disabled bar");
}

TEST_F(UIDynamicGradualFillBarTest, ActivateAndDeActivateShowAndHideTheBarsAndTheBackground) {
    m_Bar->DeActivate();
    EXPECT_FALSE(m_Bar->m_FillBar->Enabled());
    EXPECT_FALSE(m_Bar->m_NegativeProjectionFillBar->Enabled());
    EXPECT_FALSE(m_Bar->m_Background->Enabled());
    m_Bar->Activate();
    EXPECT_TRUE(m_Bar->m_ProjectionFillBar->Enabled());
    EXPECT_TRUE(m_Bar->m_Background->Enabled());
}

} // namespace
} // namespace bulwark
