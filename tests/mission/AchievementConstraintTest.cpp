/*
 * Checks a mission constraint that depends on an achievement track, and a mission feature that
 * hands out a weapon. Objects are read from JSON through their base type, with the "type" field
 * choosing the class, so the tests cover parsing as well as behaviour. The constraint is read once
 * and asked again after the save data changes, which shows that it judges the track's current
 * state.
 */
#include "progression/AchievementFixture.h"

#include "core/events/GunEvents.h"
#include "mission/AchievementConstraint.h"
#include "mission/BaseConstraint.h"
#include "mission/BaseFeature.h"
#include "mission/WeaponFeature.h"

#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"

namespace bulwark::test {
namespace {

// The context's file name leads the error messages, hence the "Stage.json:" in the expected texts.
template <typename T>
std::shared_ptr<T> Read(const std::string& json) {
    const nlohmann::json document = nlohmann::json::parse(json);
    engine::JsonContext context("Stage.json", "Stage", true);
    return T::Create(engine::JsonReader(document, context, ""));
}

/// The game's tracks; the kill track needs 50, 250, 1000, ... kills.
class AchievementConstraintTest : public AchievementFixture {
protected:
    // The base fixture is set up first; the catalogue has to be loaded before a constraint can
    // look up its track by name.
    void SetUp() override {
        AchievementFixture::SetUp();
        AchievementTrack::LoadCatalogue(engine::Resources::Root() / "Achievements");
    }
    // Puts the claimed levels and the kill counter in place before Init, so that the track starts
    // from them. May be called repeatedly within a test.
    void StartKillTrack(int claimedLevels, int kills) {
        SetLevel(AchievementIdentifier::KILL, claimedLevels);
        SetCounter(&AchievementSaveData::killCount, kills);
        AchievementTrack::Find("KillTrack")->Init();
    }

    static constexpr const char* KILL_LEVEL_TWO =
        R"({"type":"AchievementConstraint","m_ErrorKey":"locked.kills","m_CompletedErrorKey":"locked.claim",
            "m_AchievementTrack":"KillTrack","m_RequiredTrackLevel":2})";
};

// Level 2 needs 250 kills. With 100 the text asks for the missing 150; with 300 the goal is
// reached but only level 1 is claimed, so the key changes to the completed one. Once level 2 is
// claimed, the constraint is met and has no replacement values.
TEST_F(AchievementConstraintTest, UnmetItSaysWhatIsMissingThenThatAClaimIsMissing) {
    const auto constraint = Read<BaseConstraint>(KILL_LEVEL_TWO);
    StartKillTrack(1, 100);
    EXPECT_FALSE(constraint->IsConstraintMet());
    EXPECT_EQ(constraint->ErrorKey(), "locked.kills");
    EXPECT_EQ(constraint->GetReplacementValues(), std::vector<std::string>{"Kill 150 zombies"});

    StartKillTrack(1, 300);
    EXPECT_FALSE(constraint->IsConstraintMet());
    EXPECT_EQ(constraint->ErrorKey(), "locked.claim");

    StartKillTrack(2, 300);
    EXPECT_TRUE(constraint->IsConstraintMet());
    EXPECT_EQ(constraint->GetReplacementValues(), std::nullopt);
}

TEST_F(AchievementConstraintTest, AnUnknownTrackOrLevelIsAnErrorNamingTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"type":"AchievementConstraint","m_AchievementTrack":"NoTrack","m_RequiredTrackLevel":1})",
         "Stage.json: m_AchievementTrack: no achievement track \"Achievements/NoTrack\""},
        {R"({"type":"AchievementConstraint","m_AchievementTrack":"KillTrack","m_RequiredTrackLevel":9})",
         "Stage.json: m_RequiredTrackLevel: must be 1..5"},
        {R"({"type":"AchievementConstraint","m_AchievementTrack":"KillTrack","m_RequiredTrackLevel":0})",
         "Stage.json: m_RequiredTrackLevel: must be 1..5"},
    };
    // Levels 9 and 0 fall outside both ends of 1..5. Reading must throw, so getting past it counts
    // as a failure; the message is matched as a part of the whole text.
    for (const Case& c : cases) {
        try {
            (void)Read<BaseConstraint>(c.json);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const engine::ResourceError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(AchievementConstraintTest, AWeaponFeatureGivesItsWeaponAsAGift) {
    std::vector<std::pair<int, bool>> gifts;
    // The listener records weapon id and gift flag, which proves that the unlock goes out as a
    // purchase event marked as a gift.
    EventManager::AddListener<WeaponInfo&, bool>(GunEvents::GUN_PURCHASED, this, HandlerId{1},
                                                 [&gifts](WeaponInfo& weapon, bool isGift) {
                                                     gifts.emplace_back(weapon.ID(), isGift);
                                                 });
    const auto feature = Read<BaseFeature>(R"({"type":"WeaponFeature","m_WeaponInfo":"Hornet9"})");
    feature->Unlock();
    EXPECT_EQ(gifts, (std::vector<std::pair<int, bool>>{{WeaponInfo::FindByAssetName("Hornet9")->ID(), true}}));
    // An unknown weapon is refused while reading, before anything could be unlocked.
    EXPECT_THROW((void)Read<BaseFeature>(R"({"type":"WeaponFeature","m_WeaponInfo":"NoGun"})"), engine::ResourceError);
}

} // namespace
} // namespace bulwark::test
