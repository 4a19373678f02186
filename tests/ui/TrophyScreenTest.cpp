/*
 * Drives the game's trophy screen, with its achievement list and its daily task list, through
 * button presses, tab changes and clock updates. The fixture loads a small set of achievement
 * tracks, builds the canvas, starts the achievement manager and hands it a save, and starts the
 * screen after that so that its slots are filled from the saved progress. Claims are observed
 * through the coin animation event, whose data tells how much is paid and where the coins start.
 * The order in the fixture matters, because each step uses what the one before it has set up.
 */
#include "core/LocalizationManager.h"
#include "core/CoinSpawnData.h"
#include "core/events/AchievementEvents.h"
#include "core/events/UIEvents.h"
#include "progression/AchievementManager.h"
#include "progression/AchievementSaveData.h"
#include "progression/AchievementTrack.h"
#include "progression/DailyTask.h"
#include "scenes/TrophyCanvasBuilder.h"
#include "ui/UIAchievementCanvas.h"
#include "ui/UIAchievementSlot.h"
#include "ui/UIBouncingButton.h"
#include "ui/UICoinAddAnimation.h"
#include "ui/TrophyTabs.h"
#include "ui/UIDailyTaskCanvas.h"
#include "ui/UISprites.h"
#include "ui/UITrophyCanvas.h"
#include "ui/UIVerticalTabbedWindow.h"

#include "WidgetFixture.h"

#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <string>

namespace bulwark {
namespace {

constexpr int KILLS = 60; // past the kill track's first level (50), short of its second (100)

/// The trophy screen as the game builds it, over the achievement tracks of the test data (a kill
/// track, a hidden one, a turret track) and an achievement manager whose save holds KILLS kills.
class TrophyScreenTest : public test::WidgetFixture {
protected:
    TrophyScreenTest() {
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        LocalizationManager::Refresh();
        UISprites::Load();
        // Replaces the game's tracks with a fixed set, so the slot positions, levels and prizes
        // expected below do not change with the game's data. It has to be loaded before the
        // manager and the screen start, since both work from it.
        AchievementTrack::LoadCatalogue(BULWARK_TEST_DATA_DIR "/TrophyAchievements");
        m_Engine.BuildRootScene([this](engine::Scene& scene) {
            m_Achievements = &scene.CreateObject("AchievementManager").AddComponent<AchievementManager>();
            BuildTrophyCanvas(scene);
        });
        // Published before any Init runs, so that the screen and its slots can find the manager
        // when they start.
        Managers::AchievementManager = m_Achievements;
        m_Achievements->StartRoutine(m_Achievements->Init());
        Steps(2);
        // The save sets just the kill count, so the kill track has a level to claim while the
        // turret track stays at 0.
        AchievementSaveData save;
        save.killCount = KILLS;
        m_Achievements->StartRoutine(m_Achievements->UpdateData(save));
        m_Screen = m_Engine.FindObjectOfType<UITrophyCanvas>(true);
        // Started after the save has been handed over, so the first fill of the slots already
        // shows the 60 kills.
        m_Screen->StartRoutine(m_Screen->Init());
        Steps(3);
        m_Tabs = m_Screen->m_TrophyWindow.Get();
        m_AchievementList = m_Engine.FindObjectOfType<UIAchievementCanvas>(true);
        m_DailyList = m_Engine.FindObjectOfType<UIDailyTaskCanvas>(true);
    }
    // The handle is static and outlives the fixture, so it is emptied before the engine and the
    // manager in it are destroyed with the base class.
    ~TrophyScreenTest() override { Managers::AchievementManager = {}; }

    // Looks below the screen's own object, so the path starts with a child of the trophy screen
    // and cannot match something elsewhere in the scene.
    [[nodiscard]] engine::SceneObject& Named(const std::string& path) const {
        engine::SceneObject* found = m_Screen->GetSceneObject().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    [[nodiscard]] UIAchievementSlot& AchievementSlot(int index) const {
        return *m_AchievementList->m_AchievementSlots[static_cast<std::size_t>(index)].Get();
    }

    // This and the pointers below refer to components of the scene, which the engine owns. They
    // are valid for the length of one test.
    AchievementManager* m_Achievements = nullptr;
    UITrophyCanvas* m_Screen = nullptr;
    UIVerticalTabbedWindow* m_Tabs = nullptr;
    UIAchievementCanvas* m_AchievementList = nullptr;
    UIDailyTaskCanvas* m_DailyList = nullptr;
};

TEST_F(TrophyScreenTest, EveryShownTrackFillsItsSlotAndAHiddenTracksSlotStaysDeactivated) {
    // There are more slots than tracks. A track uses the slot of its own index, so the hidden
    // track at 1 leaves a gap and the turret track stays in slot 2.
    ASSERT_EQ(m_AchievementList->m_AchievementSlots.size(), 8u);
    EXPECT_TRUE(AchievementSlot(0).GetSceneObject().ActiveSelf());
    EXPECT_FALSE(AchievementSlot(1).GetSceneObject().ActiveSelf()) << "the hidden track's slot";
    EXPECT_TRUE(AchievementSlot(2).GetSceneObject().ActiveSelf());
    for (int i = 3; i < 8; ++i) {
        EXPECT_FALSE(AchievementSlot(i).GetSceneObject().ActiveSelf()) << "slot " << i << " has no track";
    }
    // The count is shown as it is, not cut off at the goal, so a finished level reads 60 of 50.
    EXPECT_EQ(AchievementSlot(0).AchievementProgressText()->GetText(), "60/50");
    EXPECT_EQ(AchievementSlot(2).AchievementProgressText()->GetText(), "0/3");
    EXPECT_EQ(AchievementTrack::Catalogue()[0]->CurrentSlot(), &AchievementSlot(0));
    EXPECT_EQ(AchievementTrack::Catalogue()[1]->CurrentSlot(), nullptr) << "a hidden track is never put into a slot";

    // A refill on a status change keeps it so.
    EventManager::NotifyEvent(AchievementEvents::ON_ACHIEVEMENT_STATUS_CHANGED);
    EXPECT_FALSE(AchievementSlot(1).GetSceneObject().ActiveSelf());
}

TEST_F(TrophyScreenTest, ACompletedTrackOffersItsClaimAndTheClaimSoundPlaysBeforeThePrizeFlies) {
    UIAchievementSlot& kills = AchievementSlot(0);
    // The screen opens on the daily tab, so the achievement tab is selected before its pulses can
    // be checked.
    m_Screen->Open();
    m_Tabs->SelectTab(static_cast<int>(TrophyTabs::ACHIEVEMENTS));
    ASSERT_TRUE(kills.ClaimButton()->Interactable());
    EXPECT_TRUE(kills.BounceComponent()->IsBouncing());
    EXPECT_FALSE(AchievementSlot(2).ClaimButton()->Interactable());
    EXPECT_FALSE(AchievementSlot(2).BounceComponent()->IsBouncing());
    // Pulses run only where they are seen: a closed list stops them, opening starts them again.
    m_Tabs->SelectTab(static_cast<int>(TrophyTabs::DAILY_TASK));
    EXPECT_FALSE(kills.BounceComponent()->IsBouncing());
    m_Tabs->SelectTab(static_cast<int>(TrophyTabs::ACHIEVEMENTS));
    EXPECT_TRUE(kills.BounceComponent()->IsBouncing());

    // The number of sounds is taken inside the event handler, at the moment the coins start. Read
    // after the press it would be 1 in either order and prove nothing.
    std::vector<std::size_t> soundsAtFlight;
    std::vector<CoinSpawnData> flights;
    const EventSubscription flight = EventManager::Subscribe<CoinSpawnData>(
        UIEvents::UI_SPAWN_COIN_ANIMATION, [&](CoinSpawnData data) {
            soundsAtFlight.push_back(SoundsPlaying());
            flights.push_back(data);
        });
    ASSERT_EQ(SoundsPlaying(), 0u);
    // Taken before the press, so the expected starting point cannot be affected by what the claim
    // changes on the screen.
    const engine::Vec3 button = UICoinAddAnimation::ScreenPointOf(kills.ClaimButton()->GetSceneObject());
    ASSERT_TRUE(kills.ClaimButton()->Press());
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(soundsAtFlight[0], 1u) << "the claim sound plays before the coins start";
    EXPECT_EQ(flights[0].addAmount, 500);
    EXPECT_EQ(flights[0].source, button) << "the coins start at the claim button";

    // Level 1 needs 100 kills: nothing more to claim, and a second press pays nothing.
    EXPECT_EQ(m_Achievements->GetLevelForAchievementTrack(AchievementIdentifier::KILL), 1);
    EXPECT_FALSE(kills.ClaimButton()->Interactable());
    EXPECT_FALSE(kills.BounceComponent()->IsBouncing());
    // Calls the handler directly, since the disabled button would stop a press. The handler has to
    // refuse a second claim by itself.
    kills.OnClaimButtonClicked();
    EXPECT_EQ(flights.size(), 1u);
    // The claim moves the slot on to the next level: the same 60 kills, now measured against 100.
    EXPECT_EQ(kills.AchievementProgressText()->GetText(), "60/100");

}

TEST_F(TrophyScreenTest, TheScreenAlwaysOpensOnTheDailyTabWithBothListsScrollable) {
    m_Screen->Open();
    EXPECT_TRUE(m_DailyList->IsOpen());
    EXPECT_FALSE(m_AchievementList->IsOpen());
    // One slot per task of the day, each filled by its task.
    const auto& tasks = DailyTask::Catalogue();
    ASSERT_EQ(m_DailyList->m_TaskSlots.size(), tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        EXPECT_EQ(tasks[i]->CurrentSlot(), m_DailyList->m_TaskSlots[i].Get()) << "task " << i;
    }
    // Scrolling is enabled for both lists while the screen is open, including the one whose tab is
    // not selected.
    EXPECT_TRUE(m_Screen->achievementListScroll->Enabled());
    EXPECT_TRUE(m_Screen->dailyTaskListScroll->Enabled());

    ASSERT_TRUE(Named("TrophyWindow/TrophyTabColumn/AchievementTabButton").GetComponent<engine::Button>()->Press());
    EXPECT_FALSE(m_DailyList->IsOpen());
    EXPECT_TRUE(m_AchievementList->IsOpen());

    // Closed while the achievement tab is selected, so opening on the daily tab again shows that
    // the selection is reset and not remembered.
    m_Screen->Close();
    EXPECT_FALSE(m_Screen->IsOpen());
    EXPECT_FALSE(m_AchievementList->IsOpen());
    EXPECT_FALSE(m_Screen->achievementListScroll->Enabled());
    m_Screen->Open();
    EXPECT_EQ(m_Tabs->SelectedTabIndex(), static_cast<int>(TrophyTabs::DAILY_TASK));
    EXPECT_TRUE(m_DailyList->IsOpen());
    EXPECT_FALSE(m_AchievementList->IsOpen());
}

TEST_F(TrophyScreenTest, TheFullDailyBarPaysItsPrizeOncePerDay) {
    std::vector<CoinSpawnData> flights;
    const EventSubscription flight = EventManager::Subscribe<CoinSpawnData>(
        UIEvents::UI_SPAWN_COIN_ANIMATION, [&](CoinSpawnData data) { flights.push_back(data); });
    engine::Button& claim = *m_DailyList->m_ClaimButton.Get();
    m_Screen->Open();
    // What the bar pays shows beside its claim.
    ASSERT_EQ(m_DailyList->m_BarPrizeSlots.size(), 1u);
    EXPECT_FALSE(m_DailyList->m_BarPrizeSlots[0].isHidden);
    EXPECT_EQ(m_DailyList->m_BarPrizeSlots[0].prizeAmountText->GetText(), "1000");

    // Just short of full, to show that the claim depends on a complete bar and not on some
    // progress.
    m_DailyList->UpdateProgressBar(0.9f);
    EXPECT_FALSE(claim.Press()) << "a bar short of full offers nothing";
    m_DailyList->UpdateProgressBar(1.0f);
    EXPECT_TRUE(m_DailyList->m_BounceComponent->IsBouncing());
    ASSERT_TRUE(claim.Press());
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].addAmount, 1000) << "UI/DailyTaskBarPrize.json";
    EXPECT_TRUE(m_DailyList->HasClaimed());
    EXPECT_FALSE(claim.Interactable());
    EXPECT_FALSE(m_DailyList->m_BounceComponent->IsBouncing());

    // Tries both ways to a second prize on the same day: the handler called without the button,
    // and a full bar shown again. Neither may add to the one flight.
    m_DailyList->OnClaimButtonClicked();
    m_DailyList->UpdateProgressBar(1.0f); // the manager shows the bar again after a load
    EXPECT_FALSE(claim.Press());
    EXPECT_EQ(flights.size(), 1u) << "claimed today";

    // The next day.
    m_DailyList->ResetProgress();
    m_DailyList->UpdateProgressBar(0.0f);
    m_DailyList->UpdateProgressBar(1.0f);
    ASSERT_TRUE(claim.Press());
    EXPECT_EQ(flights.size(), 2u);
}

TEST_F(TrophyScreenTest, TheCountdownRunsToMidnightAndAReopenedScreenShowsTheTimeItMissed) {
    // Joins the three text fields into one string, so a single comparison covers the whole
    // countdown.
    const auto shown = [this] {
        return m_DailyList->m_ResetsInHour->GetText() + ":" + m_DailyList->m_ResetsInMinute->GetText() + ":" +
               m_DailyList->m_ResetsInSecond->GetText();
    };
    m_Screen->Open();
    // Each field is worked out by itself: 23 - 23 = 0 hours, 59 - 59 = 0 minutes and 60 - 59 = 1
    // second.
    m_DailyList->UpdateClock(23, 59, 59);
    EXPECT_EQ(shown(), "00:00:01");
    // The same sums at midnight give 23, 59 and 60. The seconds run from 60 down to 1, with no
    // carry into the minutes.
    m_DailyList->UpdateClock(0, 0, 0);
    EXPECT_EQ(shown(), "23:59:60");

    // Closed, the screen only remembers the time; opened, it shows it at once.
    m_Screen->Close();
    // Passes hours and minutes without seconds, which is why the seconds are not checked until the
    // full update further down.
    m_DailyList->UpdateClockValues(12, 30);
    m_Screen->Open();
    // 23 - 12 = 11 hours and 59 - 30 = 29 minutes, shown by opening alone, before another clock
    // update arrives.
    EXPECT_EQ(m_DailyList->m_ResetsInHour->GetText(), "11");
    EXPECT_EQ(m_DailyList->m_ResetsInMinute->GetText(), "29");
    m_DailyList->UpdateClock(12, 30, 15);
    EXPECT_EQ(shown(), "11:29:45");
}

} // namespace
} // namespace bulwark
