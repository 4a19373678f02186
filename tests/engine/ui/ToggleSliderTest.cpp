/*
 * Checks toggles, toggle groups and sliders through simulated touches and direct setter calls.
 * Listeners write toggle changes to the journal and slider changes to `values`, so a test can
 * check the resulting state as well as which notifications came, and in which order. Silent
 * setters change the state and leave both lists alone. Coordinates matter: a tap reaches the
 * control whose rectangle contains it, and a slider turns the position along its axis into a
 * value.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <cmath>

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

class ToggleSliderTest : public UiFixture {
protected:
    /// A toggle filling `rect`, with a check mark child, whose changes go to the journal as
    /// "<name> on" / "<name> off".
    Toggle& MakeToggle(SceneObject& canvas, const std::string& name, Rect rect) {
        SceneObject& object = MakeElement(canvas, name, rect);
        Toggle& toggle = object.AddComponent<Toggle>();
        // The check covers the whole toggle, so taps in these tests land on the child's area as
        // well and must still flip the parent.
        SceneObject& check = MakeElement(object, name + "Check", {0, 0, rect.Width, rect.Height});
        toggle.SetCheckGraphic(check.GetComponent<Image>());
        (void)toggle.OnValueChanged().AddListener(
            [this, name](bool on) { journal.push_back(name + (on ? " on" : " off")); });
        return toggle;
    }
    /// A 0..10 slider on (100, 100, 200, 200) whose changes go to `values`.
    Slider& MakeSlider(SceneObject& canvas) {
        Slider& slider = MakeElement(canvas, "Slider", {100, 100, 200, 200}).AddComponent<Slider>();
        // The range is set before the listener is added, so a change it might cause is not
        // recorded.
        slider.SetRange(0.0f, 10.0f);
        (void)slider.OnValueChanged().AddListener([this](float value) { values.push_back(value); });
        return slider;
    }

    std::vector<float> values;
};

TEST_F(ToggleSliderTest, ToggleFlipsOnClickShowsItsCheckAndNotifiesOncePerChange) {
    SceneObject& canvas = MakeCanvas("Canvas");
    Toggle& toggle = MakeToggle(canvas, "Music", {0, 0, 100, 100});
    Graphic& check = *toggle.CheckGraphic();
    EXPECT_FALSE(check.Enabled()) << "the check follows the state from the start";

    Tap({50, 50});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.Enabled());
    Tap({50, 50});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check.Enabled());
    EXPECT_EQ(journal, (Journal{"Music on", "Music off"}));

    toggle.SetIsOn(false); // no change, no call
    // The graphic follows even a silent change, while the journal stays at its two entries.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check.Enabled());
    EXPECT_EQ(journal.size(), 2u);

    toggle.SetInteractable(false);
    Tap({50, 50});
    EXPECT_FALSE(toggle.Press());
    // The toggle's own flag is restored first, so that the group alone has to stop the next tap.
    toggle.SetInteractable(true);
    canvas.AddComponent<CanvasGroup>().SetInteractable(false);
    Tap({50, 50});
    EXPECT_TRUE(toggle.IsOn()) << "neither its flag nor a canvas group lets a click through";
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ToggleSliderTest, ClickByNameFlipsAToggleButNotASlider) {
    SceneObject& canvas = MakeCanvas("Canvas");
    Toggle& toggle = MakeToggle(canvas, "Music", {0, 0, 100, 100});
    (void)MakeSlider(canvas);
    EXPECT_TRUE(events->ClickByName("Music").IsOk());
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(journal, (Journal{"Music on"}));
    // A slider has no click action, so the call fails with a message and leaves the value alone.
    EXPECT_EQ(events->ClickByName("Slider").Error(), "'Slider' has no Button or Toggle");
    EXPECT_TRUE(values.empty());
}

TEST_F(ToggleSliderTest, GroupKeepsAtMostOneOnAndReselectingTheOnToggleKeepsIt) {
    SceneObject& canvas = MakeCanvas("Canvas");
    ToggleGroup& group = canvas.AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle(canvas, "A", {0, 0, 100, 100});
    Toggle& b = MakeToggle(canvas, "B", {100, 0, 100, 100});
    Toggle& c = MakeToggle(canvas, "C", {200, 0, 100, 100});
    // The toggles join while all are off, so joining changes nothing and the journal starts empty.
    for (Toggle* toggle : {&a, &b, &c}) {
        toggle->SetGroup(&group);
    }
    EXPECT_FALSE(group.AnyTogglesOn());

    Tap({50, 50});
    Tap({150, 50});
    // The toggle that loses its place is notified before the one that takes it: "A off" comes
    // ahead of "B on".
    EXPECT_EQ(journal, (Journal{"A on", "A off", "B on"}));
    EXPECT_EQ(group.ActiveToggle(), &b);
    Tap({150, 50});
    EXPECT_TRUE(b.IsOn()) << "without switch-off the on toggle stays on";
    EXPECT_EQ(journal.size(), 3u);

    journal.clear();
    c.SetIsOnWithoutNotify(true);
    EXPECT_FALSE(b.IsOn());
    EXPECT_TRUE(journal.empty()) << "a silent change turns the others off silently";

    group.SetAllowSwitchOff(true);
    // The point lies in C, which the silent change above left on. With switch-off allowed, the tap
    // may leave the group with none on.
    Tap({250, 50});
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(journal, (Journal{"C off"}));

    // A toggle that joins while on wins; one that leaves is no longer kept apart.
    journal.clear();
    a.SetIsOn(true);
    Toggle& d = MakeToggle(canvas, "D", {300, 0, 100, 100});
    // D is turned on before it has a group, so A is untouched until the join. Joining then turns A
    // off with a notification, while D, whose state does not change, reports nothing.
    d.SetIsOnWithoutNotify(true);
    d.SetGroup(&group);
    EXPECT_EQ(journal, (Journal{"A on", "A off"}));
    // Once D has left, A and D can be on together, and SetAllTogglesOff reaches A but not D.
    d.SetGroup(nullptr);
    a.SetIsOn(true);
    EXPECT_TRUE(d.IsOn());
    group.SetAllTogglesOff();
    EXPECT_EQ(group.ActiveToggle(), nullptr);
    EXPECT_TRUE(d.IsOn());

    // B is destroyed while still a member. Turning C on afterwards makes the group deal with its
    // other members, which must no longer include B.
    engine.Destroy(b.GetSceneObject());
    engine.Step(1.0f / 60.0f);
    c.SetIsOn(true);
    EXPECT_EQ(group.ActiveToggle(), &c) << "a destroyed member drops out of the group";
}

TEST_F(ToggleSliderTest, SliderTakesItsValueFromThePointerInEachDirection) {
    struct Case {
        SliderDirection Direction;
        float AtQuarter; // value pressed a quarter along the rectangle from its bottom-left
        FillMethod Fill;
        bool Reversed;
    };
    // A quarter of 0..10 is 2.5; the two reversed directions measure from the far end and give 10
    // - 2.5 = 7.5.
    const Case cases[] = {
        {SliderDirection::LeftToRight, 2.5f, FillMethod::Horizontal, false},
        {SliderDirection::RightToLeft, 7.5f, FillMethod::Horizontal, true},
        {SliderDirection::BottomToTop, 2.5f, FillMethod::Vertical, false},
        {SliderDirection::TopToBottom, 7.5f, FillMethod::Vertical, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.Direction));
        // Each case gets its own canvas, destroyed at the end of the loop, so that the next case's
        // touches cannot land on an old slider.
        SceneObject& canvas = MakeCanvas("Canvas");
        Slider& slider = MakeSlider(canvas);
        slider.SetDirection(test.Direction);
        SceneObject& area = MakeElement(slider.GetSceneObject(), "HandleArea", {0, 0, 200, 200}, false);
        RectTransform& handle = RectTransform::Of(MakeElement(area, "Handle", {0, 0, 20, 20}));
        handle.SetPivot({0.5f, 0.5f});
        Image& fill = *MakeElement(slider.GetSceneObject(), "Fill", {0, 0, 200, 200}).GetComponent<Image>();
        slider.SetHandleRect(&handle);
        slider.SetFillImage(&fill);
        // Anything recorded during setup is dropped, so the list holds just the changes made by
        // the touches.
        values.clear();

        Touch(0, TouchPhase::Began, {150, 150}); // a quarter along either axis
        EXPECT_FLOAT_EQ(slider.Value(), test.AtQuarter);
        // (250 - 100) / 200 = 0.75 on both axes, so the same drag serves all four directions.
        Touch(0, TouchPhase::Moved, {250, 250}); // drags to three quarters
        Touch(0, TouchPhase::Ended, {250, 250});
        EXPECT_FLOAT_EQ(slider.Value(), 10.0f - test.AtQuarter);
        // Two entries for three touch events: the release is at the last drag position and changes
        // nothing.
        EXPECT_EQ(values, (std::vector<float>{test.AtQuarter, 10.0f - test.AtQuarter}));

        EXPECT_EQ(fill.Type(), ImageType::Filled);
        EXPECT_EQ(fill.GetFillMethod(), test.Fill);
        EXPECT_EQ(fill.FillReversed(), test.Reversed);
        EXPECT_FLOAT_EQ(fill.FillAmount(), slider.NormalizedValue());
        // The handle's centre sits under the pointer where the value was last set.
        const Vec2 centre = handle.ScreenRect().Center();
        const bool vertical = test.Fill == FillMethod::Vertical;
        EXPECT_FLOAT_EQ(vertical ? centre.y : centre.x, 250.0f);
        // Across its axis the handle ignores the pointer's 250 and stays at the middle, 100 + 200
        // / 2 = 200.
        EXPECT_FLOAT_EQ(vertical ? centre.x : centre.y, 200.0f) << "centred across the slider";

        engine.Destroy(canvas);
        engine.Step(1.0f / 60.0f);
    }
}

TEST_F(ToggleSliderTest, SliderClampsRoundsWholeNumbersAndNotifiesOnlyOnChange) {
    SceneObject& canvas = MakeCanvas("Canvas");
    Slider& slider = MakeSlider(canvas);
    slider.SetValue(12.0f);
    // 15 is clamped to 10, which the slider already holds, so no second notification follows.
    // Likewise -3 becomes 0 and is reported, and the NaN after it is ignored.
    slider.SetValue(15.0f);
    EXPECT_EQ(slider.Value(), 10.0f);
    slider.SetValue(-3.0f);
    slider.SetValue(NAN);
    EXPECT_EQ(values, (std::vector<float>{10.0f, 0.0f}));

    slider.SetValue(2.6f);
    slider.SetWholeNumbers(true);
    EXPECT_EQ(slider.Value(), 3.0f) << "turning whole numbers on rounds the value";
    // 3.4 rounds to the current 3, so nothing is reported, and neither is it for the tap after it.
    slider.SetValue(3.4f);
    Tap({154, 150}); // 0.27 along: 2.7 rounds to 3
    EXPECT_EQ(slider.Value(), 3.0f);
    Tap({172, 150}); // 3.6 rounds to 4
    EXPECT_EQ(values, (std::vector<float>{10.0f, 0.0f, 2.6f, 3.0f, 4.0f}));

    values.clear();
    slider.SetValueWithoutNotify(8.0f);
    EXPECT_EQ(slider.Value(), 8.0f);
    EXPECT_TRUE(values.empty());
    slider.SetRange(0.0f, 5.0f);
    EXPECT_EQ(values, (std::vector<float>{5.0f})) << "a narrower range pulls the value in";
    // Whole numbers are still on. The old value 5 is clamped to 2.8; rounding that to 3 would
    // leave the range, so 2.8 stays.
    slider.SetRange(2.2f, 2.8f);
    EXPECT_FLOAT_EQ(slider.Value(), 2.8f) << "no whole number inside: clamped, not rounded out";
    // A maximum below the minimum is raised to it, giving the range 7..7. Its width is zero, so
    // the normalized value cannot come from a division.
    slider.SetRange(7.0f, 3.0f);
    EXPECT_EQ(slider.MaxValue(), 7.0f);
    EXPECT_EQ(slider.Value(), 7.0f);
    EXPECT_EQ(slider.NormalizedValue(), 0.0f) << "an empty range reads as 0";
}

TEST_F(ToggleSliderTest, NonInteractableSliderIgnoresPressAndDrag) {
    SceneObject& canvas = MakeCanvas("Canvas");
    Slider& slider = MakeSlider(canvas);
    Touch(0, TouchPhase::Began, {150, 150});
    // Interaction is switched off between press and drag. The 2.5 from the press remains, and
    // neither the move nor the later tap at the middle adds a value.
    slider.SetInteractable(false);
    Touch(0, TouchPhase::Moved, {250, 150});
    Touch(0, TouchPhase::Ended, {250, 150});
    Tap({200, 150});
    EXPECT_EQ(values, (std::vector<float>{2.5f})) << "it stops following a drag it had begun";

    slider.SetInteractable(true);
    // The slider's own flag is on again here, so what blocks the tap is the group on its parent.
    canvas.AddComponent<CanvasGroup>().SetInteractable(false);
    Tap({200, 150});
    EXPECT_EQ(slider.Value(), 2.5f);
}

} // namespace
} // namespace engine::test
