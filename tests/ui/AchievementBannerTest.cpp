// The unlocked-achievement banner and the in-game achievement tracker as the game builds them:
// both are filled by the achievement itself, and both run in real time, so a paused game shows
// them through.
#include "WidgetFixture.h"

#include "core/LocalizationManager.h"
#include "core/events/AchievementEvents.h"
#include "core/events/MissionEvents.h"
#include "progression/Achievement.h"
#include "progression/AchievementTrack.h"
#include "scenes/AchievementBannerBuilder.h"
#include "scenes/HudCanvasBuilder.h"
#include "ui/PrizeSlot.h"
#include "ui/UIAchievementNotification.h"
#include "ui/UIIngameAchievementTrackManager.h"
#include "ui/UIIngameAchievementTracker.h"
#include "ui/UIProgressBar.h"
#include "ui/UISprites.h"

#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace bulwark::test {
namespace {

/// An achievement that fills the screens as a track does, from plain fields.
class FakeAchievement final : public Achievement {
public:
    // The icon name and play-related flag are preset, so a fake passes the tracker's selection
    // unless a test clears a flag or marks it finished. Progress is a fraction: 0.4 means two
    // fifths of the way to the level.
    FakeAchievement(std::string description, float progress, bool finished = false)
        : m_Text(std::move(description)), m_Progress(progress), m_Finished(finished) {
        m_AchievementIcon = "AchievementKill";
        m_IsRelatedToGamePlay = true;
    }

    // What FillPrizes deals out to the screen's slots, first prize to slot 0. It is left empty by
    // default, in which case every slot is hidden.
    std::vector<PrizeLook> m_Prizes;

    [[nodiscard]] bool IsFinished() const override { return m_Finished; }
    [[nodiscard]] float ProgressPercentage() const override { return m_Progress; }
    [[nodiscard]] std::string Description(int level) const override {
        // The prefix tells the two sources of text apart: the fill methods below write the bare
        // text, so a screen that showed Description(-1) instead would read "any level: ..." and
        // fail the comparison.
        return level < 0 ? "any level: " + m_Text : m_Text;
    }
    void Init() override {}
    void Complete(const PrizeClaimPoints& /*at*/) override {}
    [[nodiscard]] bool IsCompleted() const override { return m_Progress >= 1.0f; }
    void FillAchievementUnlockedPopup(IAchievementNotification& popup) const override {
        popup.SetDescriptionText(m_Text);
        FillPrizes(popup);
    }
    // Progress is scaled to an objective of 50, and the text drops any fraction: 0.4 becomes 20,
    // giving "20/50" and a bar set to 20 out of 50, which is a fill of 0.4.
    void FillAchievementTrackNotification(IAchievementTracker& tracker) const override {
        tracker.SetDescriptionText(m_Text);
        tracker.SetProgressText(std::to_string(static_cast<int>(m_Progress * 50.0f)) + "/50");
        tracker.SetProgress(m_Progress * 50.0f, 50.0f, {0.9f, 0.9f, 0.0f, 1.0f});
        FillPrizes(tracker);
    }

private:
    // Walks the slots the screen has, not the prizes, so prizes beyond the last slot are dropped
    // and slots beyond the last prize are hidden. With one prize and two slots, slot 0 is filled
    // and slot 1 is hidden, which also clears what an earlier achievement left there.
    void FillPrizes(IPrizeDisplay& display) const {
        for (int i = 0; i < display.PrizeSlotCount(); ++i) {
            if (i < static_cast<int>(m_Prizes.size())) {
                display.FillPrizeSlot(i, m_Prizes[static_cast<std::size_t>(i)]);
            } else {
                display.HidePrizeSlot(i);
            }
        }
    }

    std::string m_Text;
    float m_Progress;
    bool m_Finished;
};

/// An achievement that leaves the banner as the base does: only its description(-1) shows.
class PlainAchievement final : public Achievement {
public:
    // Neither fill method is overridden here, so what reaches the banner comes from the base class
    // alone.
    PlainAchievement() { m_AchievementIcon = "AchievementStage"; }
    [[nodiscard]] std::string Description(int /*level*/) const override { return "plain"; }
    void Init() override {}
    void Complete(const PrizeClaimPoints& /*at*/) override {}
    [[nodiscard]] bool IsCompleted() const override { return false; }
};

// The amounts differ on purpose: "500" is written beside its prize, while "1" is the case in which
// the banner leaves the amount text off.
const PrizeLook COINS{"PrizeCoins", "500", true};
const PrizeLook WEAPON{"WeaponShotgun", "1", false};

// Compares the texture and the UV origin, which is enough to tell two pictures on one sheet apart.
// The UV size is not compared.
bool SameSprite(const engine::Sprite& a, const engine::Sprite& b) {
    return a.Texture == b.Texture && a.Uv.X == b.Uv.X && a.Uv.Y == b.Uv.Y;
}

// A slot counts as shown only when its own flag and both of its images agree, so a slot marked as
// visible with a disabled frame or item image fails.
bool Shown(const PrizeSlot& slot) {
    return !slot.isHidden && slot.prizeFrame->Enabled() && slot.prizeItemImage->Enabled();
}

/// A track asset: five levels of `step` more each, paying coins.
std::string TrackJson(std::string_view identifier, int eventIndex, bool relatedToPlay, int step) {
    // Builds the level list first, as the outer object closes over it at the end. With a step of
    // 50 the required amounts are 50, 100, 150, 200 and 250; the comma is put before each level
    // but the first, because JSON allows no trailing one.
    std::string levels;
    for (int level = 1; level <= 5; ++level) {
        levels += (level > 1 ? "," : "") + std::string(R"({"requiredAmount":)") + std::to_string(level * step) +
                  R"(,"prize":{"type":"MoneyPrize","amount":500,"moneySprite":"PrizeCoins"}})";
    }
    // The text is pasted together without escaping, so an identifier must not hold quotes or
    // backslashes. It also forms the name and text keys, which gives tracks with different
    // identifiers different keys.
    return std::string(R"({"type":"PersistentAchievementTrack","m_Identifier":")") + std::string(identifier) +
           R"(","selectedEventIndex":)" + std::to_string(eventIndex) +
           R"(,"m_AchievementIcon":"AchievementKill","m_ShouldShow":true,"m_IsRelatedToGamePlay":)" +
           (relatedToPlay ? "true" : "false") + R"(,"m_TaskNameKey":"name.)" + std::string(identifier) +
           R"(","m_TextKey":"text.)" + std::string(identifier) + R"(","m_MaxLevel":5,"m_Tracks":[)" + levels + "]}";
}

/// A catalogue folder of its own for one test, holding `tracks` (file name, JSON).
class CatalogueFolder {
public:
    // The process id in the folder name keeps test processes that run side by side out of each
    // other's files. Two of these objects alive in one process would share the folder, so a test
    // holds one at a time.
    explicit CatalogueFolder(const std::vector<std::pair<std::string, std::string>>& tracks)
        : m_Folder(std::filesystem::temp_directory_path() / ("bulwark_achievement_banner_" + std::to_string(::getpid()))) {
        // Clears what an earlier run with the same process id may have left; a stale track file
        // would otherwise be loaded along with this test's own.
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
        for (const auto& [name, json] : tracks) {
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // and each file is complete on disk before the catalogue is loaded.
            std::ofstream(m_Folder / (name + ".json")) << json;
        }
        AchievementTrack::LoadCatalogue(m_Folder);
    }
    // A copy would delete the same folder a second time, and could do so while the first object
    // still needs it.
    CatalogueFolder(const CatalogueFolder&) = delete;
    CatalogueFolder& operator=(const CatalogueFolder&) = delete;
    ~CatalogueFolder() { std::filesystem::remove_all(m_Folder); }

private:
    std::filesystem::path m_Folder;
};

class AchievementScreensTest : public WidgetFixture {
protected:
    // The asset root is set before the texts and sprites are loaded. The time scale of zero then
    // applies to every banner and tracker test, so an animation driven by scaled time would never
    // move and its test would fail.
    void SetUp() override {
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        LocalizationManager::Refresh();
        UISprites::Load();
        // Both run in real time: a paused game sees them through.
        engine::Time::SetTimeScale(0.0f);
    }
    void TearDown() override { LocalizationManager::Refresh(); }

    /// Steps until `seconds` of real time have passed.
    void StepFor(float seconds) { Steps(static_cast<int>(std::lround(seconds / DT))); }
};

// ---- the unlocked banner ---------------------------------------------------------------------

class BannerTest : public AchievementScreensTest {
protected:
    void SetUp() override {
        AchievementScreensTest::SetUp();
        // The banner pointer is taken while the scene is being built, and the frame stepped
        // afterwards lets the scene run once before a test looks at it.
        m_Engine.BuildRootScene([this](engine::Scene& scene) { m_Banner = &BuildAchievementBanner(scene); });
        Steps(1);
    }

    // Raises the event instead of calling the banner, so the tests also cover the banner's
    // subscription to it.
    static void Unlock(Achievement& achievement) { EventManager::NotifyAchievementUnlockedEvent(achievement); }
    [[nodiscard]] float Alpha() const { return m_Banner->m_CanvasGroup->Alpha(); }
    [[nodiscard]] std::string Description() const { return m_Banner->m_AchievementDescription->GetText(); }

    UIAchievementNotification* m_Banner = nullptr;
};

TEST_F(BannerTest, IsBuiltHiddenOnItsOwnCanvasOverTheScreensAndTakesNoTouches) {
    engine::SceneObject* canvas = m_Engine.Find("AchievementBannerCanvas");
    ASSERT_NE(canvas, nullptr);
    // Over the HUD (5), the menus (10) and the popups (50); under the sponsor card (60).
    const int order = canvas->GetComponent<engine::Canvas>()->SortingOrder();
    // Together the two bounds leave 51 to 59 for the banner's order.
    EXPECT_GT(order, 50);
    EXPECT_LT(order, 60);
    EXPECT_EQ(m_Banner->GetSceneObject().Name(), "AchievementBanner");
    EXPECT_FALSE(m_Banner->IsShowing());
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(m_Banner->m_CanvasGroup->BlocksRaycasts());
    for (const PrizeSlot& slot : m_Banner->m_PrizeSlots) {
        EXPECT_TRUE(slot.isHidden);
    }
}

TEST_F(BannerTest, TheAchievementFillsItsIconDescriptionAndPrizes) {
    FakeAchievement kills("Kill 50 zombies", 1.0f);
    kills.m_Prizes = {COINS, WEAPON};
    Unlock(kills);

    EXPECT_TRUE(m_Banner->IsShowing());
    EXPECT_EQ(Description(), "Kill 50 zombies");
    EXPECT_TRUE(m_Banner->m_AchievementIcon->Enabled());
    EXPECT_TRUE(SameSprite(m_Banner->m_AchievementIcon->GetSprite(), UISprites::Get("AchievementKill")));
    // An assertion, not an expectation, because the lines below index both slots and must not run
    // on a shorter list.
    ASSERT_EQ(m_Banner->m_PrizeSlots.size(), 2u);
    const PrizeSlot& coins = m_Banner->m_PrizeSlots[0];
    EXPECT_TRUE(Shown(coins));
    EXPECT_TRUE(coins.prizeAmountText->Enabled());
    EXPECT_EQ(coins.prizeAmountText->GetText(), "500");
    // An amount of one is not written.
    EXPECT_TRUE(Shown(m_Banner->m_PrizeSlots[1]));
    EXPECT_FALSE(m_Banner->m_PrizeSlots[1].prizeAmountText->Enabled());

    // The next one that fills nothing shows its any-level description, and no prize of the last.
    StepFor(5.0f);
    PlainAchievement plain;
    Unlock(plain);
    EXPECT_EQ(Description(), "plain");
    for (const PrizeSlot& slot : m_Banner->m_PrizeSlots) {
        EXPECT_FALSE(Shown(slot));
    }
}

// Follows one unlock through its whole course. The checks fall at half the fade, just after it,
// just before the stay ends, halfway through the fade out and just after the end, which comes at
// twice the fade plus the stay.
TEST_F(BannerTest, FadesInStaysAndFadesOutInRealTime) {
    const float fade = m_Banner->m_FadeTime;
    const float stay = m_Banner->m_StayTime;
    ASSERT_GT(fade, 0.0f);
    FakeAchievement kills("Kill 50 zombies", 1.0f);
    Unlock(kills);

    // Halfway through the fade the alpha is only held between 0.2 and 0.8, which allows for frame
    // rounding and for a curve that is not a straight line.
    StepFor(fade * 0.5f);
    EXPECT_GT(Alpha(), 0.2f);
    EXPECT_LT(Alpha(), 0.8f);
    StepFor(fade * 0.5f + 0.05f);
    EXPECT_EQ(Alpha(), 1.0f);
    // The steps so far add up to fade + stay - 0.05, the last moment at which full alpha is still
    // certain.
    StepFor(stay - 0.1f);
    EXPECT_EQ(Alpha(), 1.0f) << "still staying";
    StepFor(0.1f + fade * 0.5f);
    EXPECT_GT(Alpha(), 0.2f);
    EXPECT_LT(Alpha(), 0.8f);
    EXPECT_TRUE(m_Banner->IsShowing());
    StepFor(fade * 0.5f + 0.05f);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(m_Banner->IsShowing());
    EXPECT_FALSE(m_Banner->m_BGImage->Enabled());
    EXPECT_FALSE(m_Banner->m_AchievementIcon->Enabled());
    EXPECT_FALSE(m_Banner->m_AchievementDescription->Enabled());
}

// The second unlock comes halfway through the first one's stay. Its text must replace the old one
// at once, and its stay must be counted afresh instead of using up the half that was left.
TEST_F(BannerTest, ASecondUnlockWhileShowingRestartsTheBannerWithTheNewAchievement) {
    const float fade = m_Banner->m_FadeTime;
    const float stay = m_Banner->m_StayTime;
    FakeAchievement kills("Kill 50 zombies", 1.0f);
    FakeAchievement stages("Reach stage 3", 1.0f);
    Unlock(kills);
    StepFor(fade + stay * 0.5f);

    Unlock(stages);
    EXPECT_EQ(Description(), "Reach stage 3");
    // It goes on from full alpha, and stays its whole time again past the first one's end.
    StepFor(stay * 0.5f + fade);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(m_Banner->IsShowing());
    // By now stay + 2 * fade + 0.1 has passed since the second unlock. That covers a full run, so
    // the banner must be gone even if the restart had spent a fade in again.
    StepFor(stay * 0.5f + fade + 0.1f);
    EXPECT_FALSE(m_Banner->IsShowing());
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(BannerTest, ATrackWhoseCounterReachesItsObjectiveIsAnnounced) {
    // With a step of 50 the first level asks for 50 kills, so the two events below stop one short
    // of it and then land exactly on it.
    const CatalogueFolder folder({{"KillTrack", TrackJson("KILL", 0, true, 50)}});
    AchievementTrack& kills = *AchievementTrack::Catalogue().front();
    kills.Init();

    EventManager::NotifyKillCountIncreaseEvent(48, 49);
    EXPECT_FALSE(m_Banner->IsShowing()) << "short of the objective";
    EventManager::NotifyKillCountIncreaseEvent(49, 50);
    EXPECT_TRUE(m_Banner->IsShowing());
    EXPECT_EQ(Description(), kills.Description(kills.CurrentTrackLevel()));
    EXPECT_TRUE(Shown(m_Banner->m_PrizeSlots[0]));
    EXPECT_EQ(m_Banner->m_PrizeSlots[0].prizeAmountText->GetText(), "500");
}

// ---- the in-game tracker -----------------------------------------------------------------------

TEST(TrackedAchievements, AreThePlayRelatedShownUnfinishedOnesClosestToTheirLevelFirst) {
    FakeAchievement kills("kills", 0.4f);
    FakeAchievement stages("stages", 0.9f);
    FakeAchievement money("money", 0.95f);
    money.m_IsRelatedToGamePlay = false;
    FakeAchievement done("done", 1.0f, true);
    FakeAchievement hidden("hidden", 0.99f);
    hidden.m_ShouldShow = false;
    FakeAchievement waves("waves", 0.4f);
    // The trailing null must be skipped, and kills stands before waves at the same 0.4 so that the
    // tie has an order to keep.
    const std::vector<Achievement*> all{&kills, &money, &done, &stages, &hidden, &waves, nullptr};

    struct Case {
        std::size_t count;
        std::vector<Achievement*> expected;
    };
    // Equal progress keeps the catalogue's order.
    for (const Case& c : {Case{2, {&stages, &kills}}, Case{5, {&stages, &kills, &waves}}, Case{0, {}}}) {
        EXPECT_EQ(UIIngameAchievementTrackManager::SelectTracked(all, c.count), c.expected) << c.count;
    }
}

class TrackerTest : public AchievementScreensTest {
protected:
    void SetUp() override {
        AchievementScreensTest::SetUp();
        ASSERT_TRUE(engine::Screen::SetSize(1280, 720).IsOk());
        m_Engine.BuildRootScene([](engine::Scene& scene) { BuildHudCanvas(scene); });
        m_Hud = m_Engine.Find("HudCanvas");
        ASSERT_NE(m_Hud, nullptr);
        // The canvas is switched on here so that the tracker panel is tested as part of an enabled
        // HUD.
        m_Hud->GetComponent<engine::Canvas>()->SetEnabled(true);
        m_Manager = m_Engine.FindObjectOfType<UIIngameAchievementTrackManager>(true);
        ASSERT_NE(m_Manager, nullptr);
        Steps(1);
    }
    // The screen size is shared by the whole process, so the 1280 by 720 set above is undone
    // before the next test.
    void TearDown() override {
        engine::Screen::Reset();
        AchievementScreensTest::TearDown();
    }

    // The checked access throws on an index beyond the panel's trackers instead of reading past
    // the list.
    [[nodiscard]] UIIngameAchievementTracker& Tracker(std::size_t index) const {
        return *m_Manager->m_AchievementTrackers.at(index).Get();
    }
    [[nodiscard]] engine::Vec2 Position() const { return m_Manager->m_CachedTransform->AnchoredPosition(); }
    [[nodiscard]] engine::Rect PanelRect() const {
        return engine::RectTransform::Of(m_Manager->GetSceneObject()).ScreenRect();
    }

    engine::SceneObject* m_Hud = nullptr;
    UIIngameAchievementTrackManager* m_Manager = nullptr;
};

TEST_F(TrackerTest, ThePanelHoldsTwoEmptyTrackersOffScreen) {
    EXPECT_EQ(m_Manager->GetSceneObject().Name(), "AchievementTracker");
    ASSERT_EQ(m_Manager->m_AchievementTrackers.size(), 2u);
    EXPECT_EQ(Tracker(0).GetSceneObject().Name(), "AchievementTracker0");
    EXPECT_EQ(Tracker(1).GetSceneObject().Name(), "AchievementTracker1");
    EXPECT_FALSE(Tracker(0).IsLoaded());
    EXPECT_FALSE(Tracker(1).IsLoaded());
    // The right edge is at or left of the screen's left edge, so no part of the panel can be seen.
    EXPECT_LE(PanelRect().XMax(), 0.0f);
}

TEST_F(TrackerTest, LoadingFillsATrackerFromItsAchievementAndUnloadingEmptiesIt) {
    FakeAchievement kills("Kill 50 zombies", 0.4f);
    kills.m_Prizes = {COINS};
    const std::vector<Achievement*> shown{&kills};
    // Given one achievement for two trackers: the first is filled and the second must stay empty.
    m_Manager->LoadAchievements(shown);

    UIIngameAchievementTracker& first = Tracker(0);
    EXPECT_TRUE(first.IsLoaded());
    EXPECT_EQ(first.m_AchievementDescription->GetText(), "Kill 50 zombies");
    EXPECT_EQ(first.m_ProgressText->GetText(), "20/50");
    EXPECT_FLOAT_EQ(first.m_AchievementProgressDisplay->m_FillImage->FillAmount(), 0.4f);
    EXPECT_EQ(first.m_AchievementProgressDisplay->m_ActualFill->Color(), engine::Vec4(0.9f, 0.9f, 0.0f, 1.0f));
    EXPECT_TRUE(first.m_AchievementProgressDisplay->m_FillImage->Enabled());
    EXPECT_TRUE(Shown(first.m_PrizeSlots[0]));
    EXPECT_FALSE(Shown(first.m_PrizeSlots[1]));
    EXPECT_FALSE(Tracker(1).IsLoaded()) << "one achievement, one tracker";

    first.UnloadAchievement();
    EXPECT_FALSE(first.IsLoaded());
    EXPECT_FALSE(first.m_AchievementDescription->Enabled());
    EXPECT_FALSE(first.m_ProgressText->Enabled());
    EXPECT_FALSE(first.m_AchievementProgressDisplay->m_FillImage->Enabled());
    EXPECT_FALSE(Shown(first.m_PrizeSlots[0]));
}

// Loading and sliding are separate calls, made in that order, so the panel already has its
// contents when it comes into view. The position is checked midway, on arrival, near the end of
// the hold and after the return.
TEST_F(TrackerTest, SlidesInHoldsTwoSecondsAndSlidesBackInRealTime) {
    const engine::Vec2 start = m_Manager->m_StartAnchoredPosition;
    const engine::Vec2 end = m_Manager->m_ShownAnchoredPosition;
    const float slide = m_Manager->m_SlideDuration;
    FakeAchievement kills("Kill 50 zombies", 0.4f);
    const std::vector<Achievement*> shown{&kills};
    m_Manager->LoadAchievements(shown);
    m_Manager->SlideIntoScreen();

    StepFor(slide * 0.5f);
    EXPECT_GT(Position().x, start.x);
    EXPECT_LT(Position().x, end.x);
    StepFor(slide * 0.5f + 0.05f);
    EXPECT_EQ(Position(), end);
    // On screen, clear of its edges.
    const engine::Rect in = PanelRect();
    EXPECT_GE(in.X, 0.0f);
    EXPECT_GE(in.Y, 0.0f);
    EXPECT_LE(in.YMax(), 720.0f);
    // The panel arrived up to 0.05 seconds ago, so this ends about 0.05 seconds before the hold is
    // over.
    StepFor(UIIngameAchievementTrackManager::HOLD_TIME - 0.1f);
    EXPECT_EQ(Position(), end) << "still holding";
    EXPECT_TRUE(Tracker(0).IsLoaded());
    StepFor(0.1f + slide + 0.05f);
    EXPECT_EQ(Position(), start);
    EXPECT_FALSE(Tracker(0).IsLoaded()) << "emptied once out of sight";
}

TEST_F(TrackerTest, AClearedWaveShowsTheCataloguesPlayRelatedTracksInTheirOrder) {
    const CatalogueFolder folder({{"EarnedMoneyTrack", TrackJson("GAINED_MONEY", 2, false, 1000)},
                                  {"KillTrack", TrackJson("KILL", 0, true, 50)},
                                  {"StageTrack", TrackJson("LEVEL", 1, true, 2)}});
    // The tracks are initialised before the wave event, so their progress text can be read as
    // "0/50" below.
    AchievementTrack::InitCatalogue();
    const auto& catalogue = AchievementTrack::Catalogue();
    // If the two descriptions were equal, the checks below could not tell which track went to
    // which tracker.
    ASSERT_NE(catalogue[1]->Description(-1), catalogue[2]->Description(-1));

    EventManager::NotifyEvent<int>(MissionEvents::WAVE_CLEARED, 1);
    // No frame is stepped after the event: the trackers are filled while it is being raised, and
    // only the slide needs time.
    EXPECT_TRUE(Tracker(0).IsLoaded());
    EXPECT_TRUE(Tracker(1).IsLoaded());
    EXPECT_EQ(Tracker(0).m_AchievementDescription->GetText(), catalogue[1]->Description(-1));
    EXPECT_EQ(Tracker(1).m_AchievementDescription->GetText(), catalogue[2]->Description(-1));
    EXPECT_EQ(Tracker(0).m_ProgressText->GetText(), "0/50");
    StepFor(m_Manager->m_SlideDuration + 0.05f);
    EXPECT_EQ(Position(), m_Manager->m_ShownAnchoredPosition);
}

// The only track is not play-related, so nothing is selected. After a full slide time the panel
// must still be at its start, which shows that no slide began with empty trackers.
TEST_F(TrackerTest, AClearedWaveWithNothingToTrackLeavesThePanelAway) {
    const CatalogueFolder folder({{"EarnedMoneyTrack", TrackJson("GAINED_MONEY", 2, false, 1000)}});
    EventManager::NotifyEvent<int>(MissionEvents::WAVE_CLEARED, 1);
    StepFor(m_Manager->m_SlideDuration + 0.05f);
    EXPECT_FALSE(Tracker(0).IsLoaded());
    EXPECT_EQ(Position(), m_Manager->m_StartAnchoredPosition);
}

} // namespace
} // namespace bulwark::test
