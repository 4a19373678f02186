/*
 * Fires the weapon shoot modes at bodies placed in front of the camera and checks the damage,
 * spread, tracers and impact effects that follow. A typical test adjusts the fixture's weapon
 * `info`, places bodies by distance, builds a mode and calls `ShootCentre`. Damage reaches the
 * tests through a handler that fills `s_Hits`, while tracers and impacts are read back from the
 * object pools. Hits and pooled objects pile up from shot to shot, so a test that fires more than
 * once clears the list, parks the pool or switches off old bodies between shots. A few tests skip
 * the shot and check the formulas, the offsets or the surface table directly.
 */
#include "PlayerCombatFixture.h"

#include "weapons/HorizontalMultiShoot.h"
#include "weapons/MultiShootMode.h"
#include "effects/ParticleSystem.h"
#include "weapons/ScopeShootMode.h"
#include "weapons/SingleShootMode.h"
#include "core/Layers.h"

#include <algorithm>
#include <cmath>

namespace bulwark::test {
namespace {

// Value-initialised mode data, enough for a single shot; the tests of the spreading modes fill in
// their own type, count and distortion.
ShootModeData Single() { return {}; }

TEST(ShootModeRules, DamageFallsOffPerFiftyUnitsAndPenetrationLosesWholeUnits) {
    struct Case {
        float distance;
        float multiplier;
        float factor;
    };
    // The factor is the multiplier raised to distance / 50: 100 units at 0.5 give 0.5² = 0.25. A
    // multiplier of 1 switches fall-off off, whatever the distance.
    for (const Case c : {Case{0.0f, 0.5f, 1.0f}, Case{50.0f, 0.5f, 0.5f}, Case{100.0f, 0.5f, 0.25f}, Case{25.0f, 1.0f, 1.0f}}) {
        EXPECT_NEAR(ShootModeBase::DamageFallOf(c.distance, c.multiplier), c.factor, 1e-6f) << c.distance;
    }
    // One point of penetration is lost per full unit travelled and the fraction is dropped, so
    // 20.9 costs 20 and anything under one unit costs nothing.
    EXPECT_EQ(ShootModeBase::PenetrationFallOf(20.9f), 20);
    EXPECT_EQ(ShootModeBase::PenetrationFallOf(0.4f), 0);
}

using ShootModeTest = ShotFixture;

TEST_F(ShootModeTest, ABodyTakesTheFallOffDamageOfItsDistance) {
    info.falloffMultiplier = 0.5f;
    // The hit distance comes from the physics query, a hair off the exact value: allow one point.
    for (const auto& [distance, expected] : {std::pair{1.0f, 98}, std::pair{50.0f, 50}, std::pair{100.0f, 25}}) {
        // With 100 damage and a multiplier of 0.5, one unit gives 100 × 0.5^0.02 ≈ 98.6, which
        // truncates to 98.
        engine::SceneObject& body = Body("Body", distance);
        SingleShootMode mode(Single());
        s_Hits.clear();
        ShootCentre(mode);
        ASSERT_EQ(s_Hits.size(), 1u) << distance;
        EXPECT_NEAR(s_Hits[0].damage, expected, 1) << distance;
        // The next body stands farther out on the same line, so this one has to go or it would
        // take the next shot first.
        body.SetActive(false);
    }
}

TEST_F(ShootModeTest, TheFirstSegmentTruncatesTheWeaponDamage) {
    // Rounding would give 11 here, so the expected 10 tells truncation from rounding.
    info.bulletDamage = 10.9f;
    Body("Body", 5.0f);
    SingleShootMode mode(Single());
    ShootCentre(mode);
    ASSERT_EQ(s_Hits.size(), 1u);
    EXPECT_EQ(s_Hits[0].damage, 10);
}

TEST_F(ShootModeTest, PenetrationDecidesWhetherTheRayGoesOnIntoTheNextBody) {
    struct Case {
        float penetration;
        float firstDistance;
        std::vector<int> damages;
    };
    // 100 at 20: 0.7 × 100 − 20 = 50, factor min(0.025 × 50 − 0.25, 1) = 1: the full damage goes on.
    // 20 at 5: 0.7 × 20 − 5 = 9, factor below 0: it stops. 0 never passes.
    for (const Case& c : {Case{100.0f, 20.0f, {100, 100}}, Case{20.0f, 5.0f, {100}}, Case{0.0f, 5.0f, {100}}}) {
        info.penetration = c.penetration;
        engine::SceneObject& first = Body("First", c.firstDistance);
        // Ten units behind the first on the same ray, so it can be hit only by a shot that has
        // passed through the first.
        engine::SceneObject& second = Body("Second", c.firstDistance + 10.0f);
        SingleShootMode mode(Single());
        s_Hits.clear();
        ShootCentre(mode);
        // Comparing the whole list checks in one go how many bodies were hit, in which order and
        // for how much.
        std::vector<int> damages;
        for (const BodyHit& hit : s_Hits) {
            damages.push_back(hit.damage);
        }
        EXPECT_EQ(damages, c.damages) << c.penetration;
        first.SetActive(false);
        second.SetActive(false);
    }
}

TEST_F(ShootModeTest, AShotCrossesAtMostThreeBodiesEachGettingAtMostTheOneBefore) {
    // High enough that penetration never ends the shot: at 2 units 0.7 × 1000 − 2 = 698, far above
    // what the factor's cap of 1 needs. The limit of three is then the only thing that can spare
    // Body3 and Body4.
    info.penetration = 1000.0f;
    info.falloffMultiplier = 0.9f;
    for (int i = 0; i < 5; ++i) {
        Body("Body" + std::to_string(i), 2.0f + 5.0f * static_cast<float>(i));
    }
    SingleShootMode mode(Single());
    ShootCentre(mode);
    ASSERT_EQ(s_Hits.size(), 3u);
    EXPECT_EQ(s_Hits[0].body, "Body0");
    EXPECT_EQ(s_Hits[2].body, "Body2");
    // Equality is allowed because damage is a whole number, and a small fall-off can vanish in
    // truncation.
    EXPECT_GE(s_Hits[0].damage, s_Hits[1].damage);
    EXPECT_GE(s_Hits[1].damage, s_Hits[2].damage);
}

TEST_F(ShootModeTest, OnlyAFirstSegmentThatMissesShowsATracer) {
    SingleShootMode mode(Single());
    ShootCentre(mode);
    EXPECT_EQ(BusyTracers(), 1);
    // Parks the first shot's tracer, so that the count below belongs to the second shot alone.
    objects->Pool<BulletTracer>()->DeactivateAll();

    // At 5 units 0.7 × 100 − 5 = 65 keeps the factor at its cap of 1, so the ray does go on behind
    // the body and there really is a second segment to miss.
    info.penetration = 100.0f;
    Body("Body", 5.0f);
    ShootCentre(mode);
    EXPECT_EQ(s_Hits.size(), 1u);
    EXPECT_EQ(BusyTracers(), 0) << "the segment behind the body missed: no tracer";
}

TEST_F(ShootModeTest, ATracerFliesFromTheMuzzleTowardFiftyUnitsDownTheRayAndParksAfterItsTrail) {
    SingleShootMode mode(Single());
    ShootCentre(mode);
    const BulletTracer* tracer = objects->Pool<BulletTracer>()->At(0);
    ASSERT_TRUE(tracer->BeingUsed());
    const engine::Vec3 start = tracer->GetTransform().Position();
    // The tracer starts at the muzzle, beside the camera axis, but aims at a point on that axis 50
    // units past the near plane. Its direction is therefore slightly slanted and not parallel to
    // the ray.
    const engine::Vec3 expected = glm::normalize(engine::Vec3(0.0f, 0.0f, camera->NearClipPlane() + 50.0f) -
                                                 engine::Vec3(0.2f, -0.2f, 0.0f));
    EXPECT_NEAR(glm::dot(tracer->GetTransform().Forward(), expected), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(tracer->Velocity(), 50.0f);
    engine.Step(0.1f);
    // 50 units per second for 0.1 s is 5 units; the tolerance leaves room for the frame handling.
    EXPECT_NEAR(glm::distance(tracer->GetTransform().Position(), start), 5.0f, 0.5f);
    // Two more seconds, enough for the flight and the trail to end and the tracer to return to its
    // pool.
    for (int i = 0; i < 20; ++i) {
        engine.Step(0.1f);
    }
    EXPECT_FALSE(tracer->BeingUsed());
}

TEST_F(ShootModeTest, ARowSpreadsEvenlyAndCentresAnOddCount) {
    ShootModeData data;
    data.type = ShootModeType::HORIZONTAL_MULTI;
    data.m_Interval = 0.05f;
    data.m_BulletCount = 3;
    HorizontalMultiShoot three(data);
    EXPECT_EQ(three.FiredRoundCount(), 3);
    // The offset is (index − count / 2) × interval × 1000 with integer division. Three rounds give
    // 0 − 1 = −1, so −50, and index 1 lands on the centre.
    EXPECT_FLOAT_EQ(three.Offset(0, 0.3f).x, -50.0f);
    EXPECT_FLOAT_EQ(three.Offset(1, 0.3f).x, 0.0f);
    EXPECT_FLOAT_EQ(three.Offset(2, 0.3f).x, 50.0f);
    data.m_BulletCount = 4;
    HorizontalMultiShoot four(data);
    // For four rounds count / 2 is 2, so the row runs −100, −50, 0, 50: an even count keeps a
    // round on the centre and puts the spare one on the negative side. The second argument, 0.3
    // above and 0 here, does not change the spacing.
    EXPECT_FLOAT_EQ(four.Offset(0, 0.0f).x, -100.0f);
    EXPECT_FLOAT_EQ(four.Offset(3, 0.0f).x, 50.0f);
    EXPECT_FLOAT_EQ(four.Offset(3, 0.0f).y, 0.0f);
}

TEST_F(ShootModeTest, RandomPelletsLandInTheBoxCutToTheCircle) {
    ShootModeData data;
    data.type = ShootModeType::MULTI;
    data.m_BulletCount = 12;
    MultiShootMode mode(data);
    const float d = 0.2f;
    float largestX = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        const engine::Vec3 offset = mode.Offset(i, d);
        // With d = 0.2 the box reaches 100 sideways and 50 up or down. Its corner is about 112
        // from the centre, so the length check two lines on is what proves the circular cut at
        // 100.
        ASSERT_LE(std::abs(offset.x), 0.5f * d * 1000.0f + 1e-3f);
        ASSERT_LE(std::abs(offset.y), 0.5f * d * 500.0f + 1e-3f);
        ASSERT_LE(glm::length(offset), 0.5f * d * 1000.0f + 1e-3f);
        largestX = std::max(largestX, std::abs(offset.x));
    }
    // A lower bound as well, since offsets stuck near zero would pass every check in the loop.
    EXPECT_GT(largestX, 0.4f * d * 1000.0f) << "the spread uses the whole box";
    EXPECT_EQ(mode.Offset(0, 0.0f), engine::Vec3(0.0f));
}

TEST_F(ShootModeTest, AMultiShotCastsOneRayPerPelletWithTheAimedSpreadWhenAimed) {
    ShootModeData data;
    data.type = ShootModeType::MULTI;
    data.m_BulletCount = 12;
    data.m_DistortAmount = 0.3f;
    // Zero distortion means zero offset, so all twelve pellets follow the aim line into the wall
    // and the hit count equals the number of rays cast.
    data.m_DistortAmountAimed = 0.0f;
    Body("Wall", 10.0f, 0.5f, LayerIDs::ZOMBIE_LAYER, engine::Vec3(100.0f, 100.0f, 0.0f));
    MultiShootMode mode(data);
    info.isAimDisabled = false;
    weapon->SwitchAim();
    ShootCentre(mode);
    EXPECT_EQ(s_Hits.size(), 12u);
}

TEST_F(ShootModeTest, AScopeShotIsExactWhenAimedAndBentByAtMostAThirdFromTheHip) {
    ShootModeData data;
    data.type = ShootModeType::SCOPE;
    data.m_DistortAmount = 0.3f;
    ScopeShootMode mode(data);
    std::vector<engine::Vec3> points;
    // Replaces the handler with one that also keeps the hit point, from which the bend of the ray
    // can be measured. The second value returned is the damage dealt; a zero there would change
    // the impact effect.
    ShootModeBase::SetDamageHandler([](ZombiePart& part, std::int32_t damage, const engine::Vec3& point) {
        s_Hits.push_back({part.GetSceneObject().Name(), damage});
        s_Points.push_back(point);
        return std::pair<bool, std::int32_t>{false, damage};
    });
    s_Points.clear();
    // A wall 10 units past the ray's start on the near plane: a direction (dx, dy, 1) before
    // normalising hits it at (10 dx, 10 dy).
    const float wall = 10.0f;
    Body("Wall", wall, 0.5f, LayerIDs::ZOMBIE_LAYER, engine::Vec3(100.0f, 100.0f, 0.0f));
    float largest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        ShootCentre(mode);
    }
    for (const engine::Vec3& p : s_Points) {
        // A third of the 0.3 distortion is 0.1, and over 10 units that moves the hit by at most 1
        // on each axis.
        EXPECT_LE(std::abs(p.x), wall * 0.1f + 1e-3f);
        EXPECT_LE(std::abs(p.y), wall * 0.1f + 1e-3f);
        largest = std::max(largest, std::abs(p.x));
    }
    // Draws beyond the limit are clamped to it, not drawn again, so among 200 shots at least one
    // should sit exactly on it.
    EXPECT_NEAR(largest, wall * 0.1f, 1e-3f) << "clamped draws end on the limit";
    s_Points.clear();
    info.isAimDisabled = false;
    weapon->SwitchAim();
    ShootCentre(mode);
    ASSERT_EQ(s_Points.size(), 1u);
    EXPECT_NEAR(s_Points[0].x, 0.0f, 1e-4f);
    EXPECT_NEAR(s_Points[0].y, 0.0f, 1e-4f);
}

TEST_F(ShootModeTest, TheSurfaceTableHasOneRowPerBulletLayerAndNoneForTheZombieCharacter) {
    for (int layer = 0; layer < 32; ++layer) {
        // Tests one bit of the collision mask per pass; the 32 passes cover every layer the mask
        // can hold.
        const bool bullet = (Layers::BULLET_COLLISION_LAYER >> layer) & 1u;
        if (bullet) {
            const auto* row = effects->GetHitEffectParamOfLayer(layer);
            // Must be an ASSERT, because the next lines read through the pointer.
            ASSERT_NE(row, nullptr) << layer;
            EXPECT_EQ(row->mask, LayerMask(layer));
            EXPECT_FALSE(row->audioClips.empty()) << layer;
        }
    }
    EXPECT_EQ(effects->GetHitEffectParamOfLayer(LayerIDs::ZOMBIE_CHARACTER_LAYER), nullptr);
    EXPECT_EQ(effects->GetHitEffectParamOfLayer(LayerIDs::METAL_LAYER)->particleSystem, ParticleSystem::METAL_IMPACT);
    EXPECT_EQ(effects->GetHitEffectParamOfLayer(LayerIDs::ZOMBIE_LAYER)->particleSystem, ParticleSystem::SOFT_BODY);
}

TEST_F(ShootModeTest, AnImpactPlaysOnAFreePooledEffectFacingAlongTheNormal) {
    const HitInfo metal{static_cast<std::uint32_t>(LayerIDs::METAL_LAYER), engine::Vec3(1, 2, 3), engine::Vec3(0, 0, -1), true};
    EXPECT_TRUE(effects->PlayEffectOnPoint(metal));
    EXPECT_TRUE(effects->PlayEffectOnPoint(metal));
    const HitEffectOptimized* first = objects->Pool<HitEffectOptimized>()->At(0);
    const HitEffectOptimized* second = objects->Pool<HitEffectOptimized>()->At(1);
    EXPECT_TRUE(first->BeingUsed());
    EXPECT_TRUE(second->BeingUsed()) << "two impacts in one frame use two members";
    EXPECT_EQ(first->LastActiveIndex(), static_cast<int>(ParticleSystem::METAL_IMPACT));
    EXPECT_NEAR(glm::dot(first->GetTransform().Forward(), engine::Vec3(0, 0, -1)), 1.0f, 1e-4f);
    // True does not mean that an effect played: an empty record is accepted and ignored, while a
    // real hit on a layer without a row returns false, as checked below.
    EXPECT_TRUE(effects->PlayEffectOnPoint(HitInfo{}));
    EXPECT_FALSE(objects->Pool<HitEffectOptimized>()->At(2)->BeingUsed()) << "an empty record plays nothing";
    EXPECT_FALSE(effects->PlayEffectOnPoint(HitInfo{static_cast<std::uint32_t>(LayerIDs::ZOMBIE_CHARACTER_LAYER), {}, {}, true}));
    // Four seconds of frames, by which time the effect has ended and its pool member is free
    // again.
    for (int i = 0; i < 40; ++i) {
        engine.Step(0.1f);
    }
    EXPECT_FALSE(first->BeingUsed()) << "parked again after the effect's time";
}

TEST_F(ShootModeTest, AWeaponImpactWinsOverASurfaceUnlessTheSurfaceOverrides) {
    info.hitParticleSystem = ParticleSystem::GAUSS_V1_IMPACT;
    Body("Obstacle", 5.0f, 0.5f, LayerIDs::CONCRETE_OBSTACLE_LAYER);
    SingleShootMode mode(Single());
    ShootCentre(mode);
    EXPECT_EQ(PlayedEffects(), std::vector<int>{static_cast<int>(ParticleSystem::GAUSS_V1_IMPACT)});
    objects->Pool<HitEffectOptimized>()->DeactivateAll();
    // Sets the flag on the concrete row and clears it on all others, so the second shot differs
    // from the first only in this override.
    for (auto& row : effects->m_HitEffectParams) {
        row.overrideHitEffect = row.mask == LayerMask(LayerIDs::CONCRETE_OBSTACLE_LAYER);
    }
    ShootCentre(mode);
    EXPECT_EQ(PlayedEffects(), std::vector<int>{static_cast<int>(ParticleSystem::CONCRETE_IMPACT)});
}

TEST_F(ShootModeTest, ABodyHitShowsFleshAndAHitThatDealsNothingShowsMetal) {
    Body("Body", 5.0f);
    SingleShootMode mode(Single());
    ShootCentre(mode);
    EXPECT_EQ(PlayedEffects(), std::vector<int>{static_cast<int>(ParticleSystem::SOFT_BODY)});
    objects->Pool<HitEffectOptimized>()->DeactivateAll();
    // Reports zero damage dealt. The same body on the same layer now shows metal, so the choice
    // depends on the handler's result as well as on the layer.
    ShootModeBase::SetDamageHandler([](ZombiePart&, std::int32_t, const engine::Vec3&) {
        return std::pair<bool, std::int32_t>{false, 0};
    });
    ShootCentre(mode);
    EXPECT_EQ(PlayedEffects(), std::vector<int>{static_cast<int>(ParticleSystem::METAL_IMPACT)});
}

} // namespace
} // namespace bulwark::test
