/*
 * Holds the shipped enemy content to the constants and names that the code relies on: zombie and
 * boss records, the battlefield layout, animator controllers, clips and models. Each test starts
 * with the real asset directory, strict reading and an empty cache. The record and model tests
 * walk whole folders instead of naming files, so a newly added asset has to meet the same rules.
 */
#include "enemies/BossInfo.h"
#include "enemies/EnemyAnimations.h"
#include "enemies/EnemyClip.h"
#include "enemies/EnemyModel.h"
#include "enemies/EnemyModels.h"
#include "enemies/ZombieInfo.h"
#include "scenes/BattlefieldBuilder.h"

#include "core/AnimationCount.h"
#include "core/AnimationParameters.h"

#include "engine/anim/AnimatorController.h"
#include "engine/platform/Paths.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <set>

namespace bulwark::test {
namespace {

class EnemyContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        engine::Resources::SetStrict(true);
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        // The cache and the strict setting outlive a test, so both are put back for whatever runs
        // next in the process.
        engine::Resources::ClearCache();
        engine::Resources::SetStrict(false);
    }
};

TEST_F(EnemyContentTest, EveryOrdinaryTypeHasOneRecordWithModelsTheZombieCarries) {
    const auto& records = engine::Resources::LoadAll<ZombieInfo>("Zombies/");
    std::set<ZombieType> types;
    for (const auto& record : records) {
        // The insertion reports false for a type already seen, so a second record of one type
        // fails here, while a missing type shows in the count after the loop.
        EXPECT_TRUE(types.insert(record.Value.zombieType).second) << record.Name;
        EXPECT_LE(record.Value.maxZombieModelIntervalIndex, EnemyModels::ZOMBIE_MODEL_COUNT) << record.Name;
        EXPECT_EQ(record.Value.isRunning, record.Value.moveSpeed > 2) << record.Name << ": runners run";
    }
    EXPECT_EQ(types.size(), static_cast<std::size_t>(ORDINARY_ZOMBIE_TYPE_COUNT));
}

TEST_F(EnemyContentTest, AtLeastTwoBossesWithDistinctAttackMultipliers) {
    const auto& bosses = engine::Resources::LoadAll<BossInfo>("Bosses/");
    ASSERT_GE(bosses.size(), 2u);
    // Holds whole attack tables: two bosses may share single multipliers but not the complete
    // table. The inner set catches a boss with two attacks of equal strength.
    std::set<std::map<std::int32_t, float>> multipliers;
    for (const auto& boss : bosses) {
        multipliers.insert(boss.Value.attackTypeToDamageMultiplierMap);
        std::set<float> own;
        for (const auto& [attack, multiplier] : boss.Value.attackTypeToDamageMultiplierMap) {
            own.insert(multiplier);
        }
        EXPECT_EQ(own.size(), boss.Value.attackTypeToDamageMultiplierMap.size()) << boss.Name;
    }
    EXPECT_EQ(multipliers.size(), bosses.size());
}

TEST_F(EnemyContentTest, TheBattlefieldGroupsItsTargetsByDirection) {
    const BattlefieldLayout& layout = BattlefieldLayout::Get();
    ASSERT_EQ(layout.spawnPoints.size(), 8u);
    ASSERT_EQ(layout.targetPoints.size(), 24u);
    EXPECT_EQ(layout.spawnerPerDirection, 2);
    // Target i belongs to spawn point i / 3: it is that spawn point's nearest target group, and each
    // direction's six targets lie on its side of the base (EAST +x, SOUTH -z, WEST -x, NORTH +z).
    const glm::vec2 sides[] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    for (std::size_t t = 0; t < layout.targetPoints.size(); ++t) {
        const glm::vec3 target = layout.targetPoints[t].position;
        std::size_t nearest = 0;
        // Starts at 1 because spawn point 0 is the first candidate; on a tie the earlier spawn
        // point is kept.
        for (std::size_t s = 1; s < layout.spawnPoints.size(); ++s) {
            if (glm::distance(target, layout.spawnPoints[s].position) <
                glm::distance(target, layout.spawnPoints[nearest].position)) {
                nearest = s;
            }
        }
        // Three targets per spawn point and six per direction: target 7 has to be nearest to spawn
        // point 7 / 3 = 2 and lie on side 7 / 6 = 1, SOUTH.
        EXPECT_EQ(nearest, t / 3) << t;
        const glm::vec2 side = sides[t / 6];
        // The y of the side vector stands for world z. A positive dot product puts the target on
        // that side of the origin.
        EXPECT_GT(glm::dot(glm::vec2(target.x, target.z), side), 0.0f) << t;
        // Targets lie outside the border, so zombies that stop at them strike instead of passing.
        const glm::vec3 half = layout.border.size * 0.5f;
        // Lying beyond the border on one axis is enough to be outside the rectangle, so the two
        // checks are joined by "or".
        EXPECT_TRUE(std::abs(target.x - layout.border.center.x) > half.x ||
                    std::abs(target.z - layout.border.center.z) > half.z)
            << t;
    }
}

TEST_F(EnemyContentTest, TheZombieControllerHasTheParametersAndADeathPerVariant) {
    const auto& machine = ZombieAnimatorController()->Compile();
    for (const std::string_view name : {AnimationParameters::WALK_TYPE, AnimationParameters::ATTACK_TYPE,
                                        AnimationParameters::IS_RUNNING, AnimationParameters::RESET,
                                        AnimationParameters::IS_ATTACKING, AnimationParameters::IS_DYING,
                                        AnimationParameters::HIT, AnimationParameters::HIT_BODY_PART,
                                        AnimationParameters::DIE_TYPE, AnimationParameters::DIE_BODY_PART,
                                        AnimationParameters::DIE}) {
        EXPECT_TRUE(machine.parameterIndex.contains(name)) << name;
    }
    int deaths = 0;
    int walks = 0;
    int attacks = 0;
    std::set<std::string> events;
    for (const auto& state : machine.states) {
        const std::string& name = state.description->name;
        // Searching backwards from position 0 can match only at the start of the name, so this is
        // a prefix test. The state names are therefore part of what the test relies on.
        deaths += name.rfind("Die_", 0) == 0 ? 1 : 0;
        walks += name.rfind("Walk", 0) == 0 ? 1 : 0;
        attacks += name.rfind("Attack", 0) == 0 ? 1 : 0;
        if (state.description->clip) {
            for (const auto& event : state.description->clip->Events()) {
                // A set, since several clips may call the same callback. The comparison at the end
                // then works both ways: an unknown event name fails, and so does a callback that
                // no clip calls.
                events.insert(event.name);
            }
        }
    }
    int expectedDeaths = 0;
    // Each variant needs a death state of its own, so raising a count without adding the state
    // fails the comparison below.
    for (const int count : AnimationCount::COUNTS) {
        expectedDeaths += count;
    }
    EXPECT_EQ(deaths, expectedDeaths);
    EXPECT_EQ(walks, 6);
    EXPECT_EQ(attacks, 6);
    const std::set<std::string> callbacks{"PerformDamage", "PlayRandomAttackSound", "PlayRandomGeneralSound",
                                          "EnableMove",    "DisableMove",           "ReduceSpeed",
                                          "ReduceSpeedThrice", "Slow",              "HitReactionComplete"};
    EXPECT_EQ(events, callbacks) << "the clips call every zombie callback and nothing else";
}

TEST_F(EnemyContentTest, EveryClipAndModelReadsStrictlyAndTheZombiesHaveTheirModelCount) {
    // A lower limit for the zombie clips, so more can be added freely, but an exact count for the
    // boss clips. Loading them is itself part of the check, as strict reading is on.
    EXPECT_GE(engine::Resources::LoadAll<EnemyClip>("Animations/Zombie/").size(), 32u);
    EXPECT_EQ(engine::Resources::LoadAll<EnemyClip>("Animations/Boss/").size(), 9u);
    const auto& zombies = engine::Resources::LoadAll<EnemyModel>("Models/Zombies/");
    EXPECT_EQ(zombies.size(), static_cast<std::size_t>(EnemyModels::ZOMBIE_MODEL_COUNT));
    for (const auto& model : zombies) {
        EXPECT_EQ(model.Value.scale, 1.0f) << model.Name << ": zombies share one skeleton";
    }
    for (const auto& boss : engine::Resources::LoadAll<EnemyModel>("Models/Bosses/")) {
        EXPECT_GT(boss.Value.scale, 1.0f) << boss.Name;
    }
    EXPECT_NE(BossAnimatorController(1.75f), nullptr);
}

} // namespace
} // namespace bulwark::test
