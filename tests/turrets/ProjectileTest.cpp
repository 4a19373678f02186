/*
 * Fires bolts, guided missiles and swarms at zombies and checks their flight, damage, splash,
 * effects and return to the pools. Each test places its zombies, runs a frame, shoots through the
 * fixture and advances time in frames whose length often matters to the expected numbers. Outcomes
 * are read from the hits and damaged lists inherited from the enemy fixture, and from pool members
 * picked by index. Picking index 0 counts on the pool being unused before the shot.
 */
#include "ProjectileFixture.h"

#include "turrets/ParticleProjectile.h"
#include "turrets/ProjectileModel.h"
#include "turrets/SingleGuidedMissile.h"
#include "turrets/Swarm.h"
#include "turrets/SwarmBasedFireModel.h"
#include "turrets/SwarmGuidedMissile.h"

#include "engine/render/ParticleEmitter.h"

#include <algorithm>

namespace bulwark::test {
namespace {

class ProjectileTest : public ProjectileFixture {
protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        // Shots find their model by name in this catalogue, so it has to be loaded before the
        // first call to Model.
        FireModel::LoadCatalogue();
    }

    /// Hits of the last shot, by enemy.
    [[nodiscard]] int HitsOn(const Mob& mob) const {
        // Entries are matched by address, so an enemy struck three times counts 3. Nothing here
        // clears the list between shots.
        return static_cast<int>(std::count(damaged.begin(), damaged.end(), &mob));
    }
};

// ---- particle bolts --------------------------------------------------------------------------

TEST_F(ProjectileTest, EachKindOfBoltHasItsOwnPool) {
    for (int kind = 0; kind < PROJECTILE_PARTICLE_TYPE_COUNT; ++kind) {
        ParticleProjectile& bolt = objects->Available<ParticleProjectile>(kind);
        EXPECT_EQ(static_cast<int>(bolt.ProjectileType()), kind);
        EXPECT_EQ(objects->Pool<ParticleProjectile>(kind)->Count(), 2u);
    }
}

TEST_F(ProjectileTest, ABoltHitsItsTargetATenthOfASecondLaterWhereverItWent) {
    Zombie& zombie = ZombieAt({0.0f, 0.0f, 15.0f});
    // One frame runs first because the pose behind ZombieAimCenter settles during a step.
    engine.Step(DT);
    const auto kind = static_cast<int>(ProjectileParticleType::GAUSS_V1);
    Shoot(Model("GaussBolt"), zombie.GetSceneObject(), 25);
    ParticleProjectile& bolt = *objects->Pool<ParticleProjectile>(kind)->At(0);
    ASSERT_TRUE(bolt.GetSceneObject().ActiveSelf());
    // The bolt flies at six times the distance per second, so it is there as the hit lands.
    const float distance = glm::distance(muzzle->GetTransform().Position(), zombie.ZombieAimCenter());
    EXPECT_NEAR(bolt.Emitter()->Settings().SpeedMax, 6.0f * distance, 1e-3f);
    EXPECT_NEAR(glm::dot(bolt.GetTransform().Forward(), glm::normalize(zombie.ZombieAimCenter() - muzzle->GetTransform().Position())),
                1.0f, 1e-4f);

    // Five steps reach 0.05 s, half the delay, so nothing may have landed yet. The six steps after
    // the move reach 0.11 s, just past the tenth of a second.
    StepFor(0.05f, 0.01f);
    EXPECT_TRUE(hits.empty());
    zombie.GetTransform().SetPosition({4.0f, 0.0f, 12.0f}); // it moved on
    StepFor(0.06f, 0.01f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FALSE(hits.front().isChar);
    EXPECT_EQ(hits.front().damage, 25);
    // The hit point is the aim centre at the zombie's new place, not the point aimed at when the
    // bolt left.
    EXPECT_NEAR(glm::distance(hits.front().hitPoint, zombie.ZombieAimCenter()), 0.0f, 1e-3f);
    const auto played = PlayedEffects();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().kind, static_cast<int>(ParticleSystem::GAUSS_V1_IMPACT));

    // Eleven more steps reach 0.22 s, which covers the 0.1 s the bolt stays out after its hit.
    StepFor(0.11f, 0.01f);
    EXPECT_FALSE(bolt.GetSceneObject().ActiveSelf()) << "back in its pool 0.1 s after the hit";
}

TEST_F(ProjectileTest, ABoltAtAZombieThatDiedMeanwhileHarmsNobody) {
    Zombie& zombie = ZombieAt({0.0f, 0.0f, 15.0f});
    engine.Step(DT);
    Shoot(Model("PlasmaBolt"), zombie.GetSceneObject(), 25);
    (void)zombie.TakeDamage(ZombieHitInfo(1000, BodyPart::UPPER_BODY, zombie.ZombieAimCenter(), false));
    ASSERT_FALSE(zombie.IsAlive());
    // The killing blow may itself have been recorded, so the list is emptied to leave only what
    // the bolt would add.
    hits.clear();
    StepFor(0.3f, 0.01f);
    EXPECT_TRUE(hits.empty());
    // The bolt must still run its course and free its place in the pool, although it hurts nobody.
    EXPECT_EQ(Busy<ParticleProjectile>(static_cast<int>(ProjectileParticleType::BLUE_BIG_PLASMA_V1)), 0);
}

// ---- single guided missiles ------------------------------------------------------------------

TEST_F(ProjectileTest, AMissileStrikesItsTargetAndSplashesTheZombiesAroundIt) {
    // Health of 1000 keeps the zombies alive through a 100 damage hit, so the remaining share can
    // be measured. The neighbours stand 1.5 and 8 units away, on either side of the splash's
    // reach.
    Zombie& target = ZombieAt({0.0f, 0.0f, 20.0f}, 1000);
    Zombie& near = ZombieAt({1.5f, 0.0f, 20.0f}, 1000);
    Zombie& far = ZombieAt({8.0f, 0.0f, 20.0f}, 1000);
    engine.Step(DT);
    Shoot(Model("GuidedMissile"), target.GetSceneObject(), 100);
    StepFor(2.0f, DT);
    EXPECT_EQ(HitsOn(target), 1);
    EXPECT_EQ(HitsOn(near), 1);
    EXPECT_EQ(HitsOn(far), 0);
    const ProjectileModel& model = *ProjectileModel::Find("Missile");
    // Defences are 0: the target takes the shot's damage, the neighbour the splash share of it.
    EXPECT_NEAR(target.RemainingHealthPercentage(), 1.0f - 100.0f / 1000.0f, 1e-4f);
    // The target keeps 0.9 of its health. If the splash factor were 0.5, the neighbour would lose
    // 50 of 1000 and keep 0.95.
    EXPECT_NEAR(near.RemainingHealthPercentage(), 1.0f - model.splashDamageFactor * 100.0f / 1000.0f, 1e-4f);
    EXPECT_EQ(Busy<SingleGuidedMissile>(), 0);
}

TEST_F(ProjectileTest, AMissileWhoseTargetDiesFliesOnToTheLastSeenPointAndExplodesThere) {
    Zombie& target = ZombieAt({0.0f, 0.0f, 25.0f});
    engine.Step(DT);
    Shoot(Model("GuidedMissile"), target.GetSceneObject(), 40);
    SingleGuidedMissile& missile = *objects->Pool<SingleGuidedMissile>()->At(0);
    // The target stays alive for these frames so that the missile has a last seen point to fly on
    // to.
    StepFor(0.2f, DT);
    const engine::Vec3 lastSeen = target.ZombieAimCenter();
    (void)target.TakeDamage(ZombieHitInfo(1000, BodyPart::UPPER_BODY, lastSeen, false));
    target.GetTransform().SetPosition({10.0f, 0.0f, 10.0f}); // the body moves; the missile does not follow

    // Counted after the killing blow, so that blow is not mistaken for a hit by the missile.
    const int hitsBefore = static_cast<int>(hits.size());
    float closest = 1e9f;
    // Ends once the missile goes inactive; the 120 frames only bound the loop. The distance is
    // sampled every frame to catch the closest approach.
    for (int frame = 0; frame < 120 && missile.GetSceneObject().ActiveSelf(); ++frame) {
        engine.Step(DT);
        closest = std::min(closest, glm::distance(missile.GetTransform().Position(), lastSeen));
    }
    // Seen last in the frame before the death (the pose settles after the missile's step).
    EXPECT_LT(glm::distance(missile.LastSeenPosition(), lastSeen), 0.05f);
    EXPECT_LT(closest, SingleGuidedMissile::ARRIVAL_DISTANCE);
    EXPECT_FALSE(missile.GetSceneObject().ActiveSelf());
    EXPECT_EQ(static_cast<int>(hits.size()), hitsBefore) << "the dead target is not hit again";
    bool exploded = false;
    // Kind and place must both match, so another effect still in play cannot pass for the
    // explosion.
    for (const PlayedEffect& effect : PlayedEffects()) {
        exploded |= effect.kind == static_cast<int>(ParticleSystem::EXPLOSION) &&
                    glm::distance(effect.position, missile.LastSeenPosition()) < 1e-4f;
    }
    EXPECT_TRUE(exploded);

}

TEST_F(ProjectileTest, ALongFrameCannotMakeAMissileCircleItsGoal) {
    Zombie& target = ZombieAt({0.0f, 0.0f, 12.0f});
    engine.Step(DT);
    Shoot(Model("GuidedMissile"), target.GetSceneObject(), 40);
    // A third of a second moves the missile ~9 units: more than the gap, so it stops at the goal.
    StepFor(1.0f, 1.0f / 3.0f);
    // Exactly one hit shows that the missile neither missed its goal nor struck twice.
    EXPECT_EQ(HitsOn(target), 1);
}

// ---- swarms ----------------------------------------------------------------------------------

TEST_F(ProjectileTest, ASwarmOfSixLaunchesSixMembersOverFiftyMilliseconds) {
    // Health far above six hits of 30, 180 in all, keeps the target alive for the whole swarm.
    Zombie& target = ZombieAt({0.0f, 0.0f, 30.0f}, 100000);
    engine.Step(0.01f);
    Shoot(Model("MissileSwarm"), target.GetSceneObject(), 30, 1.0f, 6);
    Swarm& swarm = *objects->Pool<Swarm>()->At(0);
    // The first member leaves within the Shoot call itself, before any further frame has run.
    EXPECT_EQ(swarm.ActiveMemberCount(), 1);
    std::vector<int> launched;
    for (int step = 0; step < 8; ++step) {
        engine.Step(0.01f);
        // Entry i is read after i + 1 steps, so launched[3] belongs to 0.04 s: the first member
        // plus four more make 5.
        launched.push_back(swarm.ActiveMemberCount());
    }
    EXPECT_EQ(launched[3], 5);  // 0.04 s
    EXPECT_EQ(launched[4], 6);  // 0.05 s
    EXPECT_EQ(launched.back(), 6) << "members beyond bulletPerFire stay in the swarm";
    // An assertion, because the loops below index members 0 to 5.
    ASSERT_GE(swarm.MemberCount(), 6);
    for (int i = 0; i < 6; ++i) {
        // Each climbs first, from in front of the muzzle.
        EXPECT_GT(swarm.Member(i)->velocity.y, 0.0f) << i;
        EXPECT_EQ(swarm.Member(i)->index, i);
    }

    // They dive onto the ground around the target and the swarm goes back to its pool.
    StepFor(6.0f, DT);
    EXPECT_EQ(swarm.ActiveMemberCount(), 0);
    EXPECT_FALSE(swarm.GetSceneObject().ActiveSelf());
    // At least one, since the spread lets members come down beside the target.
    EXPECT_GE(HitsOn(target), 1);
    for (int i = 0; i < 6; ++i) {
        const engine::Vec3 attack = swarm.Member(i)->AttackPoint();
        // Only x and z are compared, as the spread lies on the ground around the target at (0,
        // 30).
        EXPECT_LE(glm::distance(glm::vec2(attack.x, attack.z), glm::vec2(0.0f, 30.0f)),
                  SwarmGuidedMissile::ATTACK_SPREAD + 1e-4f);
    }
}

TEST_F(ProjectileTest, ASwarmLaunchesAtMostItsMembers) {
    Zombie& target = ZombieAt({0.0f, 0.0f, 30.0f}, 100000);
    engine.Step(DT);
    // The 50 bullets are meant to exceed the swarm's members, and MaxIndex shows that the number
    // was capped.
    Shoot(Model("MissileSwarm"), target.GetSceneObject(), 30, 1.0f, 50);
    Swarm& swarm = *objects->Pool<Swarm>()->At(0);
    // Long enough for every launch, yet short enough that no member has finished, which the last
    // comparison needs.
    StepFor(0.3f, 0.01f);
    EXPECT_EQ(swarm.MaxIndex, swarm.MemberCount());
    EXPECT_EQ(swarm.ActiveMemberCount(), swarm.MemberCount());
}

// ---- pools -----------------------------------------------------------------------------------

TEST_F(ProjectileTest, LeavingAStageReturnsEveryProjectileInFlightAndTheyFlyCleanlyAgain) {
    Zombie& target = ZombieAt({0.0f, 0.0f, 30.0f}, 100000);
    engine.Step(DT);
    Shoot(Model("CannonShell"), target.GetSceneObject());
    Shoot(Model("GuidedMissile"), target.GetSceneObject());
    Shoot(Model("MissileSwarm"), target.GetSceneObject(), 30, 1.0f, 6);
    StepFor(0.2f, DT);
    const int cannon = static_cast<int>(ProjectileParticleType::TANK_CANNON_V1);
    // Without something in flight here, the zero counts after the stop would prove nothing.
    ASSERT_EQ(Busy<SingleGuidedMissile>(), 1);
    ASSERT_EQ(Busy<Swarm>(), 1);

    objects->DeactivateAllSceneSpecificObjects();
    EXPECT_EQ(Busy<ParticleProjectile>(cannon), 0);
    EXPECT_EQ(Busy<SingleGuidedMissile>(), 0);
    EXPECT_EQ(Busy<Swarm>(), 0);
    // A baseline rather than zero, because the shell may already have landed in the 0.2 s before
    // the stop.
    const int hitsAtStop = static_cast<int>(hits.size());
    StepFor(1.0f, DT);
    EXPECT_EQ(static_cast<int>(hits.size()), hitsAtStop) << "nothing stopped in flight lands later";

    // The pooled swarm is handed out again: only the members of the new shot fly.
    Zombie& next = ZombieAt({0.0f, 0.0f, 30.0f}, 100000);
    engine.Step(DT);
    // Two bullets after a shot of six: launch state left from the first shot would show as more
    // than one active member right after firing.
    Shoot(Model("MissileSwarm"), next.GetSceneObject(), 30, 1.0f, 2);
    Swarm& swarm = *objects->Pool<Swarm>()->At(0);
    EXPECT_EQ(objects->Pool<Swarm>()->Count(), 1u);
    EXPECT_EQ(swarm.ActiveMemberCount(), 1);
    StepFor(6.0f, DT);
    EXPECT_EQ(Busy<Swarm>(), 0);
    // Hits are counted by address, so those on the first target at the same spot do not count
    // here.
    EXPECT_GE(HitsOn(next), 1);
}

} // namespace
} // namespace bulwark::test
