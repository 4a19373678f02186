/*
 * Drives one joystick with injected touches and reads back the finger it holds, its direction and
 * its settings. A touch goes in through the static Input functions, one frame is stepped, and then
 * the stick's state is checked. The tests cover how a finger is taken, held and let go, how its
 * offset is scaled, clamped and snapped, and how bad settings are corrected. The place where a
 * finger began decides whether it is taken, so Began has to come first.
 */
#include "engine/input/Joystick.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Centre (200, 200), area radius 150, full input at 100 px, dead zone 0.1.
class JoystickTest : public ::testing::Test {
protected:
    JoystickTest() { engine.AddSystem(input); }

    void Frame() { engine.Step(1.0f / 60.0f); }
    // Steps a frame right after the injection, so that the stick has handled the touch when the
    // caller checks it.
    void Touch(int finger, TouchPhase phase, float x, float y) {
        Input::InjectTouch(finger, phase, x, y);
        Frame();
    }

    // Members are built in this order and destroyed in reverse: the input system outlives the
    // engine, and the stick needs a finished engine to be created in.
    InputSystem input;
    Engine engine;
    Joystick& stick = engine.CreateObject("Fixed Joystick").AddComponent<Joystick>();
};

TEST_F(JoystickTest, HoldsAFingerThatBeganInsideUntilItLifts) {
    Touch(4, TouchPhase::Began, 250.0f, 200.0f);
    EXPECT_EQ(stick.FingerId(), 4);
    // 50 px of the 100 px range reads 0.5, so the dead zone of 0.1 cuts off small input without
    // rescaling the rest.
    EXPECT_FLOAT_EQ(stick.Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(stick.Vertical(), 0.0f);
    EXPECT_EQ(stick.HandlePosition(), Vec2(250.0f, 200.0f));

    // It follows the finger anywhere, at most length 1.
    Touch(4, TouchPhase::Moved, 900.0f, 900.0f);
    EXPECT_NEAR(glm::length(stick.Direction()), 1.0f, 1e-5f);
    EXPECT_NEAR(stick.Horizontal(), std::sqrt(0.5f), 1e-5f);

    // Inside the dead zone it reads 0 but keeps the finger.
    Touch(4, TouchPhase::Moved, 205.0f, 195.0f);
    // The offset (5, -5) px gives (0.05, -0.05), whose length of about 0.07 is below 0.1.
    EXPECT_EQ(stick.Direction(), Vec2(0.0f));
    EXPECT_EQ(stick.FingerId(), 4);

    Touch(4, TouchPhase::Ended, 260.0f, 200.0f);
    EXPECT_EQ(stick.FingerId(), -1);
    EXPECT_EQ(stick.Direction(), Vec2(0.0f));
}

TEST_F(JoystickTest, IgnoresFingersThatBeganOutsideOrAreHeldElsewhere) {
    Touch(1, TouchPhase::Began, 600.0f, 200.0f);
    Touch(1, TouchPhase::Moved, 210.0f, 200.0f); // sliding in does not take it
    EXPECT_EQ(stick.FingerId(), -1);

    Joystick& second = engine.CreateObject("Second").AddComponent<Joystick>();
    Touch(2, TouchPhase::Began, 150.0f, 200.0f);
    EXPECT_EQ(stick.FingerId(), 2);
    EXPECT_EQ(second.FingerId(), -1) << "one finger drives one joystick";
    EXPECT_FLOAT_EQ(stick.Horizontal(), -0.5f);

    // A second finger does not steal a held joystick.
    Touch(3, TouchPhase::Began, 250.0f, 250.0f);
    EXPECT_EQ(stick.FingerId(), 2);
    EXPECT_EQ(second.FingerId(), 3);

    // Disabling lets go.
    stick.SetEnabled(false);
    // No frame has been stepped yet, so the release has to happen within SetEnabled.
    EXPECT_EQ(stick.FingerId(), -1);
    EXPECT_EQ(stick.Direction(), Vec2(0.0f));
    Frame();
    EXPECT_EQ(stick.FingerId(), -1);
}

TEST_F(JoystickTest, SnappingGivesEightDirectionsPerAxis) {
    JoystickSettings settings = stick.Settings();
    settings.snapHorizontal = true;
    settings.snapVertical = true;
    stick.SetSettings(settings);
    struct Case {
        float degrees;
        Vec2 snapped;
    };
    // At 20 degrees the raw vertical part is 0.4 * sin(20) = 0.137, above the dead zone, yet it
    // snaps to 0: the angle decides, not the size of the axis.
    const Case cases[] = {{0.0f, {1, 0}},    {20.0f, {1, 0}},   {30.0f, {1, 1}},   {45.0f, {1, 1}},
                          {60.0f, {1, 1}},   {70.0f, {0, 1}},   {90.0f, {0, 1}},   {135.0f, {-1, 1}},
                          {180.0f, {-1, 0}}, {225.0f, {-1, -1}}, {270.0f, {0, -1}}, {340.0f, {1, 0}}};
    int finger = 10;
    for (const Case& c : cases) {
        const float radians = glm::radians(c.degrees);
        Touch(finger, TouchPhase::Began, 200.0f + 40.0f * std::cos(radians), 200.0f + 40.0f * std::sin(radians));
        EXPECT_EQ(stick.Direction(), c.snapped) << c.degrees << " degrees";
        EXPECT_NEAR(glm::length(stick.RawInput()), 0.4f, 1e-4f);
        // Frees the stick, which would otherwise keep this finger and ignore the one of the next
        // case.
        Touch(finger, TouchPhase::Ended, 200.0f, 200.0f);
        ++finger;
    }
    settings.snapVertical = false; // per axis
    stick.SetSettings(settings);
    Touch(finger, TouchPhase::Began, 230.0f, 240.0f);
    EXPECT_EQ(stick.Horizontal(), 1.0f);
    EXPECT_FLOAT_EQ(stick.Vertical(), 0.4f);
}

TEST_F(JoystickTest, SettingsAreBroughtIntoRange) {
    JoystickSettings bad;
    bad.radius = -5.0f;
    bad.handleRange = 0.0f;
    bad.deadZone = 3.0f;
    bad.centre = {std::nanf(""), 10.0f};
    stick.SetSettings(bad);
    EXPECT_GE(stick.Settings().radius, 1.0f);
    EXPECT_GE(stick.Settings().handleRange, 1.0f);
    EXPECT_LT(stick.Settings().deadZone, 1.0f);
    EXPECT_TRUE(std::isfinite(stick.Settings().centre.x));
}

} // namespace
} // namespace engine
