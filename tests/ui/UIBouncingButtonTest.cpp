/*
 * Runs the bouncing button through its scale and colour pulse and checks when it starts, repeats
 * and stops. The fixture builds one button with one tinted image and steps a frame before the
 * tests call StartBounce and StopBounce. Progress is measured by stepping a known number of frames
 * and reading the scale and the green channel. The last test builds its own engine, because the
 * flag it checks must be set before the first frame.
 */
#include "ui/UIBouncingButton.h"

#include "WidgetFixture.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace bulwark {
namespace {

class UIBouncingButtonTest : public test::WidgetFixture {
protected:
    UIBouncingButtonTest() {
        Build([this](engine::SceneObject& canvas) {
            engine::SceneObject& object = canvas.CreateChild("Button");
            m_Image = &object.AddComponent<engine::Image>();
            m_Button = &object.AddComponent<UIBouncingButton>();
            // The peak scale is 1 + 0.2 = 1.2, and the bounce time covers one half-cycle, so 30
            // steps reach the peak and 60 bring the button back to 1.
            m_Button->m_ScaleOffset = 0.2f;
            m_Button->m_BounceTime = 0.5f;
            m_Button->m_ChangeColor = true;
            m_Button->m_DefaultColor = {1.0f, 1.0f, 1.0f, 1.0f};
            // Green is 1 in the default colour and 0 in the bounce colour, so that channel alone
            // shows how far the colour pulse has come.
            m_Button->m_BounceColor = {1.0f, 0.0f, 0.0f, 1.0f};
            m_Button->m_Images = {m_Image};
        });
        Steps(1);
    }
    [[nodiscard]] float Scale() const { return m_Button->GetTransform().LocalScale().x; }

    engine::Image* m_Image = nullptr;
    UIBouncingButton* m_Button = nullptr;
};

TEST_F(UIBouncingButtonTest, PulsesInRealTimeAndAStartWhileBouncingStartsNothingMore) {
    const std::size_t before = engine::TweenManager::Get().ActiveCount();
    m_Button->StartBounce();
    const std::size_t oneBounce = engine::TweenManager::Get().ActiveCount();
    EXPECT_EQ(oneBounce, before + 2) << "a scale and a colour pulse";
    m_Button->StartBounce();
    EXPECT_EQ(engine::TweenManager::Get().ActiveCount(), oneBounce);

    engine::Time::SetTimeScale(0.0f); // a popup pauses the game; the pulse goes on
    Steps(30);                         // one half-cycle of 0.5 s
    EXPECT_NEAR(Scale(), 1.2f, 1e-3f);
    EXPECT_NEAR(m_Image->Color().g, 0.0f, 1e-3f);
    Steps(30);
    EXPECT_NEAR(Scale(), 1.0f, 1e-3f) << "yoyo: back down";
    EXPECT_NEAR(m_Image->Color().g, 1.0f, 1e-3f);
}

TEST_F(UIBouncingButtonTest, StopLeavesTheScaleAtExactlyOneAndEndsEveryPulse) {
    m_Button->StartBounce();
    Steps(13); // mid-pulse
    ASSERT_GT(Scale(), 1.0f);
    m_Button->StopBounce();
    EXPECT_EQ(m_Button->GetTransform().LocalScale(), engine::Vec3(1.0f));
    EXPECT_FALSE(m_Button->IsBouncing());
    // The colour at the stop may be anywhere in the pulse; what counts is that later steps no
    // longer change it.
    const engine::Vec4 stoppedColor = m_Image->Color();
    Steps(20);
    EXPECT_EQ(m_Button->GetTransform().LocalScale(), engine::Vec3(1.0f));
    EXPECT_EQ(m_Image->Color(), stoppedColor);

    m_Button->StartBounce(); // starts again after a stop
    Steps(30);
    EXPECT_NEAR(Scale(), 1.2f, 1e-3f);
}

TEST(UIBouncingButtonDefaultTest, BouncesBeforeItsFirstFrameWhenSetToBounceByDefault) {
    EventManager::ResetForTesting();
    engine::Engine engine;
    UIBouncingButton* button = nullptr;
    engine.BuildRootScene([&](engine::Scene& scene) {
        button = &scene.CreateObject("Button").AddComponent<UIBouncingButton>();
        button->m_bounceByDefault = true;
    });
    EXPECT_FALSE(button->IsBouncing());
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(button->IsBouncing());
}

} // namespace
} // namespace bulwark
