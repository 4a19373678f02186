/*
 * Tests spawning in two layers: how a spawner draws its spawn and target points, and how whole
 * waves run on the real battlefield. The bag tests build a bare spawner and compare the drawn
 * transforms with its point lists. The wave tests build the battlefield, fill the pools and start
 * the managers, then start a wave or spawn single zombies and step game time. Events record who
 * spawned, when, and who crossed the border. Zombies are pooled, so a recorded pointer names a
 * body that may later serve another spawn.
 */
#include "EnemyFixture.h"

#include "effects/EffectPools.h"
#include "effects/HitEffectOptimized.h"
#include "effects/ParticleSystem.h"
#include "enemies/BattlefieldNavigation.h"
#include "enemies/EnemyPools.h"
#include "enemies/SpawnManager.h"
#include "enemies/Spawner.h"
#include "enemies/WaveData.h"
#include "scenes/BattlefieldBuilder.h"

#include "core/Managers.h"
#include "core/ObjectManager.h"
#include "core/events/MissionEvents.h"

#include "engine/nav/NavSystem.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <set>

namespace bulwark::test {
namespace {

// ---- the bag ------------------------------------------------------------------------------------

class SpawnerBagTest : public EnemyFixture {
protected:
    // 8 spawn points and 24 target points, as the battlefield lays them out.
    Spawner& MakeSpawner() {
        engine::SceneObject& object = engine.CreateObject("Spawner");
        Spawner& spawner = object.AddComponent<Spawner>();
        for (int i = 0; i < 8; ++i) {
            spawner.m_SpawnPoints.emplace_back(&object.CreateChild("Spawn" + std::to_string(i)));
        }
        // Three targets go with each spawn point: targets 0 to 2 with spawn point 0, up to 21 to
        // 23 with spawn point 7.
        for (int i = 0; i < 24; ++i) {
            spawner.m_TargetPoints.emplace_back(&object.CreateChild("Target" + std::to_string(i)));
        }
        return spawner;
    }
    // Compares addresses, not positions, so points lying on the same spot are still told apart. A
    // transform outside the list, or a null one, gives -1.
    static int IndexOf(const std::vector<engine::Handle<engine::SceneObject>>& points, const engine::Transform* point) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (&points[i].Get()->GetTransform() == point) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

// Blocking NORTH takes out the last two spawn points, 6 and 7, and with them targets 18 to 23.
// That leaves 18 targets, so 18 draws empty the bag exactly; target 17, for example, must come
// with spawn point 5.
TEST_F(SpawnerBagTest, ABlockedDirectionIsNeverDrawnAndTheOthersOnceEach) {
    Spawner& spawner = MakeSpawner();
    WaveData wave;
    wave.blockedSpawnDirections = {SpawnDirection::NORTH};
    spawner.ResetUsageStatus(&wave);
    EXPECT_EQ(spawner.Division(), 3);
    std::multiset<int> drawn;
    for (int i = 0; i < 18; ++i) {
        const auto [spawn, target] = spawner.RandomSpawnPoint();
        const int t = IndexOf(spawner.m_TargetPoints, target);
        EXPECT_EQ(IndexOf(spawner.m_SpawnPoints, spawn), t / 3) << "a target belongs to spawn point t / 3";
        drawn.insert(t);
    }
    for (int t = 0; t < 18; ++t) {
        EXPECT_EQ(drawn.count(t), 1u) << t;
    }
    EXPECT_EQ(spawner.RandomSize(), 0);
}

// The null wave blocks nothing, so the bag holds all 24 targets. Draws 0 to 23 use it up and the
// last 6 come from the refill. Sets swallow duplicates, so the full sizes of 24 and 6 prove that
// no target repeats within a bag.
TEST_F(SpawnerBagTest, AnEmptyBagRefillsAndDrawsDistinctTargetsAgain) {
    Spawner& spawner = MakeSpawner();
    spawner.ResetUsageStatus(nullptr);
    std::set<int> first;
    std::set<int> second;
    for (int i = 0; i < 30; ++i) {
        const int t = IndexOf(spawner.m_TargetPoints, spawner.RandomSpawnPoint().second);
        (i < 24 ? first : second).insert(t);
    }
    EXPECT_EQ(first.size(), 24u);
    EXPECT_EQ(second.size(), 6u);
}

TEST_F(SpawnerBagTest, TheSameSeedDrawsTheSameOrder) {
    Spawner& spawner = MakeSpawner();
    const auto draw = [&] {
        // Seeded before the reset, so random numbers used by the reset and by the draws both start
        // from the same state.
        engine::Random::SetSeed(99);
        spawner.ResetUsageStatus(nullptr);
        std::vector<int> order;
        for (int i = 0; i < 24; ++i) {
            order.push_back(IndexOf(spawner.m_TargetPoints, spawner.RandomSpawnPoint().second));
        }
        return order;
    };
    EXPECT_EQ(draw(), draw());
}

TEST_F(SpawnerBagTest, EveryDirectionBlockedDrawsNothingInsteadOfFailing) {
    Spawner& spawner = MakeSpawner();
    WaveData wave;
    wave.blockedSpawnDirections = {SpawnDirection::EAST, SpawnDirection::SOUTH, SpawnDirection::WEST,
                                   SpawnDirection::NORTH};
    // The empty bag refills for the spawn manager's current wave, which blocks everything too.
    SpawnManager& manager = engine.CreateObject("SpawnManager").AddComponent<SpawnManager>();
    manager.StartNewWave(wave);
    // Managers is shared by the process, so the handle is cleared at the end. The checks in
    // between are EXPECTs, which do not leave the test early and skip that.
    Managers::SpawnManager = &manager;
    spawner.ResetUsageStatus(&wave);
    const auto [spawn, target] = spawner.RandomSpawnPoint();
    // With nothing to draw both pointers are null, so a caller has to check the pair before using
    // it.
    EXPECT_EQ(spawn, nullptr);
    EXPECT_EQ(target, nullptr);
    Managers::SpawnManager.Reset();
}

// ---- waves on the battlefield -------------------------------------------------------------------

class WaveTest : public EnemyFixture {
protected:
    // The base SetUp resets the event manager, so it runs before the listeners are added here.
    // After that the order is battlefield, pools, global handles and then the two Init routines.
    void SetUp() override {
        EnemyFixture::SetUp();
        EventManager::AddListener<Zombie&>(ZombieEvents::ZOMBIE_SPAWNED, this, HandlerId{10}, [this](Zombie& zombie) {
            spawned.push_back(&zombie);
            spawnTimes.push_back(engine::Time::GameTime());
        });
        EventManager::AddListener<Zombie&>(ZombieEvents::ZOMBIE_PASSED_BORDER, this, HandlerId{11},
                                           [this](Zombie& zombie) { passed.push_back(&zombie); });

        battlefield = &BuildBattlefield(engine.RootScene(), nullptr);
        engine::SceneObject& managers = engine.CreateObject("Managers");
        objects = &managers.AddComponent<ObjectManager>();
        // Set before Init runs. Twelve covers the largest wave here, which has 8 zombies.
        objects->m_ZombiePoolSize = 12;
        RegisterEnemyPools(*objects);
        RegisterEffectPools(*objects);
        spawns = &managers.AddComponent<SpawnManager>();
        Managers::ObjectManager = objects;
        Managers::SpawnManager = spawns;
        objects->StartRoutine(objects->Init());
        spawns->StartRoutine(spawns->Init());
        // Init runs as a routine, so the engine needs a few frames before the managers report
        // ready.
        StepFrames(2);
        ASSERT_TRUE(objects->IsReady());
        ASSERT_TRUE(spawns->IsReady());
        ASSERT_NE(engine::NavSystem::Get().GetNavMesh(), nullptr) << "the battlefield builds its navmesh";
    }
    // The global handles are cleared while the managers they name still exist, since the engine
    // goes only with the fixture.
    void TearDown() override {
        Managers::ObjectManager.Reset();
        Managers::SpawnManager.Reset();
        EnemyFixture::TearDown();
    }

    WaveData wave;
    engine::SceneObject* battlefield = nullptr;
    ObjectManager* objects = nullptr;
    SpawnManager* spawns = nullptr;
    std::vector<Zombie*> spawned;
    // Filled together with spawned, so entry i is the game time at which spawned[i] appeared.
    std::vector<double> spawnTimes;
    std::vector<Zombie*> passed;
};

TEST_F(WaveTest, OneZombieSpawnsEveryOneAndAHalfSecondsOfGameTime) {
    wave.waveZombieType = {ZombieType::WEAKEST, ZombieType::WEAK, ZombieType::MODERATE_HELMET, ZombieType::WEAKEST};
    const double start = engine::Time::GameTime();
    spawns->StartNewWave(wave);
    // No frame has been stepped yet, so the first spawn happens inside StartNewWave itself.
    ASSERT_EQ(spawned.size(), 1u) << "the first zombie comes at once";
    // The four zombies are due at 0, 1.5, 3 and 4.5 seconds, so all are out after 5.
    StepSeconds(5.0f);
    ASSERT_EQ(spawned.size(), 4u);
    for (std::size_t i = 0; i < spawnTimes.size(); ++i) {
        // The tolerance is one and a half frames, 0.025 seconds, because a spawn can only fall on
        // a frame.
        EXPECT_NEAR(spawnTimes[i] - start, 1.5 * static_cast<double>(i), 1.5 / 60.0) << i;
    }
    EXPECT_EQ(spawned[2]->Data().ZombieType(), ZombieType::MODERATE_HELMET) << "in the wave's order";
    EXPECT_TRUE(spawns->IsSpawning()) << "the routine waits once more after the last zombie";
    // The last wait runs from 4.5 to 6 seconds; this step brings the clock to 6.2.
    StepSeconds(1.2f);
    EXPECT_FALSE(spawns->IsSpawning());
    EXPECT_EQ(spawned.size(), 4u);
}

// The two checks bracket the end at 1.5 seconds: still spawning at 1.4, done at 1.6.
TEST_F(WaveTest, AWaveOfOneEndsItsRoutineOneAndAHalfSecondsLater) {
    wave.waveZombieType = {ZombieType::WEAK};
    spawns->StartNewWave(wave);
    EXPECT_TRUE(spawns->IsSpawning());
    StepSeconds(1.4f);
    EXPECT_TRUE(spawns->IsSpawning());
    StepSeconds(0.2f);
    EXPECT_FALSE(spawns->IsSpawning());
    EXPECT_EQ(spawned.size(), 1u);
}

TEST_F(WaveTest, AbortingStopsTheWave) {
    wave.waveZombieType.assign(5, ZombieType::WEAKEST);
    spawns->StartNewWave(wave);
    // By 1.6 seconds the spawns at 0 and 1.5 have happened. The other three would be due by 6
    // seconds, inside the 5 seconds stepped after the abort.
    StepSeconds(1.6f);
    spawns->AbortSpawning();
    StepSeconds(5.0f);
    EXPECT_EQ(spawned.size(), 2u);
}

TEST_F(WaveTest, ZombiesWalkTheNavmeshToTheirTargetsAndStrikeTheBase) {
    wave.waveZombieType.assign(8, ZombieType::WEAK_RUNNING);
    wave.blockedSpawnDirections = {SpawnDirection::WEST, SpawnDirection::SOUTH};
    spawns->StartNewWave(wave);
    // The eighth zombie spawns after 7 waits, at 10.5 seconds, which leaves it almost 30 seconds
    // to walk and strike.
    StepSeconds(40.0f);
    ASSERT_EQ(spawned.size(), 8u);
    for (Zombie* zombie : spawned) {
        const engine::Vec3 at = zombie->GetTransform().Position();
        const engine::Vec3 goal = zombie->Target()->GetTransform().Position();
        EXPECT_LT(glm::length(engine::Vec2(at.x - goal.x, at.z - goal.z)), 1.05f);
        EXPECT_TRUE(zombie->GetAnimator()->GetBool(AnimationParameters::IS_ATTACKING));
        // With WEST and SOUTH blocked, each zombie must end beyond 5 on +X or +Z; one with both
        // coordinates at 5 or less fails.
        EXPECT_TRUE(at.x > 5.0f || at.z > 5.0f) << "no zombie came from a blocked direction";
    }
    EXPECT_GE(baseAttacks.size(), 8u) << "every zombie strikes the base";
    EXPECT_TRUE(passed.empty()) << "zombies stop at their targets, outside the border";
}

TEST_F(WaveTest, AZombieWalkingIntoTheBaseCrossesTheBorder) {
    // The object is never moved from where it is created, so the zombie's goal lies within the
    // border instead of at one of the outer target points.
    engine::SceneObject& inside = engine.CreateObject("InsideTheBase");
    Zombie* zombie = spawns->SpawnSingleZombie(ZombieType::WEAK_RUNNING, {0.0f, 0.0f, 30.0f}, inside.GetTransform(),
                                               AgentType::DEFAULT);
    ASSERT_NE(zombie, nullptr);
    // A single spawn raises the same event as a wave does, so it is recorded here too.
    ASSERT_EQ(spawned.size(), 1u);
    StepSeconds(20.0f);
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed.front(), zombie);
    // Called directly, and checked with no step in between, so the return to the pool cannot
    // depend on a later frame.
    zombie->PassedBorder();
    EXPECT_FALSE(zombie->GetSceneObject().ActiveSelf()) << "back in the pool at once";
}

TEST_F(WaveTest, APooledZombieComesBackClean) {
    wave.waveZombieType = {ZombieType::WEAK};
    spawns->StartNewWave(wave);
    // The reference stays good after the zombie dies, because the body is switched off and reused,
    // not destroyed.
    Zombie& zombie = *spawned.front();
    StepSeconds(1.0f);
    // The edge of the torso strip is at x = 0.05, so the hit at 0.08 below falls outside it, on
    // the arm's side.
    const auto point = [&](float x) { return UpperBodyPoint(zombie, x, 0.1f); };
    (void)PartOf(zombie, BodyPart::RIGHT_ARM).PropagateDamage(40, point(0.08f), true);
    (void)PartOf(zombie, BodyPart::HEAD).PropagateDamage(500, zombie.ZombieAimCenter(), true);
    ASSERT_FALSE(zombie.IsAlive());
    int bursts = 0;
    for (const auto& root : engine.RootScene().Roots()) {
        for (const HitEffectOptimized* effect : root->GetComponentsInChildren<HitEffectOptimized>(true)) {
            // The bool adds 0 or 1. An effect counts only while it is in use and blood was the
            // last thing it played, so idle pool members are left out.
            bursts += effect->BeingUsed() && effect->LastActiveIndex() == static_cast<int>(ParticleSystem::BLOOD_SCATTER);
        }
    }
    EXPECT_EQ(bursts, 2) << "the lost arm and the lost head each burst blood from the hit-effect pool";
    // The dead zombie stays in the scene for a while; by now it has to be switched off, which
    // makes it free for the next wave.
    StepSeconds(3.2f);
    ASSERT_FALSE(zombie.GetSceneObject().ActiveSelf());

    wave.waveZombieType = {ZombieType::MODERATE_HELMET};
    spawns->StartNewWave(wave);
    ASSERT_EQ(spawned.size(), 2u);
    // The checks that follow rely on this being the same body: they look for traces of the lost
    // arm, the lost head and the death.
    EXPECT_EQ(spawned.back(), &zombie) << "the pool hands out its first free member";
    EXPECT_TRUE(zombie.IsAlive());
    EXPECT_FALSE(zombie.IsDying());
    EXPECT_EQ(zombie.Data().Health, zombie.Data().MaxHealth());
    EXPECT_EQ(zombie.m_HeadTransform.Get()->GetTransform().LocalScale(), engine::Vec3(1.0f));
    EXPECT_EQ(zombie.m_RightArmTransform.Get()->GetTransform().LocalScale(), engine::Vec3(1.0f));
    for (const auto& collider : zombie.m_HitColliders) {
        EXPECT_TRUE(collider.Get()->Enabled());
    }
    EXPECT_FALSE(zombie.Agent()->IsStopped());
    // The animator needs a frame or two to enter its walking state after the spawn.
    StepFrames(2);
    // rfind with position 0 tests for a prefix, so any state whose name starts with Walk passes.
    EXPECT_EQ(zombie.GetAnimator()->CurrentStateName().rfind("Walk", 0), 0u) << zombie.GetAnimator()->CurrentStateName();
    EXPECT_FALSE(zombie.GetAnimator()->GetBool(AnimationParameters::IS_ATTACKING));
    EXPECT_TRUE(zombie.Agent()->HasDestination());
}

TEST_F(WaveTest, AWandererReportsTheEndOfItsWalkAndAFollowerKeepsChasing) {
    std::vector<Zombie*> wandered;
    // The callback fills a local vector by reference, so the engine must not be stepped once the
    // test body has ended.
    EventManager::AddListener<Zombie&>(ZombieEvents::ZOMBIE_WANDER_OVER, this, HandlerId{12},
                                       [&](Zombie& zombie) { wandered.push_back(&zombie); });
    engine::SceneObject& point = engine.CreateObject("WanderPoint");
    point.GetTransform().SetPosition({20.0f, 0.0f, 20.0f});
    Zombie* wanderer =
        spawns->SpawnSingleZombie(ZombieType::WEAK_RUNNING, {30.0f, 0.0f, 30.0f}, point.GetTransform(), AgentType::WANDER);
    engine::SceneObject& runner = engine.CreateObject("MovingTarget");
    runner.GetTransform().SetPosition({-20.0f, 0.0f, 20.0f});
    Zombie* follower = spawns->SpawnSingleZombie(ZombieType::WEAK_RUNNING, {-30.0f, 0.0f, 30.0f},
                                                 runner.GetTransform(), AgentType::FOLLOW_TARGET);
    ASSERT_NE(wanderer, nullptr);
    ASSERT_NE(follower, nullptr);
    StepSeconds(3.0f);
    // Moved while the follower is on its way. The 0.6 seconds stepped next are longer than the
    // half-second refresh, so at least one refresh falls within them.
    runner.GetTransform().SetPosition({-25.0f, 0.0f, 10.0f});
    StepSeconds(0.6f);
    EXPECT_EQ(follower->Agent()->Destination().x, -25.0f) << "the chase follows the target every half second";
    EXPECT_EQ(follower->Agent()->Destination().z, 10.0f);
    StepSeconds(12.0f);
    // The count of one also shows that a wanderer standing at its goal does not report again on
    // later frames.
    ASSERT_EQ(wandered.size(), 1u);
    EXPECT_EQ(wandered.front(), wanderer);
    EXPECT_TRUE(wanderer->Agent()->IsStopped());
    EXPECT_FALSE(follower->GetAnimator()->GetBool(AnimationParameters::IS_ATTACKING)) << "a follower never attacks";
    EXPECT_TRUE(baseAttacks.empty());
}

TEST_F(WaveTest, LeavingTheStageSendsEveryZombieBackToThePool) {
    wave.waveZombieType.assign(3, ZombieType::WEAKEST);
    spawns->StartNewWave(wave);
    // Just past the third spawn at 3 seconds, so all three zombies are out and walking when the
    // pool calls them back.
    StepSeconds(3.1f);
    objects->DeactivateAllSceneSpecificObjects();
    for (Zombie* zombie : spawned) {
        EXPECT_FALSE(zombie->GetSceneObject().ActiveSelf());
    }
}

} // namespace
} // namespace bulwark::test
