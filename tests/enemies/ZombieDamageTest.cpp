/*
 * Fires single hits at spawned zombies and checks the damage that comes back, the health and limb
 * pools left over, and the events and animation that follow. A hit enters through the ZombiePart
 * of one collider, and its outcome is read from the returned pair, from the zombie, and from the
 * fixture's lists damaged, hits, killed and baseAttacks. A value-parameterized suite covers the
 * damage formula, while the other fixture tests cover death, arm and head loss, reactions,
 * attacks, slowing, model choice and target loss. Animator and pool effects need frames to be
 * stepped first, whereas damage and events are checked right after the call.
 */
#include "EnemyFixture.h"

#include "core/AnimationParameters.h"
#include "core/EventTracer.h"

#include <cmath>

namespace bulwark::test {
namespace {

using Params = AnimationParameters;

// Names the place a table row aims at, which is finer than the collider: UPPER_BODY and LOWER_BODY
// both go through the upper body collider and differ only in the height of the hit point.
enum class Where { HEAD, UPPER_BODY, LOWER_BODY, LEFT_ARM, RIGHT_ARM, LEG };

// One row of the damage table. The values are filled by position, so the order of the fields has
// to match the rows and the column comment above them.
struct DamageCase {
    const char* name;
    Where where;
    int rawDamage;
    // True stands for a shot by the player, false for one by a turret. It decides which headshot
    // multiplier counts.
    bool isChar;
    // At 0 the defences count in full and at 100 they count for 40 percent; larger values change
    // nothing more.
    float penetration;
    // Matters only for head hits by the player: the turret row sets 5 here and still gets a factor
    // of 2.
    float headshotMultiplier;
    int bodyDefence;
    int headDefence;
    int legDefence;
    int expected;
};

class ZombieDamageRule : public EnemyFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ZombieDamageRule, DealsTheDamageOfTheTable) {
    const DamageCase& c = GetParam();
    // The weapon is global state and not an argument of the hit, so it has to be in place before
    // PropagateDamage runs.
    g_Weapon = {c.penetration, c.headshotMultiplier};
    Zombie& zombie = SpawnZombie(Info(1000, c.bodyDefence, c.headDefence, c.legDefence));

    engine::Vec3 point{0.0f};
    // Default for both torso cases, which therefore set only a point. The head, arm and leg cases
    // replace it.
    BodyPart collider = BodyPart::UPPER_BODY;
    switch (c.where) {
    case Where::HEAD:
        point = zombie.m_HeadTransform.Get()->GetTransform().Position();
        collider = BodyPart::HEAD;
        break;
    case Where::UPPER_BODY:
        // The height offset is above zero here and slightly below zero for LOWER_BODY, which is
        // what separates the two cases on the same collider.
        point = UpperBodyPoint(zombie, 0.0f, 0.05f);
        break;
    case Where::LOWER_BODY:
        point = UpperBodyPoint(zombie, 0.0f, -0.01f);
        break;
    case Where::LEFT_ARM:
        point = UpperBodyPoint(zombie, -0.07f, 0.1f);
        collider = BodyPart::LEFT_ARM;
        break;
    case Where::RIGHT_ARM:
        point = UpperBodyPoint(zombie, 0.07f, 0.1f);
        collider = BodyPart::RIGHT_ARM;
        break;
    case Where::LEG:
        point = LegPoint(zombie);
        collider = BodyPart::LEG;
        break;
    }
    // The pair holds whether this very hit killed the zombie, then the damage dealt. With 1000
    // health and at most 60 damage in the table, the first is false in each row.
    const auto [killedNow, dealt] = PartOf(zombie, collider).PropagateDamage(c.rawDamage, point, c.isChar);

    EXPECT_FALSE(killedNow);
    EXPECT_EQ(dealt, c.expected);
    EXPECT_EQ(zombie.Data().Health, 1000 - c.expected);
    // Fatal checks, because front() below must not be called on an empty list.
    ASSERT_EQ(damaged.size(), 1u) << "every hit that is not ignored raises both events, even for 0";
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(damaged.front(), &zombie);
    EXPECT_EQ(hits.front().damage, c.expected);
    EXPECT_EQ(hits.front().bodyPart, collider) << "the hit record keeps the collider's part";
    EXPECT_EQ(hits.front().isChar, c.isChar);
}

// Torso and arm rows give raw - 2 * body: 30 - 2 * 10 = 10. Leg rows give (raw - body - leg) / 2
// without the fraction: (40 - 6 - 10) / 2 = 12, and 31 / 2 = 15. Head rows give (raw - body -
// head) * multiplier: (30 - 2 - 4) * 2.5 = 60. Full penetration turns a defence of 10 into 4,
// hence 30 - 8 = 22. At penetration 50 a head defence of 5 becomes 3.5, and 16.5 * 1.5 = 24.75 is
// cut to 24 only at the end. Results below zero become 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ZombieDamageRule,
    ::testing::Values(
        // name, where, raw, player, penetration, multiplier, body, head, leg, expected
        DamageCase{"UpperBodyCountsTheBodyDefenceTwice", Where::UPPER_BODY, 30, true, 0, 1, 10, 0, 0, 10},
        DamageCase{"ArmsCountTheBodyDefenceTwice", Where::RIGHT_ARM, 30, true, 0, 1, 5, 0, 0, 20},
        DamageCase{"LowerBodyBetweenHipAndWaist", Where::LOWER_BODY, 30, true, 0, 1, 4, 0, 0, 22},
        DamageCase{"LegHitsAreHalvedAfterTheirDefence", Where::LEG, 31, true, 0, 1, 0, 0, 0, 15},
        DamageCase{"LegHitsCountTheBodyDefenceOnce", Where::LEG, 40, true, 0, 1, 6, 0, 10, 12},
        DamageCase{"PenetrationOfAHundredScalesDefencesToFortyPercent", Where::UPPER_BODY, 30, true, 100, 1, 10, 0,
                   0, 22},
        DamageCase{"PenetrationBeyondAHundredStopsAtFortyPercent", Where::UPPER_BODY, 30, true, 500, 1, 10, 0, 0, 22},
        DamageCase{"APlayerHeadshotUsesTheWeaponMultiplier", Where::HEAD, 30, true, 0, 2.5f, 2, 4, 0, 60},
        DamageCase{"ATurretHeadshotUsesTwoWhateverTheWeapon", Where::HEAD, 30, false, 0, 5, 2, 4, 0, 48},
        DamageCase{"HeadDefenceScalesWithPenetrationInFloats", Where::HEAD, 20, true, 50, 1.5f, 0, 5, 0, 24},
        DamageCase{"ANegativeResultDealsNothing", Where::UPPER_BODY, 10, true, 0, 1, 20, 0, 0, 0},
        DamageCase{"AHeavyLegDefenceDealsNothing", Where::LEG, 31, false, 0, 1, 0, 0, 40, 0}),
    [](const auto& param) { return std::string(param.param.name); });

class ZombieTest : public EnemyFixture {};

// Leg hits are halved, so 50 raw takes 25: health goes from 40 to 15 and then to -10. Only the
// second call may return true, and a hit on the dead zombie returns false with 0 damage.
TEST_F(ZombieTest, TheKillingHitReportsOnceAndLaterHitsAreIgnored) {
    Zombie& zombie = SpawnZombie(Info(40));
    ZombiePart& leg = PartOf(zombie, BodyPart::LEG);
    const auto first = leg.PropagateDamage(50, LegPoint(zombie), true);
    EXPECT_EQ(first, (std::pair<bool, std::int32_t>{false, 25}));
    const auto second = leg.PropagateDamage(50, LegPoint(zombie), true);
    EXPECT_EQ(second, (std::pair<bool, std::int32_t>{true, 25}));
    EXPECT_FALSE(zombie.IsAlive());
    EXPECT_LT(zombie.RemainingHealthPercentage(), 0.0f) << "overkill is not clamped";

    const auto after = PartOf(zombie, BodyPart::HEAD).PropagateDamage(500, zombie.ZombieAimCenter(), true);
    EXPECT_EQ(after, (std::pair<bool, std::int32_t>{false, 0}));
    EXPECT_EQ(killed.size(), 1u);
    EXPECT_EQ(hits.size(), 2u) << "a dying zombie raises nothing";

    engine::Animator& animator = *zombie.GetAnimator();
    EXPECT_EQ(animator.GetInteger(Params::DIE_BODY_PART), static_cast<int>(BodyPart::LEG));
    // The death type is picked from 0 and 1, so the test checks the range and not one value.
    EXPECT_GE(animator.GetInteger(Params::DIE_TYPE), 0);
    EXPECT_LT(animator.GetInteger(Params::DIE_TYPE), 2);
    // With its colliders off, a dying body can no longer be found as a target by collider.
    for (const auto& collider : zombie.m_HitColliders) {
        EXPECT_FALSE(collider.Get()->Enabled());
    }
    StepFrames(2);
    // rfind with position 0 is a prefix test. The end of the state name depends on the death type
    // picked above, so it is left open.
    EXPECT_EQ(animator.CurrentStateName().rfind("Die_LEG_", 0), 0u) << animator.CurrentStateName();

    // The two waits bracket the delay of 3 s: after 2.9 s the object is still active, after 3.1 s
    // it is not.
    StepSeconds(2.9f);
    EXPECT_TRUE(zombie.GetSceneObject().ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(zombie.GetSceneObject().ActiveSelf()) << "back in the pool 3 s after death";
}

// Starts from an attack that strikes with the right arm, so losing that arm has to switch both the
// stored attack index and the animator parameter to a left-arm attack.
TEST_F(ZombieTest, LosingTheStrikingArmChangesTheAttackAndOnlyOneArmIsEverLost) {
    Zombie& zombie = SpawnZombie(Info(1000));
    // Data() hands out a const reference, so the cast is needed to force a known attack in place
    // of the one picked at spawn.
    const auto setAttack = [&](AttackType attack) {
        const_cast<ZombieData&>(zombie.Data()).AttackAnimationIndex = static_cast<int>(attack);
    };
    setAttack(AttackType::ATTACKING2);
    ZombiePart& right = PartOf(zombie, BodyPart::RIGHT_ARM);
    // 300 health per arm: the second blow takes the right arm.
    (void)right.PropagateDamage(200, UpperBodyPoint(zombie, 0.08f, 0.1f), true);
    EXPECT_EQ(zombie.m_RightArmTransform.Get()->GetTransform().LocalScale(), engine::Vec3(1.0f));
    (void)right.PropagateDamage(200, UpperBodyPoint(zombie, 0.08f, 0.1f), true);
    EXPECT_EQ(zombie.m_RightArmTransform.Get()->GetTransform().LocalScale(), engine::Vec3(0.0f));
    EXPECT_EQ(zombie.Data().AttackAnimationIndex, static_cast<int>(AttackType::ATTACKINGLEFT5));
    EXPECT_EQ(zombie.GetAnimator()->GetInteger(Params::ATTACK_TYPE), static_cast<int>(AttackType::ATTACKINGLEFT5));

    ZombiePart& left = PartOf(zombie, BodyPart::LEFT_ARM);
    // Two blows already bring this pool below zero, 300 - 400 = -100. The scale check afterwards
    // shows that an empty pool alone does not remove a second arm.
    for (int i = 0; i < 3; ++i) {
        (void)left.PropagateDamage(200, UpperBodyPoint(zombie, -0.08f, 0.1f), true);
    }
    EXPECT_LT(zombie.LeftArmHealth(), 0.0f) << "the other arm's pool still goes down";
    EXPECT_EQ(zombie.m_LeftArmTransform.Get()->GetTransform().LocalScale(), engine::Vec3(1.0f)) << "but it stays on";
}

// One blow of 40 is enough here: an arm pool of 300 for 1000 health is 30 percent, which makes 30
// for 100 health. The attack index stays because the striking right arm is still on.
TEST_F(ZombieTest, LosingTheOtherArmKeepsARightArmAttack) {
    Zombie& zombie = SpawnZombie(Info(100));
    const_cast<ZombieData&>(zombie.Data()).AttackAnimationIndex = static_cast<int>(AttackType::ATTACKING2);
    (void)PartOf(zombie, BodyPart::LEFT_ARM).PropagateDamage(40, UpperBodyPoint(zombie, -0.08f, 0.1f), true);
    EXPECT_EQ(zombie.m_LeftArmTransform.Get()->GetTransform().LocalScale(), engine::Vec3(0.0f));
    EXPECT_EQ(zombie.Data().AttackAnimationIndex, static_cast<int>(AttackType::ATTACKING2));
}

// A multiplier of 1 makes damage equal to raw damage. The head pool is 60 for 100 health: the
// first hit empties it to exactly 0 and the head stays, the next takes it to -1 and the head goes.
// Health ends at 100 - 60 - 1 = 39.
TEST_F(ZombieTest, AHeadBelowItsPoolComesOffAndTheZombieLivesOn) {
    g_Weapon = {0.0f, 1.0f};
    Zombie& zombie = SpawnZombie(Info(100));
    ZombiePart& head = PartOf(zombie, BodyPart::HEAD);
    const engine::Vec3 point = zombie.m_HeadTransform.Get()->GetTransform().Position();
    (void)head.PropagateDamage(60, point, true);
    EXPECT_EQ(zombie.m_HeadTransform.Get()->GetTransform().LocalScale(), engine::Vec3(1.0f)) << "60 of 60 is not below";
    (void)head.PropagateDamage(1, point, true);
    EXPECT_EQ(zombie.m_HeadTransform.Get()->GetTransform().LocalScale(), engine::Vec3(0.0f));
    EXPECT_TRUE(zombie.IsAlive());
    EXPECT_EQ(zombie.Data().Health, 39);
}

// Raw 5 against a body defence of 20 counted twice gives 5 - 40 = -35. Subtracting that from the
// pool unclamped would add 35 to it.
TEST_F(ZombieTest, AWeakHitNeverHealsALimbPool) {
    Zombie& zombie = SpawnZombie(Info(100, 20));
    const float before = zombie.RightArmHealth();
    (void)PartOf(zombie, BodyPart::RIGHT_ARM).PropagateDamage(5, UpperBodyPoint(zombie, 0.08f, 0.1f), true);
    EXPECT_EQ(zombie.RightArmHealth(), before);
}

// A stopped agent is the sign of a reaction. The order of hits matters: the leg hit comes first to
// show that it neither reacts nor uses up the interval for the torso hit after it.
TEST_F(ZombieTest, HitReactionsWaitOutTheirIntervalAndLegHitsNeverReact) {
    Zombie& zombie = SpawnZombie(Info(1000));
    engine::NavAgent& agent = *zombie.Agent();
    ZombiePart& leg = PartOf(zombie, BodyPart::LEG);
    ZombiePart& torso = PartOf(zombie, BodyPart::UPPER_BODY);

    (void)leg.PropagateDamage(10, LegPoint(zombie), true);
    EXPECT_FALSE(agent.IsStopped()) << "a leg hit never reacts";
    (void)torso.PropagateDamage(10, UpperBodyPoint(zombie, 0.0f, 0.1f), true);
    EXPECT_TRUE(agent.IsStopped()) << "the leg hit started no cooldown";
    // Clears the stop by hand, so that the next check can only see a stop caused by the next hit.
    agent.Resume();
    StepSeconds(0.5f);
    (void)torso.PropagateDamage(10, UpperBodyPoint(zombie, 0.0f, 0.1f), true);
    EXPECT_FALSE(agent.IsStopped()) << "within the interval the damage lands without a reaction";
    EXPECT_EQ(hits.size(), 3u);
    // Together with the half second already stepped this is longer than the interval, so the next
    // torso hit may react again.
    StepSeconds(zombie.m_HitReactionAnimationInterval);
    (void)torso.PropagateDamage(10, UpperBodyPoint(zombie, 0.0f, 0.1f), true);
    EXPECT_TRUE(agent.IsStopped());
}

// The base takes 7 from a plain blow and 2 from the flurry attack, a third in whole numbers: 7 / 3
// = 2.
TEST_F(ZombieTest, AttackBlowsStrikeTheBaseAndTheFlurryStrikesAThird) {
    Zombie& zombie = SpawnZombie(Info(100));
    const_cast<ZombieData&>(zombie.Data()).AttackAnimationIndex = static_cast<int>(AttackType::ATTACKING1);
    zombie.PerformDamage();
    const_cast<ZombieData&>(zombie.Data()).AttackAnimationIndex = static_cast<int>(AttackType::ATTACKING4);
    zombie.PerformDamage();
    EXPECT_EQ(baseAttacks, (std::vector<int>{7, 2}));
}

// Speed starts at 1 and drops to 0.45 for agent and animator alike. Applying the factor twice
// would show as 0.2025.
TEST_F(ZombieTest, SlowDownLastsPastTheLastCallAndThenRestoresSpeed) {
    Zombie& zombie = SpawnZombie(Info(100));
    engine::NavAgent& agent = *zombie.Agent();
    zombie.Slow();
    zombie.Slow();
    EXPECT_FLOAT_EQ(agent.Speed(), 0.45f) << "a second call does not slow twice";
    EXPECT_FLOAT_EQ(zombie.GetAnimator()->Speed(), 0.45f);
    zombie.EnableMove();
    EXPECT_FLOAT_EQ(agent.Speed(), 0.45f) << "moving again keeps the slow-down";
    // Divides the already slowed agent speed by 3.5, to about 0.129. The end of the slow-down
    // below brings back the full 1.0, so this reduction does not outlive it.
    zombie.ReduceSpeedThrice();
    EXPECT_FLOAT_EQ(agent.Speed(), 0.45f / 3.5f);
    StepSeconds(0.6f);
    EXPECT_FALSE(zombie.IsSlowed());
    EXPECT_FLOAT_EQ(agent.Speed(), 1.0f);
    EXPECT_FLOAT_EQ(zombie.GetAnimator()->Speed(), 1.0f);
}

// The upper index is exclusive: 5 to 7 allows models 5 and 6. Ten spawns give both a chance to
// come up, and each spawn must show exactly one model.
TEST_F(ZombieTest, ModelsComeFromTheTypesRangeAndOneIsShown) {
    ZombieInfo info = Info();
    info.minZombieModelIntervalIndex = 5;
    info.maxZombieModelIntervalIndex = 7;
    for (int i = 0; i < 10; ++i) {
        Zombie& zombie = SpawnZombie(info);
        int shown = 0;
        for (std::size_t m = 0; m < zombie.m_AvailableZombieModels.size(); ++m) {
            if (zombie.m_AvailableZombieModels[m].Get()->ActiveSelf()) {
                ++shown;
                EXPECT_TRUE(m == 5 || m == 6) << m;
                EXPECT_EQ(zombie.m_AvailableZombieModels[m].Get(), zombie.m_CurrentZombieModel.Get());
            }
        }
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(ZombieTest, TheAnimatorWalksTheChosenWalkAndPlaysTheHitReaction) {
    Zombie& zombie = SpawnZombie(Info(1000));
    StepFrames(2);
    engine::Animator& animator = *zombie.GetAnimator();
    // The index counts from 0 and the state names from 1, so index 0 plays "Walk1".
    EXPECT_EQ(animator.CurrentStateName(), "Walk" + std::to_string(zombie.Data().WalkAnimationIndex + 1));
    (void)PartOf(zombie, BodyPart::HEAD).PropagateDamage(5, zombie.m_HeadTransform.Get()->GetTransform().Position(),
                                                          true);
    StepFrames(1);
    EXPECT_EQ(animator.CurrentStateName(), "HitHead");
    EXPECT_TRUE(zombie.Agent()->IsStopped());
    StepSeconds(1.0f);
    EXPECT_FALSE(zombie.Agent()->IsStopped()) << "the clip's end resumes the walk";
    EXPECT_EQ(animator.CurrentStateName(), "Walk" + std::to_string(zombie.Data().WalkAnimationIndex + 1));
}

// Both zombies are put on the same spot near the target, so the only difference left between them
// is whether their target point still exists.
TEST_F(ZombieTest, AtItsTargetItTurnsAndAttacksUnlessThePointIsGone) {
    Zombie& kept = SpawnZombie(Info());
    engine::SceneObject& doomed = engine.CreateObject("DoomedPoint");
    doomed.GetTransform().SetPosition(Target().GetTransform().Position());
    Zombie& abandoned = SpawnZombie(Info());
    // A second Init points the spawned zombie at the doomed object instead of the fixture's
    // target. This has to happen while that object is alive.
    abandoned.Init(ZombieData(Info()), doomed.GetTransform());
    StepFrames(1);
    engine.Destroy(doomed);
    StepFrames(1);
    for (Zombie* zombie : {&kept, &abandoned}) {
        zombie->GetTransform().SetPosition({0.0f, 0.0f, 19.5f});
    }
    StepSeconds(1.0f);
    EXPECT_TRUE(kept.GetAnimator()->GetBool(Params::IS_ATTACKING));
    EXPECT_FALSE(abandoned.GetAnimator()->GetBool(Params::IS_ATTACKING)) << "its walk ended with the point";
}

// For an id of 2 the trace reads {"Zombie":2}. Ids rise by one per spawn, so two zombies in a row
// can be told apart in a trace.
TEST_F(ZombieTest, TracesAsItsStableId) {
    Zombie& first = SpawnZombie(Info());
    Zombie& second = SpawnZombie(Info());
    std::string out;
    TraceWriter writer(out);
    WriteTraceValue(writer, second);
    EXPECT_EQ(out, "{\"Zombie\":" + std::to_string(second.Id()) + "}");
    EXPECT_EQ(second.Id(), first.Id() + 1);
}

TEST(ZombieDataTest, WalksAreSlowUpToSpeedTwoAndFastAbove) {
    // A fixed seed makes the 200 draws per speed the same in each run, so a failure can be
    // repeated.
    engine::Random::SetSeed(7);
    ZombieInfo info;
    // Upper bounds are exclusive: speed 2 draws walks 0 to 3, speed 3 draws walks 4 and 5. The
    // attack index is drawn from 0 to 5 at both speeds.
    for (const auto& [speed, low, high] : {std::tuple{2, 0, 4}, std::tuple{3, 4, 6}}) {
        info.moveSpeed = speed;
        for (int i = 0; i < 200; ++i) {
            const ZombieData data(info);
            EXPECT_GE(data.WalkAnimationIndex, low);
            EXPECT_LT(data.WalkAnimationIndex, high);
            EXPECT_GE(data.AttackAnimationIndex, 0);
            EXPECT_LT(data.AttackAnimationIndex, 6);
        }
    }
}

} // namespace
} // namespace bulwark::test
