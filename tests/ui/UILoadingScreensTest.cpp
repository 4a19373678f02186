/*
 * Builds the real loading screens and drives them through loading events. The loader is checked
 * for its visibility and bar fill, and the fader for the alpha of its dark background as frames
 * are stepped. Since a fade takes one second, 30 steps are half of it, and the interrupted fades
 * show that a new one continues from the current alpha.
 */
#include "ui/UISceneLoader.h"
#include "ui/UIScreenFader.h"
#include "ui/UIDynamicFillBar.h"

#include "WidgetFixture.h"

#include "core/events/LoadingEvents.h"
#include "scenes/LoadingScreenBuilder.h"

#include "engine/ui/Image.h"

namespace bulwark {
namespace {

class UILoadingScreensTest : public test::WidgetFixture {
protected:
    UILoadingScreensTest() {
        m_Engine.BuildRootScene(&BuildLoadingScreens);
        m_Loader = m_Engine.FindObjectOfType<UISceneLoader>();
        m_Fader = m_Engine.FindObjectOfType<UIScreenFader>();
    }
    [[nodiscard]] float Bar() const { return m_Loader->m_LoadingBar->FillAmount(); }
    [[nodiscard]] float FadeAlpha() const { return m_Fader->m_Background->Color().a; }

    UISceneLoader* m_Loader = nullptr;
    UIScreenFader* m_Fader = nullptr;
};

TEST_F(UILoadingScreensTest, TheLoaderIsShownFromTheStartAndFollowsTheLoadingUntilItEnds) {
    ASSERT_NE(m_Loader, nullptr);
    EXPECT_TRUE(m_Loader->IsLoading()) << "shown before the start-up raises anything";
    EXPECT_TRUE(m_Loader->GetSceneObject().GetComponent<engine::Canvas>()->IsShown());

    EventManager::NotifyEvent(LoadingEvents::LOADING_STARTED);
    EXPECT_FLOAT_EQ(Bar(), 0.0f);
    EventManager::NotifyEvent<int, int>(LoadingEvents::LOADING_PROGRESS, 6, 14);
    EXPECT_NEAR(Bar(), 6.0f / 14.0f, 1e-6f);
    EventManager::NotifyEvent<int, int>(LoadingEvents::LOADING_PROGRESS, 1, 1);
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    EventManager::NotifyEvent(LoadingEvents::LOADING_FINISHED);
    EXPECT_FALSE(m_Loader->IsLoading());
    EXPECT_FALSE(m_Loader->m_LoadingBar->GetSceneObject().ActiveInHierarchy());

    // Progress also arrives while the loader is hidden. The next start must still give an empty
    // bar, not 3 / 4.
    EventManager::NotifyEvent<int, int>(LoadingEvents::LOADING_PROGRESS, 3, 4);
    EventManager::NotifyEvent(LoadingEvents::LOADING_STARTED); // a later load starts from an empty bar
    EXPECT_TRUE(m_Loader->IsLoading());
    EXPECT_FLOAT_EQ(Bar(), 0.0f);
}

TEST_F(UILoadingScreensTest, TheFaderDarkensAndBringsThePictureBackInOneSecondOfRealTimeEach) {
    ASSERT_NE(m_Fader, nullptr);
    EXPECT_FALSE(m_Fader->IsLoading());
    engine::Time::SetTimeScale(0.0f);
    // Fading in refers to the black cover: its alpha rises from 0 to 1 here, and FADE_OUT_SCREEN
    // lowers it again.
    EventManager::NotifyEvent(LoadingEvents::FADE_IN_SCREEN);
    EXPECT_TRUE(m_Fader->IsLoading());
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.0f);
    EXPECT_EQ(engine::Vec3(m_Fader->m_Background->Color()), engine::Vec3(0.0f)) << "black";
    Steps(30);
    EXPECT_NEAR(FadeAlpha(), 0.5f, 1e-3f);
    Steps(30);
    EXPECT_NEAR(FadeAlpha(), 1.0f, 1e-3f);

    EventManager::NotifyEvent(LoadingEvents::FADE_OUT_SCREEN);
    Steps(30);
    EXPECT_NEAR(FadeAlpha(), 0.5f, 1e-3f);
    EXPECT_TRUE(m_Fader->IsLoading());
    // One step more than the remaining half second, so the check falls after the fader has hidden
    // itself.
    Steps(31);
    EXPECT_FALSE(m_Fader->IsLoading()) << "hidden once the picture is back";
}

TEST_F(UILoadingScreensTest, AFadeThatStartsWhileTheOtherRunsTakesOverFromTheAlphaReached) {
    EventManager::NotifyEvent(LoadingEvents::FADE_IN_SCREEN);
    Steps(30);
    EventManager::NotifyEvent(LoadingEvents::FADE_OUT_SCREEN);
    // After 30 steps the alpha is about 0.5 and one step changes it by far less than 0.1. A value
    // between 0.4 and 0.5 therefore means that the fade-out went on from there and did not begin
    // at 1.
    Steps(1);
    EXPECT_LT(FadeAlpha(), 0.5f) << "no jump to black";
    EXPECT_GT(FadeAlpha(), 0.4f);
    Steps(30);
    EventManager::NotifyEvent(LoadingEvents::FADE_IN_SCREEN); // the fade-out never hides it now
    // This is longer than a full fade, so a fade-out still running would have ended and hidden the
    // fader by now.
    Steps(61);
    EXPECT_TRUE(m_Fader->IsLoading());
    EXPECT_NEAR(FadeAlpha(), 1.0f, 1e-3f);
}

} // namespace
} // namespace bulwark
