/*
 * Drives one placed turret frame by frame and checks how it picks targets, turns, times its shots,
 * handles sound and takes its settings. Place puts a turret on a new slot and runs the frame that
 * starts it, after which spawned mobs serve as targets. Entries fire through the fixture's
 * recorder, so a shot becomes a record with its game time instead of a projectile. Tests that
 * change an entry do so before placing it. Timing checks allow for frame length, because waits end
 * on frame boundaries.
 */
#include "turrets/TurretFixture.h"

#include "turrets/ContinuousFiringTurret.h"
#include "turrets/TargetDetector.h"

#include "core/Layers.h"
#include "core/events/MissionEvents.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleEmitter.h"

#include <gmock/gmock.h>

#include <cmath>

namespace bulwark::test {
namespace {

class TurretBehaviourTest : public TurretFixture {
protected:
    /// A slot facing +Z with a turret of `info` placed on it and started.
    TurretBase& Place(const TurretInfo& info, float sector = 90.0f, float rotationSpeed = 3.2f) {
        TurretSlotSettings settings;
        settings.sweepingAreaAngle = sector;
        // Radians per frame: the default of 3.2 is more than half a turn, so any turn fits in one
        // frame and the timing tests measure only the pauses.
        settings.rotationSpeed = rotationSpeed;
        TurretSlot& slot = BuildSlot(settings);
        slot.PlaceTurret(info);
        // The slot initialises its turrets when it starts, which happens in this frame.
        StepFrames(1);
        return *slot.PlacedTurret();
    }

    std::vector<double> ShotGaps() const {
        std::vector<double> gaps;
        // Starting at 1 gives n - 1 gaps for n shots, and none for zero or one shot.
        for (std::size_t i = 1; i < shots.shots.size(); ++i) {
            gaps.push_back(shots.shots[i].time - shots.shots[i - 1].time);
        }
        return gaps;
    }
};

TEST_F(TurretBehaviourTest, TheSectorIsHalfItsWidthEitherSideOfTheHeadingWhateverTheHeight) {
    TurretBase& turret = Place(Entry(0, FireType::DISCRETE));
    const engine::Vec3 origin = turret.GetTransform().Position();
    struct Case {
        float degrees;
        float height;
        bool eligible;
    };
    // A sector of 90 degrees reaches 45 to each side, so 44 passes and 46 fails. The heights of 5
    // and -3 must change nothing.
    for (const Case c : {Case{0.0f, 0.0f, true}, Case{44.0f, 5.0f, true}, Case{-44.0f, -3.0f, true},
                         Case{46.0f, 0.0f, false}, Case{-46.0f, 0.0f, false}, Case{180.0f, 0.0f, false}}) {
        const float radians = glm::radians(c.degrees);
        // The angle runs from +Z towards +X: 0 degrees lies 10 units ahead, 180 degrees 10 units
        // behind.
        const engine::Vec3 point =
            origin + engine::Vec3(std::sin(radians) * 10.0f, c.height, std::cos(radians) * 10.0f);
        EXPECT_EQ(turret.IsEligibile(point), c.eligible) << c.degrees << " degrees";
    }
}

TEST_F(TurretBehaviourTest, AZombieInRangeButOutsideTheSectorIsNeverTaken) {
    Place(Entry(0, FireType::DISCRETE));
    // About 15.1 units away, well within the range of 30, so only the angle can rule it out.
    SpawnMob({15.0f, 0.0f, 2.0f}); // about 80 degrees off the heading
    StepSeconds(3.0f);
    EXPECT_TRUE(shots.shots.empty());
}

TEST_F(TurretBehaviourTest, FiresOnlyAtLivingZombiesInRangeWithTheEntrysValues) {
    TurretInfo& info = Entry(3, FireType::DISCRETE);
    TurretBase& turret = Place(info);
    TargetMob& dead = SpawnMob({0.0f, 0.0f, 8.0f});
    // This mob is nearer than the living one spawned later at 12 units, so a search that ignored
    // health would choose it.
    dead.health = 0;
    SpawnMob({0.0f, 0.0f, 45.0f}); // beyond the range of 30
    StepSeconds(2.0f);
    EXPECT_TRUE(shots.shots.empty());

    TargetMob& alive = SpawnMob({2.0f, 0.0f, 12.0f});
    StepSeconds(1.0f);
    ASSERT_FALSE(shots.shots.empty());
    const RecordingFireModel::Shot& shot = shots.shots.front();
    EXPECT_EQ(shot.target, &alive.GetSceneObject());
    EXPECT_EQ(shot.mask, Layers::BULLET_COLLISION_LAYER);
    EXPECT_FLOAT_EQ(shot.accuracy, info.accuracy);
    // Id 3 gives a damage of 40 + 3 = 43, which sets this entry apart from the fixture's basic 40.
    EXPECT_EQ(shot.damage, info.damage);
    EXPECT_EQ(turret.Target(), &alive);
}

TEST_F(TurretBehaviourTest, AttackSpeedFourPausesAQuarterSecondPlusTheTurn) {
    Place(Entry(0, FireType::DISCRETE, 4.0f));
    SpawnMob({0.0f, 0.0f, 10.0f}); // straight ahead: the turn ends in the frame it is asked
    StepSeconds(2.0f);
    // With 0.25 to 0.27 s between shots, two seconds hold about seven; asking for five leaves room
    // for the first search.
    ASSERT_GE(shots.shots.size(), 5u);
    for (double gap : ShotGaps()) {
        EXPECT_GE(gap, 0.25 - 1e-4);
        // A wait can overrun by up to one frame, here 1/60 s, because it is only noticed on a
        // frame boundary.
        EXPECT_LE(gap, 0.25 + DT + 1e-4);
    }
}

TEST_F(TurretBehaviourTest, TheFirstShotWaitsForTheTurnOfAtMostTheRotationSpeedPerFrame) {
    constexpr float STEP = 0.05f; // radians per frame
    // The 180 degree sector reaches 90 to each side, so the mob at about 88.6 degrees is still
    // eligible.
    TurretBase& turret = Place(Entry(0, FireType::DISCRETE), 180.0f, STEP);
    TargetMob& mob = SpawnMob({20.0f, 0.0f, 0.5f}); // almost square to the heading
    engine::Vec3 previous = turret.GetTransform().Forward();
    int turningFrames = 0;
    // The cap ends the loop if no shot comes: 200 frames of 0.05 radians are 10 radians, more than
    // a full circle.
    while (shots.shots.empty() && turningFrames < 200) {
        StepFrames(1);
        const engine::Vec3 forward = turret.GetTransform().Forward();
        // The arc cosine of the dot product is the angle turned in this frame. Rounding can push
        // the product just above 1, where acos returns NaN, hence the clamp.
        EXPECT_LE(std::acos(std::clamp(glm::dot(previous, forward), -1.0f, 1.0f)), STEP + 1e-3f);
        previous = forward;
        ++turningFrames;
    }
    ASSERT_EQ(shots.shots.size(), 1u);
    // From the heading to within 11.5 degrees of the aim point takes over 20 frames at this speed.
    EXPECT_GT(turningFrames, 20);
    const engine::Vec3 toAim = glm::normalize(mob.ZombieAimCenter() - turret.GetTransform().Position());
    // 0.97 is the cosine of about 14 degrees, a little looser than the 11.5 degrees (0.98) at
    // which the turret fires.
    EXPECT_GE(glm::dot(turret.GetTransform().Forward(), toAim), 0.97f);
}

TEST_F(TurretBehaviourTest, AZombieLeavingTheSectorDuringTheTurnIsDroppedAndTheSearchResumes) {
    TurretBase& turret = Place(Entry(0, FireType::DISCRETE), 90.0f, 0.01f);
    // The mob stands at about 42 degrees, or 0.73 radians. In 0.4 s the turret makes 24 steps of
    // 0.01, only 0.24 radians, so it is still turning when the mob moves.
    TargetMob& mob = SpawnMob({9.0f, 0.0f, 10.0f}); // inside, near the edge; a slow turn
    StepSeconds(0.4f);
    ASSERT_EQ(turret.Target(), &mob);
    mob.GetTransform().SetPosition({15.0f, 0.0f, 2.0f}); // out of the sector
    StepFrames(2);
    EXPECT_EQ(turret.Target(), nullptr);
    EXPECT_TRUE(shots.shots.empty());

    TargetMob& ahead = SpawnMob({0.0f, 0.0f, 10.0f});
    // A mob that appears just after a search waits up to one whole interval; two frames more cover
    // the boundaries.
    StepSeconds(TurretBase::SEARCH_INTERVAL + 2 * DT);
    EXPECT_EQ(turret.Target(), &ahead);
}

TEST_F(TurretBehaviourTest, AContinuousTurretFiresBurstsOfItsBulletsAHundredthApart) {
    // Finer than the 0.01 s between the bullets of a burst, which frames of 1/60 s could not
    // resolve.
    constexpr float FINE = 0.0025f;
    TurretBase& turret = Place(Entry(0, FireType::CONTINUOUS, 1.0f, 5));
    ASSERT_NE(dynamic_cast<ContinuousFiringTurret*>(&turret), nullptr);
    SpawnMob({0.0f, 0.0f, 10.0f});
    StepSeconds(1.6f, FINE);
    // Two bursts of five fit into 1.6 s: one near the start and one about a second later. A third
    // would need more than 2 s.
    ASSERT_EQ(shots.shots.size(), 10u);
    const std::vector<double> gaps = ShotGaps();
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        // Gaps 0 to 3 lie inside the first burst and 5 to 8 inside the second; gap 4 joins the
        // fifth shot to the sixth.
        if (i == 4) {
            EXPECT_NEAR(gaps[i], 1.0, 2 * FINE) << "the pause between bursts";
        } else {
            EXPECT_NEAR(gaps[i], ContinuousFiringTurret::BURST_SHOT_INTERVAL, FINE + 1e-4)
                << "shot " << i + 1;
        }
    }
}

TEST_F(TurretBehaviourTest, ATargetDyingMidBurstGetsTheWholeBurstThenFlashAndSoundStop) {
    TurretInfo& info = Entry(0, FireType::CONTINUOUS, 2.0f, 5);
    info.fireClips = {"gunshot_machine_gun_1"};
    TurretBase& turret = Place(info);
    TargetMob& mob = SpawnMob({0.0f, 0.0f, 10.0f});
    // The callback runs inside Fire, so the mob is dead before the third bullet of the burst.
    shots.onShot = [&] {
        if (shots.shots.size() == 2) {
            mob.health = 0;
        }
    };
    auto* flash = turret.GetSceneObject().Find("MuzzleFlash")->GetComponent<engine::ParticleEmitter>();
    while (shots.shots.empty()) {
        StepFrames(1);
    }
    EXPECT_TRUE(flash->IsEmitting());
    EXPECT_TRUE(turret.GetAudioSource()->IsPlaying());
    // Ten frames, about 0.17 s, cover the rest of the burst but not the 0.5 s pause of attack
    // speed 2.
    StepFrames(10);
    EXPECT_EQ(shots.shots.size(), 5u);
    EXPECT_TRUE(flash->IsEmitting()) << "the cycle's pause runs before the next validity test";
    // Another 0.6 s carries the turret past its pause to the next test of its target, where it
    // stops.
    StepSeconds(0.6f);
    EXPECT_EQ(shots.shots.size(), 5u);
    EXPECT_FALSE(flash->IsEmitting());
    EXPECT_FALSE(turret.GetAudioSource()->IsPlaying());
    EXPECT_EQ(turret.Target(), nullptr);
}

TEST_F(TurretBehaviourTest, ASaleMidBurstLeavesNoFlashOrTargetForTheNextPlacement) {
    TurretSlot& slot = BuildSlot();
    TurretInfo& info = Entry(0, FireType::CONTINUOUS, 1.0f, 5);
    slot.PlaceTurret(info);
    TargetMob& mob = SpawnMob({0.0f, 0.0f, 10.0f});
    while (shots.shots.size() < 2) {
        StepFrames(1);
    }
    // The slot keeps its turrets for later placements, so this reference is still used after the
    // sale.
    TurretBase& turret = *slot.PlacedTurret();
    auto* flash = turret.GetSceneObject().Find("MuzzleFlash")->GetComponent<engine::ParticleEmitter>();
    slot.SellTurret();
    EXPECT_EQ(turret.Target(), nullptr);
    // With the only mob hidden, a flash or shot after the second placement could only be left over
    // from the burst that was sold.
    mob.GetSceneObject().SetActive(false);
    slot.PlaceTurret(info);
    StepSeconds(1.0f);
    EXPECT_FALSE(flash->IsEmitting());
    EXPECT_EQ(shots.shots.size(), 2u);
}

TEST_F(TurretBehaviourTest, OnlyTwentyCandidatesOfOneRangeQueryAreLookedAt) {
    TurretBase& turret = Place(Entry(0, FireType::DISCRETE), 360.0f);
    turret.GetSceneObject().SetActive(false); // ask the detector by hand
    std::vector<TargetMob*> mobs;
    for (int i = 0; i < 30; ++i) {
        // Six columns from x -5 to 5 and five rows from z 5 to 13: the farthest is about 13.9
        // units out, so range excludes nobody.
        TargetMob& mob = SpawnMob(
            {static_cast<float>(i % 6) * 2.0f - 5.0f, 0.0f, 5.0f + static_cast<float>(i / 6) * 2.0f});
        mob.health = 0;
        mobs.push_back(&mob);
    }
    turret.GetSceneObject().SetActive(true);
    TargetDetector& detector = *turret.m_Detector.Get();
    EXPECT_EQ(detector.ClosestTargetInRange(), nullptr);
    int reachable = 0;
    for (TargetMob* mob : mobs) {
        mob->health = 100;
        // With one mob alive at a time, the detector can return it only if it is among the
        // candidates looked at. The sum over all 30 is therefore the size of that set.
        reachable += detector.ClosestTargetInRange() == mob ? 1 : 0;
        mob->health = 0;
    }
    EXPECT_EQ(reachable, static_cast<int>(TargetDetector::MAX_CANDIDATES));
}

TEST_F(TurretBehaviourTest, BossesAreNeverFound) {
    Place(Entry(0, FireType::DISCRETE));
    // Alive, in range and straight ahead, so nothing but its layer can keep it from being found.
    SpawnMob({0.0f, 0.0f, 10.0f}, LayerIDs::BOSS_LAYER);
    StepSeconds(2.0f);
    EXPECT_TRUE(shots.shots.empty());
}

TEST_F(TurretBehaviourTest, PausingMutesAndTheTimeScaleStopsTheWaits) {
    TurretBase& turret = Place(Entry(0, FireType::DISCRETE, 2.0f));
    engine::AudioSource& source = *turret.GetAudioSource();
    EventManager::NotifyEvent(MissionEvents::PAUSE_GAME);
    EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
    EventManager::NotifyEvent(MissionEvents::RESUME_GAME);
    EXPECT_FLOAT_EQ(source.Volume(), turret.m_DefaultVolume);
    // The second pair of events must mute and restore as well, back to the default volume and not
    // to the silence before it.
    EventManager::NotifyEvent(MissionEvents::GAME_OVER);
    EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
    EventManager::NotifyEvent(MissionEvents::CONTINUE_SECOND_CHANCE);
    EXPECT_FLOAT_EQ(source.Volume(), turret.m_DefaultVolume);

    SpawnMob({0.0f, 0.0f, 10.0f});
    StepSeconds(1.0f);
    const std::size_t fired = shots.shots.size();
    ASSERT_GT(fired, 0u);
    // At scale 0 game time stands still, so three seconds of frames do not use up the 0.5 s wait.
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(3.0f);
    EXPECT_EQ(shots.shots.size(), fired);
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(1.0f);
    EXPECT_GT(shots.shots.size(), fired);
}

TEST_F(TurretBehaviourTest, InitConfiguresTheObjectsFromTheEntry) {
    TurretInfo& info = Entry(0, FireType::DISCRETE, 4.0f, 3);
    // Differs from the 30 that Entry sets, so the radius check below shows that the entry's own
    // range was used.
    info.attackRange = 17.0f;
    info.turretScale = {1.5f, 1.5f, 1.5f};
    TurretBase& turret = Place(info);
    // The wait is the inverse of the attack speed: 1 / 4 = 0.25 s.
    EXPECT_FLOAT_EQ(turret.WaitInterval(), 0.25f);
    EXPECT_EQ(turret.BulletCountPerFire(), 3);
    EXPECT_FLOAT_EQ(turret.DetectorCollider()->Radius(), 17.0f);
    EXPECT_EQ(turret.GetTransform().LocalPosition(), info.turretPosition);
    EXPECT_EQ(turret.m_MuzzleTransform->GetTransform().LocalPosition(), info.muzzlePosition);
    ASSERT_NE(turret.Model(), nullptr);
    EXPECT_EQ(turret.Model()->GetTransform().LocalScale(), info.turretScale);
    EXPECT_GT(turret.Model()->ChildCount(), 0u) << "the model's parts";
    EXPECT_EQ(turret.Data().SaveData(), (TurretSaveData{0, info.turretID}));
}

TEST_F(TurretBehaviourTest, ATurretSetUpByHandInTestModeConfiguresItselfFromItsEntry) {
    TurretSlot& slot = BuildSlot();
    TurretBase& turret = *slot.m_AvailableTurrets[static_cast<std::size_t>(FireType::DISCRETE)].Get();
    // The flag and the entry are set before the first frame, because the slot's start acts on
    // them.
    turret.test = true;
    turret.info = &Entry(0, FireType::DISCRETE, 2.0f);
    StepFrames(1); // the slot's start initialises its turrets
    ASSERT_TRUE(turret.HasData());
    EXPECT_FLOAT_EQ(turret.WaitInterval(), 0.5f);
    // The other turret of the slot was not put in test mode and must stay without data.
    EXPECT_FALSE(slot.m_AvailableTurrets[0]->HasData());
}

} // namespace
} // namespace bulwark::test
