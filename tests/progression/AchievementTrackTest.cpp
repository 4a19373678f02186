/*
 * Exercises achievement tracks against a running achievement manager. A test puts a claimed level
 * and a kill count into the manager, builds a track from JSON over them and initialises it, then
 * asks for its numbers or claims a level. Persistent tracks compare the whole counter with a
 * level's amount, while volatile ones start counting from the amount of the level before. Fake
 * slots, a fake tracker and event listeners record what the player would see and receive. The
 * closing tests load folders of tracks into the static catalogue.
 */
#include "AchievementFixture.h"

#include "core/CoinSpawnData.h"
#include "core/events/AchievementEvents.h"
#include "core/events/SaveEvents.h"
#include "core/events/UIEvents.h"
#include "core/LocalizationManager.h"
#include "progression/CompositePrize.h"
#include "progression/ItemPrize.h"

#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace bulwark::test {
namespace {

/// A kill track of `type` with the levels 10 and 25, each paying money.
std::string KillTrackJson(std::string_view type, int maxLevel = 2) {
    // fmt turns doubled braces into literal ones, so just the two single pairs are filled, with
    // the type and m_MaxLevel. The list keeps two levels whatever maxLevel says, so passing 3 asks
    // for a level without data, which the bad-data test relies on.
    return fmt::format(R"({{"type":"{}","m_Identifier":"KILL","selectedEventIndex":0,
        "m_AchievementIcon":"AchievementKill","m_TaskNameKey":"achievement_name.kills",
        "m_TextKey":"achievement_description.kills","m_MaxLevel":{},
        "m_Tracks":[{{"requiredAmount":10,"prize":{{"type":"MoneyPrize","amount":100,"moneySprite":"PrizeCoins"}}}},
                    {{"requiredAmount":25,"prize":{{"type":"MoneyPrize","amount":400,"moneySprite":"PrizeCoins"}}}}]}})",
                       type, maxLevel);
}

class AchievementTrackTest : public AchievementFixture {
protected:
    // Level and counter go into the manager before Init, so the track starts from them as it would
    // from a loaded save. Both are set anew on every call, which keeps the cases of a loop
    // independent of one another.
    std::shared_ptr<AchievementTrack> Started(std::string_view type, int claimedLevels, int kills) {
        SetLevel(AchievementIdentifier::KILL, claimedLevels);
        SetCounter(&AchievementSaveData::killCount, kills);
        auto track = MakeTrack(KillTrackJson(type), "KillTrack");
        track->Init();
        return track;
    }
};

// The second level asks for 25 kills counted after the first level's 10. With 30 kills that makes
// 30 - 10 = 20 of 25, so 5 are missing; at 35 kills the difference is exactly 25 and the level is
// complete.
TEST_F(AchievementTrackTest, AVolatileTrackMeasuresFromThePreviousLevelsAmount) {
    const auto track = Started("VolatileAchievementTrack", 1, 30);
    EXPECT_EQ(track->CurrentProgressAmount(), 20);
    EXPECT_FALSE(track->IsCompleted());
    EXPECT_FLOAT_EQ(track->ProgressPercentage(), 20.0f / 25.0f);
    EXPECT_EQ(track->RequiredAmountForTrackCompletion(1), 5);
    EXPECT_EQ(track->RequiredAmountForTrackCompletion(0), 0); // claimed already
    SetCounter(&AchievementSaveData::killCount, 35);
    EXPECT_TRUE(track->IsCompleted());
    // Level 1 is reached and unclaimed, level 0 is claimed already, so just the former still has a
    // reward waiting.
    EXPECT_TRUE(track->HasCompletedButNotReedemed(1));
    EXPECT_FALSE(track->HasCompletedButNotReedemed(0));
}

TEST_F(AchievementTrackTest, ATrackReadsTheLiveManagerAfterTheOneItStartedWithIsGone) {
    const auto track = Started("PersistentAchievementTrack", 0, 12);
    ASSERT_EQ(track->CurrentProgressAmount(), 12);

    // A game reset builds a new manager; the catalogue's tracks stay, not yet initialised again.
    m_Engine.reset();
    // The manager was destroyed with the engine, so its registry entry is emptied too. The track
    // has to go through the registry when asked; a pointer kept from Init would now dangle.
    Managers::AchievementManager = {};
    EXPECT_EQ(track->CurrentProgressAmount(), 0) << "no manager: nothing counted, no dangling read";

    m_Engine = std::make_unique<engine::Engine>();
    AchievementManager* replacement = nullptr;
    m_Engine->BuildRootScene([&replacement](engine::Scene& scene) {
        replacement = &scene.CreateObject("AchievementManager").AddComponent<AchievementManager>();
    });
    Managers::AchievementManager = engine::Handle<AchievementManager>(replacement);
    replacement->StartRoutine(replacement->Init());
    // Init is a routine that may take a few frames. The loop stops once the manager is ready and
    // gives up after three.
    for (int i = 0; i < 3 && !replacement->IsReady(); ++i) {
        m_Engine->Step(FRAME);
    }
    AchievementSaveData saved;
    // 7 differs from the earlier 12, so a value kept from the old manager would show.
    saved.killCount = 7;
    replacement->StartRoutine(replacement->UpdateData(saved));
    EXPECT_EQ(track->CurrentProgressAmount(), 7);
}

// Persistent levels share one running count: at 4 kills level 0 lacks 10 - 4 = 6 and level 1 lacks
// 25 - 4 = 21. Volatile levels count one after the other, so level 1 lacks the 6 still open plus
// its own full 25, which is 31. A surplus gives 0, not a negative number: 40 kills exceed the 35
// that both volatile levels need together.
TEST_F(AchievementTrackTest, TheAmountMissingForALaterLevelAddsTheLevelsOnTheWay) {
    struct Case {
        const char* type;
        int kills;
        int level;
        int missing;
    };
    const Case cases[] = {
        {"PersistentAchievementTrack", 4, 0, 6},   {"PersistentAchievementTrack", 4, 1, 21},
        {"PersistentAchievementTrack", 30, 1, 0},  {"VolatileAchievementTrack", 4, 0, 6},
        {"VolatileAchievementTrack", 4, 1, 31},    {"VolatileAchievementTrack", 12, 0, 0},
        {"VolatileAchievementTrack", 40, 1, 0},
    };
    for (const Case& c : cases) {
        const auto track = Started(c.type, 0, c.kills);
        EXPECT_EQ(track->RequiredAmountForTrackCompletion(c.level), c.missing)
            << c.type << " at " << c.kills << " kills, level " << c.level;
    }
    const auto track = Started("PersistentAchievementTrack", 0, 4);
    EXPECT_EQ(track->RemainingAmountDescription(1), "Kill 21 zombies");
}

TEST_F(AchievementTrackTest, AClaimPaysOnceMovesTheLevelSavesAndBouncesWhenTheNextIsReadyToo) {
    int saves = 0;
    // The listeners stand in for the game: one counts save requests, the other notes the amount of
    // each coin animation, which shows what a claim paid.
    EventManager::AddListener(SaveEvents::SAVE_GAME_STATE, this, HandlerId{1}, [&saves] { ++saves; });
    std::vector<int> paid;
    EventManager::AddListener<CoinSpawnData>(UIEvents::UI_SPAWN_COIN_ANIMATION, this, HandlerId{2},
                                             [&paid](const CoinSpawnData& data) { paid.push_back(data.addAmount); });
    // 30 kills pass both thresholds, 10 and 25, yet one call of Complete claims a single level.
    // The second reward waits for the next call.
    const auto track = Started("PersistentAchievementTrack", 0, 30);
    FakeAchievementSlot slot;
    track->PutIntoSlot(slot);
    EXPECT_EQ(slot.description, "Kill 10 zombies");
    // The count is shown uncapped, so a passed objective reads 30/10 here and 30/25 after the
    // claim.
    EXPECT_EQ(slot.progress, "30/10");
    EXPECT_TRUE(slot.claimInteractable);

    track->Complete({});
    EXPECT_EQ(paid, std::vector<int>{100});
    EXPECT_EQ(track->CurrentTrackLevel(), 1);
    EXPECT_EQ(m_Manager->GetLevelForAchievementTrack(AchievementIdentifier::KILL), 1);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(slot.bouncing); // 30 kills reach the second level at once
    EXPECT_EQ(slot.description, "Kill 25 zombies");
    EXPECT_EQ(slot.progress, "30/25");
    EXPECT_EQ(slot.m_Looks[0]->amountText, "400");

    track->Complete({});
    // With no level left the slot swaps its claim button for the finish text, and its description
    // and prize look are emptied so that nothing of the last level stays on show.
    EXPECT_TRUE(track->IsFinished());
    EXPECT_FALSE(slot.bouncing);
    EXPECT_TRUE(slot.finishShown);
    EXPECT_FALSE(slot.claimShown);
    EXPECT_EQ(slot.description, "");
    EXPECT_FALSE(slot.m_Looks[0]);

    track->Complete({}); // finished: nothing more to pay
    EXPECT_EQ(paid, (std::vector<int>{100, 400}));
    EXPECT_EQ(saves, 2);
    // A finished track has no current level: its objective is -1, and nothing is missing for a
    // level already claimed.
    EXPECT_EQ(track->CurrentObjective(), -1);
    EXPECT_EQ(track->RequiredAmountForTrackCompletion(1), 0);
}

// One kill short of 10. Complete is called directly, past the disabled button, to show that the
// track itself refuses an unearned claim and leaves the level at 0 both in itself and in the
// manager.
TEST_F(AchievementTrackTest, ALevelNotReachedIsNotPaid) {
    const auto track = Started("PersistentAchievementTrack", 0, 9);
    FakeAchievementSlot slot;
    track->PutIntoSlot(slot);
    EXPECT_FALSE(slot.claimInteractable);
    track->Complete({});
    EXPECT_EQ(track->CurrentTrackLevel(), 0);
    EXPECT_EQ(m_Manager->GetLevelForAchievementTrack(AchievementIdentifier::KILL), 0);
}

// A saved level of 7 is brought down to the number of levels in the data, 2. The track then counts
// as finished, so its progress is 1.0 although 3 kills are far below the objective, and its
// description is the last level's.
TEST_F(AchievementTrackTest, ASavedLevelPastTheDataEndsTheTrackFinished) {
    const auto track = Started("PersistentAchievementTrack", 7, 3);
    EXPECT_TRUE(track->IsFinished());
    EXPECT_EQ(track->CurrentTrackLevel(), 2);
    EXPECT_FLOAT_EQ(track->ProgressPercentage(), 1.0f);
    EXPECT_EQ(track->Description(0), "Kill 25 zombies");
}

// The colour runs through two blends, unfinished to half over 0 to 0.5 and half to finished over
// 0.5 to 1. At 7 of 10 kills the upper blend stands at (0.7 - 0.5) / 0.5 = 0.4. At 40 kills the
// colour is held at finished instead of running past it.
TEST_F(AchievementTrackTest, TheProgressColourBlendsThroughHalfFinished) {
    struct Case {
        int kills;
        engine::Vec4 color;
    };
    const engine::Vec4 unfinished = AchievementTrack::UnFinishedProgressBarColor;
    const engine::Vec4 half = AchievementTrack::HalfFinishedProgressColor;
    const engine::Vec4 finished = AchievementTrack::FinishedProgressBarColor;
    const Case cases[] = {
        {0, unfinished}, {5, half}, {7, glm::mix(half, finished, 0.4f)}, {10, finished}, {40, finished},
    };
    for (const Case& c : cases) {
        const auto track = Started("PersistentAchievementTrack", 0, c.kills);
        const engine::Vec4 color = track->ProgressColor();
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_NEAR(color[channel], c.color[channel], 1e-5f) << c.kills << " kills, channel " << channel;
        }
    }
    // 0.75 of the objective: halfway along the upper blend.
    SetLevel(AchievementIdentifier::KILL, 0);
    // Whole kills can't give 0.75 of an objective of 10, hence a separate track with an objective
    // of 4. Three kills put the upper blend at (0.75 - 0.5) / 0.5 = 0.5.
    SetCounter(&AchievementSaveData::killCount, 3);
    const auto quarterTrack = MakeTrack(R"({"type":"PersistentAchievementTrack","m_Identifier":"KILL",
        "selectedEventIndex":0,"m_AchievementIcon":"A","m_TaskNameKey":"achievement_name.kills",
        "m_TextKey":"achievement_description.kills","m_MaxLevel":1,"m_Tracks":[{"requiredAmount":4,"prize":{"type":"MoneyPrize","amount":1,"moneySprite":"P"}}]})");
    quarterTrack->Init();
    EXPECT_FLOAT_EQ(quarterTrack->ProgressPercentage(), 0.75f);
    EXPECT_NEAR(quarterTrack->ProgressColor().r, glm::mix(half, finished, 0.5f).r, 1e-5f);
}

TEST_F(AchievementTrackTest, TheTrackerShowsProgressColourDescriptionAndPrize) {
    const auto track = Started("PersistentAchievementTrack", 0, 5);
    FakeTracker tracker;
    // 5 of 10 is exactly half, so the middle colour is expected unblended. The bar receives the
    // raw count and objective, not a fraction.
    track->FillAchievementTrackNotification(tracker);
    EXPECT_EQ(tracker.progress, "5/10");
    EXPECT_FLOAT_EQ(tracker.barCurrent, 5.0f);
    EXPECT_FLOAT_EQ(tracker.barMax, 10.0f);
    EXPECT_EQ(tracker.color, AchievementTrack::HalfFinishedProgressColor);
    EXPECT_EQ(tracker.description, "Kill 10 zombies");
    EXPECT_EQ(tracker.m_Looks[0]->amountText, "100");
}

TEST_F(AchievementTrackTest, ReachingTheObjectiveIsAnnouncedOncePerLevelEvenAfterASecondInit) {
    std::vector<std::string> unlocked;
    EventManager::AddListener<Achievement&>(AchievementEvents::ON_ACHIEVEMENT_UNLOCKED, this, HandlerId{1},
                                            [&unlocked](Achievement& achievement) {
                                                unlocked.push_back(achievement.m_AchievementName);
                                            });
    const auto track = Started("PersistentAchievementTrack", 0, 8);
    track->Init(); // the screen initialises the tracks again
    // Kills go 8, 9, 10, and the message comes on the step that reaches 10. A listener doubled by
    // the second Init would put the name in the list twice. Going on to 15 stays silent while the
    // reward waits.
    AddKills(1);
    EXPECT_TRUE(unlocked.empty());
    AddKills(1);
    EXPECT_EQ(unlocked, std::vector<std::string>{"KillTrack"});
    AddKills(5);
    EXPECT_EQ(unlocked.size(), 1u);

    // The claim moves the objective to 25, which 15 + 10 kills reach exactly.
    track->Complete({});
    AddKills(10); // 25 reached: the second level
    EXPECT_EQ(unlocked.size(), 2u);
    track->Complete({});
    AddKills(100);
    EXPECT_EQ(unlocked.size(), 2u); // finished
}

TEST_F(AchievementTrackTest, TheLanguageChangeRewritesTheDescription) {
    const auto track = Started("PersistentAchievementTrack", 0, 0);
    FakeAchievementSlot slot;
    track->PutIntoSlot(slot);
    // The text is changed before the event is raised, so whatever reacts to the event finds the
    // new wording. {VALUE} becomes the first level's amount, 10.
    LocalizationManager::ModifyValue(Language::en, "achievement_description.kills", "Slay {VALUE}");
    EventManager::NotifyEvent<int>(UIEvents::UI_LANGUAGE_CHANGED, 0);
    EXPECT_EQ(track->Description(0), "Slay 10");
    // The texts are reached through static calls and outlive this test, so they are refreshed to
    // drop the altered entry. A failed check above doesn't end the test, so this line still runs.
    LocalizationManager::Refresh();
}

// The upper bound in the first message is the number of levels in m_Tracks, here 2. The third case
// has an empty m_Tracks as well but must complain about selectedEventIndex, so that field has to
// be checked first.
TEST_F(AchievementTrackTest, BadTrackDataNamesFileAndField) {
    struct Case {
        std::string json;
        const char* message;
    };
    const Case cases[] = {
        {KillTrackJson("PersistentAchievementTrack", 3), "KillTrack.json: m_MaxLevel: must be 1..2"},
        {KillTrackJson("GrowingTrack"), "KillTrack.json: type: unknown track type"},
        {R"({"type":"PersistentAchievementTrack","m_Identifier":"KILL","selectedEventIndex":11,
            "m_AchievementIcon":"A","m_TaskNameKey":"n","m_TextKey":"t","m_MaxLevel":1,"m_Tracks":[]})",
         "KillTrack.json: selectedEventIndex: must be 0..9"},
        {R"({"type":"PersistentAchievementTrack","m_Identifier":"KILL","selectedEventIndex":0,
            "m_AchievementIcon":"A","m_TaskNameKey":"n","m_TextKey":"t","m_MaxLevel":1,"m_Tracks":[]})",
         "KillTrack.json: m_Tracks: needs at least one level"},
        {R"({"type":"PersistentAchievementTrack","m_Identifier":"KILL","selectedEventIndex":0,
            "m_AchievementIcon":"A","m_TaskNameKey":"n","m_TextKey":"t","m_MaxLevel":1,
            "m_Tracks":[{"requiredAmount":0,"prize":{"type":"MoneyPrize","amount":1,"moneySprite":"P"}}]})",
         "KillTrack.json: m_Tracks[0].requiredAmount: must be above 0"},
    };
    for (const Case& c : cases) {
        try {
            (void)MakeTrack(c.json, "KillTrack");
            // Reached when nothing was thrown; without it, bad data that loads would pass
            // unnoticed.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const engine::ResourceError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(AchievementTrackTest, TheCatalogueIsReadByFileNameAndFoundByAssetName) {
    AchievementTrack::LoadCatalogue(BULWARK_TEST_DATA_DIR "/Achievements");
    const auto& catalogue = AchievementTrack::Catalogue();
    ASSERT_EQ(catalogue.size(), 3u);
    EXPECT_EQ(catalogue[0]->m_AchievementName, "HiddenTrack");
    // A track missing from the catalogue and one built as another type both end as null here, so
    // one check covers both.
    EXPECT_NE(dynamic_cast<VolatileAchievementTrack*>(AchievementTrack::Find("TurretSellTrack")), nullptr);
    EXPECT_EQ(AchievementTrack::Find("NoSuchTrack"), nullptr);
    EXPECT_THROW(AchievementTrack::LoadCatalogue(BULWARK_TEST_DATA_DIR "/NoSuchFolder"), engine::ResourceError);
    EXPECT_EQ(AchievementTrack::Catalogue().size(), 3u); // a failed load keeps what was there
}

TEST_F(AchievementTrackTest, TheGamesTracksCoverEveryAdvancingCounterWithTextsAndGifts) {
    // Strict mode covers just the load of the game's own tracks and is switched off again before
    // the checks.
    engine::Resources::SetStrict(true);
    AchievementTrack::LoadCatalogue(engine::Resources::Root() / "Achievements");
    engine::Resources::SetStrict(false);
    std::set<AchievementIdentifier> identifiers;
    bool gift = false;
    bool bundle = false;
    for (const auto& track : AchievementTrack::Catalogue()) {
        identifiers.insert(track->m_Identifier);
        for (const auto& level : track->m_Tracks) {
            const auto* composite = dynamic_cast<const CompositePrize*>(level.prize.get());
            bundle = bundle || composite != nullptr;
            // A gift is an item the player doesn't own at the start. It may be the level's prize
            // itself or sit one level down inside a bundle, and one such gift in the whole
            // catalogue is enough.
            const auto isGift = [](const std::shared_ptr<Prize>& prize) {
                const auto* item = dynamic_cast<const ItemPrize*>(prize.get());
                return item != nullptr && !item->prizeItem->IsOwned();
            };
            gift = gift || isGift(level.prize) ||
                   (composite != nullptr && std::any_of(composite->prizes.begin(), composite->prizes.end(), isGift));
        }
        EXPECT_TRUE(track->m_ShouldShow) << track->m_AchievementName;
        EXPECT_NE(LocalizationManager::GetValue(track->m_TaskNameKey), "") << track->m_TaskNameKey;
        EXPECT_NE(LocalizationManager::GetValue(track->m_TextKey).find("{VALUE}"), std::string::npos) << track->m_TextKey;
    }
    // The sets must match exactly: an identifier without a track fails, and so does one that isn't
    // listed here. Several tracks may share an identifier.
    EXPECT_EQ(identifiers, (std::set<AchievementIdentifier>{
                               AchievementIdentifier::LEVEL, AchievementIdentifier::KILL,
                               AchievementIdentifier::GAINED_MONEY, AchievementIdentifier::CURRENT_MONEY,
                               AchievementIdentifier::WEAPON_BUY, AchievementIdentifier::TURRET_BUY,
                               AchievementIdentifier::TURRET_UPGRADE, AchievementIdentifier::TURRET_SELL}));
    EXPECT_TRUE(gift) << "a weapon not owned at start";
    EXPECT_TRUE(bundle);
    EXPECT_TRUE(AchievementTrack::Find("KillTrack")->m_IsRelatedToGamePlay);
    EXPECT_TRUE(AchievementTrack::Find("StageTrack")->m_IsRelatedToGamePlay);
}

} // namespace
} // namespace bulwark::test
