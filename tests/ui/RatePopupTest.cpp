/*
 * Drives the rating prompt through the real UI: each test builds the settings screen and the
 * prompt into one scene, taps buttons by object name or injects keys and touches, then reads the
 * controller's fields, the preferences and the log. Input takes effect over frames, so the helpers
 * step the engine after an action before anything is checked. The prompt is a single instance,
 * fetched once the first frame has run. Preferences outlive a test, so they are reset both before
 * and after it.
 */
#include "WidgetFixture.h"

#include "core/LocalizationManager.h"
#include "core/LogCapture.h"
#include "scenes/PopupCanvasBuilder.h"
#include "scenes/SettingsCanvasBuilder.h"
#include "ui/RatePopupController.h"
#include "ui/RateStarButtonController.h"
#include "ui/UISprites.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include <gmock/gmock.h>

#include <initializer_list>
#include <string>

namespace bulwark::test {
namespace {

using ::testing::ElementsAre;

/// The rating prompt with the settings screen under it, as the game builds them.
class RatePopupTest : public WidgetFixture {
protected:
    void SetUp() override {
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        LocalizationManager::Refresh();
        UISprites::Load();
        engine::Prefs::Reset();
        (void)m_Engine.GetOrAddSystem<engine::InputSystem>();
        (void)m_Engine.GetOrAddSystem<engine::EventSystem>();
        m_Engine.BuildRootScene([](engine::Scene& scene) {
            BuildSettingsCanvas(scene);
            BuildRatePopupCanvas(scene);
        });
        Steps(1);
        m_Prompt = RatePopupController::Instance();
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests and
        // helpers can use m_Prompt without checking it.
        ASSERT_NE(m_Prompt, nullptr);
    }
    void TearDown() override {
        // Removes a rating that a test has submitted, so that the next test in the same process
        // does not find it.
        engine::Prefs::Reset();
        LocalizationManager::Refresh();
    }

    // The assertion returns from this helper only: a refused tap marks the test as failed, but the
    // calling test goes on. A test that expects a refusal has to ask the EventSystem itself.
    void Click(std::string_view name) {
        engine::EventSystem& events = m_Engine.GetOrAddSystem<engine::EventSystem>();
        const engine::Status clicked = events.ClickByName(name);
        ASSERT_TRUE(clicked.IsOk()) << clicked.Error();
        Steps(1);
    }
    // Press and release get a frame each, so the key is seen going down and coming up again.
    // Without the release it would still count as held at the next press.
    void PressEscape() {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        Steps(1);
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        Steps(1);
    }
    /// A tap near the screen's corner, outside the panel.
    void TapCorner() {
        // The touch begins and ends with the same finger id at the same point, with a frame
        // between, which makes it a tap and not a drag.
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, 10.0f, 10.0f);
        Steps(1);
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, 10.0f, 10.0f);
        Steps(1);
    }
    void Open() {
        m_Prompt->Show();
        Steps(1);
    }
    // An empty handle counts as unlit here, whereas LitFromTheFirst dereferences each handle and
    // so needs all the stars to be alive.
    [[nodiscard]] int LitCount() const {
        int lit = 0;
        for (const auto& star : m_Prompt->rateStarButtonControllers) {
            lit += star.Get() != nullptr && star.Get()->IsLit() ? 1 : 0;
        }
        return lit;
    }
    /// Lit stars are the first ones, never a gap.
    [[nodiscard]] bool LitFromTheFirst() const {
        // Once an unlit star is met, the gap stays set, and a lit star after it fails the check:
        // lit, unlit, lit returns false at the third star. No star lit at all counts as true.
        bool gap = false;
        for (const auto& star : m_Prompt->rateStarButtonControllers) {
            if (star.Get()->IsLit() && gap) {
                return false;
            }
            gap = gap || !star.Get()->IsLit();
        }
        return true;
    }
    [[nodiscard]] bool SubmitAllowed() const { return m_Prompt->submitButton.Get()->IsInteractable(); }

    RatePopupController* m_Prompt = nullptr;
};

TEST_F(RatePopupTest, StartsHiddenAndShowsFiveUnlitStarsWithSubmitLocked) {
    EXPECT_FALSE(m_Prompt->IsVisible());
    // Asserted and not just expected, because the first star is dereferenced further down.
    ASSERT_EQ(m_Prompt->rateStarButtonControllers.size(), 5u);
    Open();
    EXPECT_TRUE(m_Prompt->IsVisible());
    EXPECT_EQ(m_Prompt->starCount, 0);
    EXPECT_EQ(LitCount(), 0);
    EXPECT_FALSE(SubmitAllowed());
    // The tinted pictures: slot colour on the outline, selected colour on the filled star.
    const RateStarButtonController& first = *m_Prompt->rateStarButtonControllers[0].Get();
    EXPECT_EQ(first.buttonImage.Get()->Color(), first.m_SlotColor);
    EXPECT_NE(first.starSprite.Texture, nullptr);
    EXPECT_NE(first.starSlotSprite.Texture, nullptr);
}

TEST_F(RatePopupTest, TappingAStarLightsItAndTheOnesBeforeIt) {
    struct Case {
        std::initializer_list<int> taps;
        int lit;
    };
    // The last tap alone decides the count, whether it goes up or down: 4 then 1 leaves one star
    // lit, and 2, 5, 3 leaves three.
    for (const Case& c : {Case{{3}, 3}, Case{{4, 1}, 1}, Case{{1, 5}, 5}, Case{{2, 5, 3}, 3}, Case{{4}, 4}}) {
        // The prompt is not closed between the cases, so from the second case on it is shown again
        // while already open.
        Open();
        std::string taps;
        for (const int star : c.taps) {
            Click("Star" + std::to_string(star));
            // Collects the taps as text, such as "4 1 ", so that a failure names its case.
            taps += std::to_string(star) + " ";
        }
        EXPECT_EQ(m_Prompt->starCount, c.lit) << taps;
        EXPECT_EQ(LitCount(), c.lit) << taps;
        EXPECT_TRUE(LitFromTheFirst()) << taps;
        EXPECT_TRUE(SubmitAllowed()) << taps;
        // The count starts at one and the list at zero, so with three stars lit the last lit one
        // is at index 2.
        const RateStarButtonController& last = *m_Prompt->rateStarButtonControllers[c.lit - 1].Get();
        EXPECT_EQ(last.buttonImage.Get()->Color(), last.m_SelectedColor) << taps;
    }
}

TEST_F(RatePopupTest, SubmitKeepsTheStarsLocallyAndHides) {
    const LogCapture log;
    Open();
    // Goes past the Click helper, which would fail the test on a refusal, because here the refusal
    // is what is expected.
    EXPECT_FALSE(engine::EventSystem::Current().ClickByName("RateSubmitButton").IsOk()) << "no star yet";
    Click("Star4");
    Click("RateSubmitButton");
    EXPECT_FALSE(m_Prompt->IsVisible());
    EXPECT_FALSE(SubmitAllowed());
    // The default of -1 can't be mistaken for a rating, so a missing key shows up as such.
    EXPECT_EQ(engine::Prefs::GetInt(RatePopupController::RATING_STARS_KEY, -1), 4);
    EXPECT_EQ(log.Count("Rating submitted: 4 of 5 stars"), 1u);

    // Shown again, it starts over.
    Open();
    EXPECT_EQ(m_Prompt->starCount, 0);
    EXPECT_EQ(LitCount(), 0);
}

TEST_F(RatePopupTest, CancelTheBackKeyAndATapOutsideCloseWithoutKeepingAnything) {
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    for (const Case& c : {Case{"cancel", [this] { Click("RateCancelButton"); }},
                          Case{"back key", [this] { PressEscape(); }},
                          Case{"tap outside", [this] { TapCorner(); }}}) {
        Open();
        // Two stars are chosen before each way of closing, so there is a rating that could wrongly
        // be stored.
        Click("Star2");
        c.close();
        EXPECT_FALSE(m_Prompt->IsVisible()) << c.name;
        EXPECT_FALSE(SubmitAllowed()) << c.name;
        // Looks for the key and not for a value: SetUp cleared the preferences, so a key found
        // here would have been written by this closing or an earlier one in the loop.
        EXPECT_FALSE(engine::Prefs::HasKey(RatePopupController::RATING_STARS_KEY)) << c.name;
    }
    // The back key on a hidden prompt does nothing.
    PressEscape();
    EXPECT_FALSE(m_Prompt->IsVisible());
}

TEST_F(RatePopupTest, TheSettingsScreensRateButtonOpensThePrompt) {
    engine::SceneObject* object = m_Engine.Find("SettingsCanvas/SettingsWindow/SettingsPanel/SettingsRateButton");
    ASSERT_NE(object, nullptr);
    engine::Button* rate = object->GetComponent<engine::Button>();
    ASSERT_NE(rate, nullptr);
    // The label names the handler bound to the button, and exactly one is allowed, so an extra
    // binding fails here too.
    EXPECT_THAT(rate->OnClick().Labels(), ElementsAre("RatePopupController.Show"));
    Click("SettingsRateButton");
    EXPECT_TRUE(m_Prompt->IsVisible());
    // The settings under the prompt cannot be reached while it is open.
    EXPECT_FALSE(engine::EventSystem::Current().ClickByName("SettingsBackButton").IsOk());
}

TEST_F(RatePopupTest, ASecondPromptRemovesItself) {
    const LogCapture log;
    // The second controller sits on a bare object without any canvas. A single frame is enough for
    // it to remove its whole object, and the instance stays the one that was built first.
    m_Engine.CreateObject("AnotherPrompt").AddComponent<RatePopupController>();
    Steps(1);
    EXPECT_EQ(m_Engine.Find("AnotherPrompt"), nullptr);
    EXPECT_EQ(RatePopupController::Instance(), m_Prompt);
    EXPECT_EQ(log.Count("A second rating prompt"), 1u);
}

} // namespace
} // namespace bulwark::test
