/*
 * Drives a boss through damage, interruption, attacks, death, entrance and creation, then checks
 * which enemy records the reader refuses. Boss tests build a template with a made-up BossInfo or
 * create one from a shipped record. Hits go in through a body part, and the outcome is read from
 * the returned pair, the boss's data or the event lists of the fixture. The record tests need no
 * scene: they parse JSON text and expect an error that names the offending field.
 */
#include "EnemyFixture.h"

#include "enemies/BossData.h"
#include "enemies/BossInfo.h"

#include "core/events/CinematicEvents.h"
#include "mission/CinematicSupport.h"

#include "engine/resources/JsonReader.h"
#include "engine/resources/ResourceError.h"

#include <set>

namespace bulwark::test {
namespace {

class BossTest : public EnemyFixture {
protected:
    // Health of 1000 keeps the boss alive through the small hits of these tests. Base damage of 10
    // with multipliers 1.0 and 2.5 lets the two attacks be told apart as 10 and 25.
    static BossInfo Info(int bodyDefence = 10, int legDefence = 0, int headDefence = 0) {
        BossInfo info;
        info.maxHealth = 1000;
        info.moveSpeed = 1;
        info.damage = 10;
        info.bodyDefence = bodyDefence;
        info.legDefence = legDefence;
        info.headDefence = headDefence;
        info.attackTypeToDamageMultiplierMap = {{0, 1.0f}, {1, 2.5f}};
        return info;
    }
    // The boss's agent is still disabled on return; a test that needs it enables it or raises the
    // entrance event.
    Boss& MakeBoss(const BossInfo& info) {
        Boss& boss = EnemyModels::BuildBoss(EnemyModels::BRUTE, nullptr);
        boss.Initialize(BossData(info), Target().GetTransform(), AgentType::DEFAULT);
        return boss;
    }
};

// One row of the damage table: a raw hit on one body part and the damage the boss should take.
// Body and head defence are not columns because the test fixes them at 10 and 4.
struct BossCase {
    const char* name;
    BodyPart collider;
    int raw;
    float penetration;
    int legDefence;
    int expected;
};

class BossDamageRule : public BossTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossDamageRule, DealsTheDamageOfTheTable) {
    const BossCase& c = GetParam();
    g_Weapon = {c.penetration, 3.0f};
    Boss& boss = MakeBoss(Info(10, c.legDefence, 4));
    const engine::Vec3 point = c.collider == BodyPart::LEG    ? LegPoint(boss)
                               : c.collider == BodyPart::HEAD ? boss.ZombieAimCenter()
                                                              : UpperBodyPoint(boss, 0.0f, 0.1f);
    const auto [killedNow, dealt] = PartOf(boss, c.collider).PropagateDamage(c.raw, point, false);
    EXPECT_FALSE(killedNow);
    EXPECT_EQ(dealt, c.expected);
    ASSERT_EQ(hits.size(), 1u);
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged.front(), &boss);
    EXPECT_EQ(hits.front().damage, c.expected);
}

// Body: 30 less the defence of 10 is 20, whether penetration is 0 or 100. Leg: 31 halved is 15,
// the fraction dropped, and a defence of 40 gives 0 instead of a negative number. Head: the
// defence comes off before the multiplier of 3, so (30 - 4) * 3 is 78, where the other order would
// give 86.
INSTANTIATE_TEST_SUITE_P(
    Table, BossDamageRule,
    ::testing::Values(BossCase{"BodyIgnoresPenetration", BodyPart::UPPER_BODY, 30, 0.0f, 0, 20},
                      BossCase{"BodyIgnoresPenetrationEvenAtAHundred", BodyPart::UPPER_BODY, 30, 100.0f, 0, 20},
                      BossCase{"LegHalvesInIntegers", BodyPart::LEG, 31, 0.0f, 0, 15},
                      BossCase{"AHeavyLegDefenceDealsNothing", BodyPart::LEG, 31, 0.0f, 40, 0},
                      BossCase{"HeadUsesThePlayerMultiplierWhoeverFired", BodyPart::HEAD, 30, 0.0f, 0, 78}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(BossTest, OnlyHeadHitsInterruptItAndAtMostOncePerInterval) {
    Boss& boss = MakeBoss(Info());
    engine::NavAgent& agent = *boss.Agent();
    // The agent starts out disabled, so it is switched on before the test looks at whether hits
    // stop it.
    agent.SetEnabled(true);
    (void)PartOf(boss, BodyPart::UPPER_BODY).PropagateDamage(30, UpperBodyPoint(boss, 0.0f, 0.1f), true);
    (void)PartOf(boss, BodyPart::LEG).PropagateDamage(30, LegPoint(boss), true);
    EXPECT_FALSE(agent.IsStopped());
    (void)PartOf(boss, BodyPart::HEAD).PropagateDamage(30, boss.ZombieAimCenter(), true);
    EXPECT_TRUE(agent.IsStopped());
    // Resumed by hand with no time passing, so a second interruption would show as a new stop.
    agent.Resume();
    (void)PartOf(boss, BodyPart::HEAD).PropagateDamage(30, boss.ZombieAimCenter(), true);
    EXPECT_FALSE(agent.IsStopped()) << "within the interval";
}

TEST_F(BossTest, EachBlowUsesTheMultiplierOfItsAttackAndDrawsTheNext) {
    Boss& boss = MakeBoss(Info());
    std::set<int> values;
    // Enough blows for both attacks to turn up, which the set of values at the end requires.
    for (int i = 0; i < 60; ++i) {
        // Read before the blow, because PerformDamage moves on to the next attack type while its
        // damage belongs to this one.
        const int attack = boss.Data().CurrentAttackType;
        boss.PerformDamage();
        EXPECT_EQ(baseAttacks.back(), attack == 0 ? 10 : 25);
        EXPECT_EQ(boss.GetAnimator()->GetInteger(AnimationParameters::ATTACK_TYPE), boss.Data().CurrentAttackType);
        values.insert(baseAttacks.back());
    }
    EXPECT_EQ(values, (std::set<int>{10, 25}));
}

TEST_F(BossTest, DiesOnceRaisesBossKilledAndLeavesThreeSecondsLater) {
    Boss& boss = MakeBoss(Info(0));
    ZombiePart& torso = PartOf(boss, BodyPart::UPPER_BODY);
    // The reported damage is the full 2000, not capped at the 1000 health that was left, and a
    // body defence of 0 takes nothing off. The second hit finds a dead boss and must report
    // neither a kill nor damage, or the death would count twice.
    EXPECT_EQ(torso.PropagateDamage(2000, UpperBodyPoint(boss, 0.0f, 0.1f), true), (std::pair<bool, std::int32_t>{true, 2000}));
    EXPECT_EQ(torso.PropagateDamage(2000, UpperBodyPoint(boss, 0.0f, 0.1f), true), (std::pair<bool, std::int32_t>{false, 0}));
    EXPECT_EQ(bossesKilled.size(), 1u);
    EXPECT_TRUE(killed.empty()) << "a boss is not a zombie kill";
    // A little over three seconds, so that the sum of the frame steps cannot fall just short of
    // the delay.
    StepSeconds(3.1f);
    EXPECT_FALSE(boss.GetSceneObject().ActiveSelf());
}

TEST_F(BossTest, TheEntranceLetsItWalkToItsTarget) {
    Boss& boss = MakeBoss(Info());
    EXPECT_FALSE(boss.Agent()->Enabled()) << "the template waits for its entrance";
    EventManager::NotifyEvent<engine::Transform&>(CinematicEvents::WAVE_ENTRANCE_FINISH_FADEIN_STARTED,
                                                  boss.GetTransform());
    EXPECT_TRUE(boss.Agent()->Enabled());
}

TEST_F(BossTest, APartWithABossOwnerHitsTheBossEvenWithAZombieOwner) {
    Boss& boss = MakeBoss(Info(0));
    Zombie& zombie = EnemyModels::BuildZombie(nullptr);
    ZombiePart& part = PartOf(boss, BodyPart::UPPER_BODY);
    // The part now has both owners, and the boss has to win: 1000 - 50 leaves it 950.
    part.m_Owner = engine::Handle<Zombie>(&zombie);
    (void)part.PropagateDamage(50, UpperBodyPoint(boss, 0.0f, 0.1f), true);
    EXPECT_EQ(boss.Data().Health, 950);
}

TEST_F(BossTest, CreateBuildsTheTemplateAtTheStartWithItsRecord) {
    engine::SceneObject& start = engine.CreateObject("BossStart");
    start.GetTransform().SetPosition({3.0f, 0.0f, 40.0f});
    start.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    const engine::Handle<engine::SceneObject> created =
        Boss::Create(EnemyModels::BUTCHER, "Bosses/Butcher", start.GetTransform(), Target().GetTransform());
    ASSERT_TRUE(created);
    const Boss* boss = created.Get()->GetComponent<Boss>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->GetTransform().Position(), start.GetTransform().Position());
    EXPECT_EQ(boss->Data().MaxHealth(), 4500);
    EXPECT_EQ(boss->Data().data.attackTypeToDamageMultiplierMap.size(), 3u);
    EXPECT_TRUE(Boss::Create(EnemyModels::BRUTE, "Brute", start.GetTransform(), Target().GetTransform()))
        << "a bare record name is found too";
    EXPECT_FALSE(Boss::Create(EnemyModels::BRUTE, "NoSuchBoss", start.GetTransform(), Target().GetTransform()));
}

// ---- records ------------------------------------------------------------------------------------

template <typename T>
T Read(const std::string& text) {
    return engine::JsonReader::ReadDocument<T>(nlohmann::json::parse(text), "test.json", "test", true);
}

// Valid fields common to boss and zombie records, without the enclosing braces, so that each test
// can append its own fields and close the object.
constexpr const char* MOB_FIELDS = R"("maxHealth": 100, "moveSpeed": 1, "killReward": 5, "damage": 3,
    "headDefence": 0, "bodyDefence": 0, "legDefence": 0, "zombieHeight": 2.0, "healthBarColor": "RED")";

TEST(EnemyRecordsTest, BadRecordsAreRefusedNamingTheField) {
    const std::string mob = MOB_FIELDS;
    // Each record breaks one rule: an empty map, a gap where key 1 is missing, a key that is not a
    // number, and a negative multiplier.
    const struct {
        std::string json;
        const char* field;
    } bossCases[] = {
        {"{" + mob + R"(, "attackTypeToDamageMultiplierMap": {}})", "attackTypeToDamageMultiplierMap"},
        {"{" + mob + R"(, "attackTypeToDamageMultiplierMap": {"0": 1.0, "2": 2.0}})", "attackTypeToDamageMultiplierMap"},
        {"{" + mob + R"(, "attackTypeToDamageMultiplierMap": {"one": 1.0}})", "attackTypeToDamageMultiplierMap"},
        {"{" + mob + R"(, "attackTypeToDamageMultiplierMap": {"0": -1.0}})", "attackTypeToDamageMultiplierMap"},
    };
    for (const auto& c : bossCases) {
        try {
            (void)Read<BossInfo>(c.json);
            // Reached only if the reader threw nothing, so a bad record that is accepted fails the
            // test.
            ADD_FAILURE() << c.json;
        } catch (const engine::ResourceError& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
    const std::string zombie = "{" + mob + R"(, "zombieType": "WEAK", "isRunning": false, )";
    // Equal bounds of 3 are refused, so the maximum has to lie above the minimum. The last record
    // is spelt out in full because the shared fields already hold a valid maxHealth.
    const struct {
        std::string json;
        const char* field;
    } zombieCases[] = {
        {zombie + R"("minZombieModelIntervalIndex": 3, "maxZombieModelIntervalIndex": 3})", "maxZombieModelIntervalIndex"},
        {zombie + R"("minZombieModelIntervalIndex": -1, "maxZombieModelIntervalIndex": 3})", "minZombieModelIntervalIndex"},
        {R"({"maxHealth": 0, "moveSpeed": 1, "killReward": 5, "damage": 3, "headDefence": 0, "bodyDefence": 0,
            "legDefence": 0, "zombieHeight": 2.0, "healthBarColor": "RED", "zombieType": "WEAK", "isRunning": false,
            "minZombieModelIntervalIndex": 0, "maxZombieModelIntervalIndex": 3})",
         "maxHealth"},
    };
    for (const auto& c : zombieCases) {
        try {
            (void)Read<ZombieInfo>(c.json);
            ADD_FAILURE() << c.json;
        } catch (const engine::ResourceError& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
    // Key 1 comes before key 0 here: the keys must leave no gap, but their order in the text does
    // not matter.
    const BossInfo good = Read<BossInfo>("{" + mob + R"(, "attackTypeToDamageMultiplierMap": {"1": 2.5, "0": 1.0}})");
    EXPECT_EQ(good.attackTypeToDamageMultiplierMap.size(), 2u);
    EXPECT_FLOAT_EQ(BossData(good).GetDamageMultiplier(1), 2.5f);
}

} // namespace
} // namespace bulwark::test
