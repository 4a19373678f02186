/*
 * Checks the fire model catalogue against the names, kinds and bolts turrets rely on, then the
 * error messages for broken data, then where ray shots land and whom they harm. The bad-data tests
 * work on a temporary copy of the resource folders: they damage one file, clear the static caches
 * and read the message that loading the catalogue throws. The ray tests shoot from a muzzle at an
 * aim object in a scene built by the shared projectile fixture, and judge each shot by the
 * recorded hits and played effects.
 */
#include "ProjectileFixture.h"

#include "turrets/ParticleBasedFireModel.h"
#include "turrets/RayBasedFireModel.h"
#include "turrets/ProjectileModel.h"
#include "turrets/SwarmBasedFireModel.h"
#include "turrets/TurretInfo.h"

#include "engine/platform/Paths.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace bulwark::test {
namespace {

namespace fs = std::filesystem;

// ---- the catalogue ---------------------------------------------------------------------------

TEST(FireModelCatalogueTest, TheNamesTheTurretsUseExistWithTheirKindsAndBolts) {
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    struct Row {
        const char* name;
        FireModelKind kind;
        ProjectileParticleType bolt; // for the particle kind
    };
    const Row rows[] = {
        {"GunRay", FireModelKind::Ray, ProjectileParticleType::COUNT},
        {"CannonShell", FireModelKind::Particle, ProjectileParticleType::TANK_CANNON_V1},
        {"HeavyCannonShell", FireModelKind::Particle, ProjectileParticleType::TANK_CANNON_V2},
        {"GaussBolt", FireModelKind::Particle, ProjectileParticleType::GAUSS_V1},
        {"PlasmaBolt", FireModelKind::Particle, ProjectileParticleType::BLUE_BIG_PLASMA_V1},
        {"VioletPlasmaBolt", FireModelKind::Particle, ProjectileParticleType::VIOLET_BIG_PLASMA_V1},
        {"GuidedMissile", FireModelKind::Projectile, ProjectileParticleType::COUNT},
        {"MissileSwarm", FireModelKind::Swarm, ProjectileParticleType::COUNT},
    };
    for (const Row& row : rows) {
        const FireModel* model = FireModel::Find(row.name);
        ASSERT_NE(model, nullptr) << row.name;
        EXPECT_EQ(model->Kind(), row.kind) << row.name;
        // The cast gives null for the other kinds, so the COUNT in their rows is not compared.
        if (const auto* particle = dynamic_cast<const ParticleBasedFireModel*>(model)) {
            EXPECT_EQ(particle->ParticleType(), row.bolt) << row.name;
        }
    }
}

TEST(FireModelCatalogueTest, LoadingPointsEveryTurretAtTheModelItNames) {
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    FireModel::LoadCatalogue();
    // The exact count also keeps the loop below from passing on an empty dictionary.
    ASSERT_EQ(TurretInfo::dict().size(), 20u);
    for (const auto& [id, info] : TurretInfo::dict()) {
        ASSERT_NE(info->fireModel, nullptr) << info->turretName;
        EXPECT_EQ(info->fireModel->Name(), info->fireModelName);
        // A continuous gun casts rays; a compound rocket fires swarms; the rest fire projectiles.
        const FireModelKind kind = info->fireModel->Kind();
        if (info->fireType == FireType::CONTINUOUS) {
            EXPECT_EQ(kind, FireModelKind::Ray) << info->turretName;
        } else if (info->fireType == FireType::COMPOUND) {
            EXPECT_EQ(kind, FireModelKind::Swarm) << info->turretName;
        } else {
            // This branch rules out rays only; a particle, projectile or swarm model passes.
            EXPECT_NE(kind, FireModelKind::Ray) << info->turretName;
        }
    }
}

// Bad data in a copy of the resources: each case names its file and field.
class FireModelBadDataTest : public ::testing::Test {
protected:
    // The folder carries the test's name, so different tests do not share a copy, and leftovers of
    // an earlier run are deleted first. Reset comes last, so that nothing cached from the real
    // assets hides the copied files.
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("bulwark-firemodels-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        const fs::path source = fs::path(BULWARK_ASSET_DIR) / "Resources";
        for (const char* folder : {"FireModels", "ProjectileModels", "Turrets", "ParticleEffects/Projectiles"}) {
            // Creates the parents too, which the nested ParticleEffects/Projectiles needs because
            // the copy does not make missing parent folders.
            fs::create_directories(root / "Resources" / folder);
            fs::copy(source / folder, root / "Resources" / folder, fs::copy_options::recursive);
        }
        engine::Paths::SetAssetRoot(root.string());
        engine::Resources::SetStrict(true);
        Reset();
    }
    // Strict mode and the asset root are global, so both are put back for later tests. The root
    // changes before the copy is deleted, so that nothing loads from a folder that is gone.
    void TearDown() override {
        engine::Resources::SetStrict(false);
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        Reset();
        fs::remove_all(root);
    }
    // Clears both the turret infos and the resources behind them. It must run after a file changes
    // and before the next load, or the old content could be used again.
    static void Reset() {
        TurretInfo::ClearCacheForTesting();
        engine::Resources::ClearCache();
    }
    // Replaces the whole file, given relative to Resources. The temporary stream closes at the end
    // of the statement, so the text is on disk before a load follows.
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(root / "Resources" / file) << text;
    }
    // Changes the first occurrence only. The text is read completely before Write truncates the
    // same file. If the text to replace is missing, the assertion fails the test and leaves this
    // helper with the file unchanged.
    void ReplaceInFile(const std::string& file, const std::string& from, const std::string& to) const {
        std::ifstream in(root / "Resources" / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        Write(file, text);
    }
    /// The message LoadCatalogue throws.
    static std::string LoadError() {
        try {
            FireModel::LoadCatalogue();
        } catch (const engine::ResourceError& error) {
            return error.what();
        }
        // A load that succeeds gives this text, so the caller's substring check fails with a
        // readable message. Exceptions of other types are not caught here.
        return "(no error)";
    }

    fs::path root;
};

// The message must also contain GunRay, a valid name, besides the file, the field and the unknown
// name.
TEST_F(FireModelBadDataTest, AnUnknownFireModelOfATurretNamesTheTurretFileAndField) {
    ReplaceInFile("Turrets/AutomaticGun1.json", "\"GunRay\"", "\"LaserRay\"");
    EXPECT_THAT(LoadError(), ::testing::AllOf(::testing::HasSubstr("AutomaticGun1.json: fireModel: unknown fire model \"LaserRay\""),
                                              ::testing::HasSubstr("GunRay")));
}

TEST_F(FireModelBadDataTest, BadFireModelFilesNameTheirFileAndField) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"kind": "Laser"})", "Broken.json: kind: unknown name \"Laser\""},
        {R"({"kind": "Projectile", "m_ProjectileModel": "Rock"})", "Broken.json: m_ProjectileModel: unknown projectile model \"Rock\""},
        {R"({"kind": "Particle", "m_ProjectileModel": "CannonShell", "m_ParticleType": "COUNT"})", "Broken.json: m_ParticleType"},
        {R"({"kind": "Swarm", "m_ProjectileModel": "SwarmMissile", "m_FireClips": ["no_such_clip"]})", "Broken.json: m_FireClips: unknown clip"},
        {R"({"kind": "Ray", "m_ProjectileModel": "Missile"})", "Broken.json: unknown field m_ProjectileModel"},
        {R"({"kind": "Ray", "m_AimHeight": -1})", "Broken.json: m_AimHeight: must be from 0 to 10 world units"},
    };
    // Broken.json is an extra file beside the valid ones. Each case overwrites it, so only one bad
    // model exists at a time, and Reset keeps the previous case from being served out of the
    // cache.
    for (const Case& c : cases) {
        Write("FireModels/Broken.json", c.text);
        Reset();
        EXPECT_THAT(LoadError(), ::testing::HasSubstr(c.expected)) << c.text;
    }
}

TEST_F(FireModelBadDataTest, BadProjectileModelsNameTheirFileAndField) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"impactClips": [], "particleIndex": "EXPLOSION"})", "Missile.json: impactClips: needs at least one clip"},
        {R"({"impactClips": ["boom"], "particleIndex": "EXPLOSION"})", "Missile.json: impactClips: unknown clip \"boom\""},
        {R"({"impactClips": ["explosion_1"], "particleIndex": "NO_IMPACT"})", "Missile.json: particleIndex"},
        {R"({"impactClips": ["explosion_1"], "particleIndex": "EXPLOSION", "minProjectileSpeed": 9, "maxProjectileSpeed": 3})",
         "Missile.json: maxProjectileSpeed"},
        {R"({"impactClips": ["explosion_1"], "particleIndex": "EXPLOSION", "splashDamageFactor": 2})",
         "Missile.json: splashDamageFactor"},
    };
    // These cases overwrite the existing Missile.json, unlike the added file above. A minimum
    // speed of 9 with a maximum of 3 is reported against the maximum.
    for (const Case& c : cases) {
        Write("ProjectileModels/Missile.json", c.text);
        Reset();
        EXPECT_THAT(LoadError(), ::testing::HasSubstr(c.expected)) << c.text;
    }
}

// ---- the ray ---------------------------------------------------------------------------------

class RayFireModelTest : public ProjectileFixture {
protected:
    // The base set-up runs first because the engine and muzzle used here come from it.
    void SetUp() override {
        ProjectileFixture::SetUp();
        FireModel::LoadCatalogue();
        // The muzzle at the aim height: a target's feet on the ground lie straight ahead.
        muzzle->GetTransform().SetPosition({0.0f, AimHeight(), 0.0f});
        // A bare object without a collider: it gives the direction of the shot but does not stop
        // the ray, which goes on to the wall.
        aimed = &engine.CreateObject("AimedAt");
        aimed->GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
        // A wall behind the target: every shot ends on it at z = 29.5.
        Box("Wall", {0.0f, 0.0f, 30.0f}, {100.0f, 100.0f, 1.0f}, LayerIDs::CONCRETE_LAYER);
    }
    /// Where the concrete effect of the last shot played.
    [[nodiscard]] engine::Vec3 LastImpact() const {
        // A plain expectation, since a fatal assertion cannot be used in a function that returns a
        // value. With no effect played, the NaN position makes the callers' comparisons fail
        // instead of reading from an empty list.
        const auto played = PlayedEffects();
        EXPECT_EQ(played.size(), 1u);
        return played.empty() ? engine::Vec3(NAN) : played.front().position;
    }
    // Taken from the loaded model, so the tests follow the data when the height changes. The cast
    // is unchecked and relies on GunRay being a ray model.
    [[nodiscard]] static float AimHeight() {
        return static_cast<const RayBasedFireModel&>(Model("GunRay")).AimHeight();
    }
    engine::SceneObject* aimed = nullptr;
};

TEST_F(RayFireModelTest, AccuracyOneGoesExactlyAtTheAimPointAboveTheTargetsFeet) {
    Shoot(Model("GunRay"), *aimed, 40, 1.0f);
    // The aim point (0, h, 20) from the muzzle (0, h, 0) lies straight ahead.
    const engine::Vec3 impact = LastImpact();
    EXPECT_NEAR(impact.x, 0.0f, 1e-4f);
    EXPECT_NEAR(impact.y, AimHeight(), 1e-4f);
    EXPECT_NEAR(impact.z, 29.5f, 1e-3f);
    ASSERT_EQ(PlayedEffects().size(), 1u);
    EXPECT_EQ(PlayedEffects().front().kind, static_cast<int>(effects->GetHitEffectParamOfLayer(LayerIDs::CONCRETE_LAYER)->particleSystem));
}

TEST_F(RayFireModelTest, AccuracyPointSevenScattersEachOffsetByAtMostATenth) {
    float largest = 0.0f;
    for (int shot = 0; shot < 200; ++shot) {
        // Clears the effect of the previous shot, because LastImpact expects exactly one.
        objects->Pool<HitEffectOptimized>()->DeactivateAll();
        Shoot(Model("GunRay"), *aimed, 40, 0.7f);
        const engine::Vec3 impact = LastImpact();
        // Direction (dx, dy, 1) normalised, so the offsets at depth 29.5 are 29.5 dx and 29.5 dy.
        const float dx = impact.x / impact.z;
        // Height is measured from the muzzle, which sits at the aim height. At the limit of 0.1 a
        // shot meets the wall 29.5 * 0.1 = 2.95 units off centre, well within its 100 by 100 face.
        const float dy = (impact.y - AimHeight()) / impact.z;
        EXPECT_LE(std::abs(dx), 0.1f + 1e-4f);
        EXPECT_LE(std::abs(dy), 0.1f + 1e-4f);
        // Remembers the widest offset on either axis. The upper bounds alone would also hold if
        // the shots did not scatter at all.
        largest = std::max({largest, std::abs(dx), std::abs(dy)});
    }
    // The draws from [-0.3, 0.3] are clamped, so most land on the limit.
    EXPECT_NEAR(largest, 0.1f, 1e-4f);
}

TEST_F(RayFireModelTest, ARayIntoTheGroundHarmsNobodyAndPlaysTheGroundsEffect) {
    Box("Ground", {0.0f, -0.5f, 10.0f}, {100.0f, 1.0f, 100.0f}, LayerIDs::DIRT_LAYER);
    // Stands 3 units to the side of the shot, which stays at x = 0.
    Zombie& bystander = ZombieAt({3.0f, 0.0f, 10.0f});
    aimed->GetTransform().SetPosition({0.0f, -2.0f - AimHeight(), 10.0f}); // aim point 2 units below the ground
    // The ray drops by the aim height plus 2 over 10 units of z. With an aim height of 1, for
    // example, it would meet the ground at z = 10 * 1 / 3, about 3.3, long before the aim point.
    Shoot(Model("GunRay"), *aimed, 40, 1.0f);
    EXPECT_TRUE(hits.empty());
    EXPECT_FLOAT_EQ(bystander.RemainingHealthPercentage(), 1.0f);
    const auto played = PlayedEffects();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played.front().kind, static_cast<int>(ParticleSystem::DIRT_IMPACT));
    EXPECT_NEAR(played.front().position.y, 0.0f, 1e-3f);
}

TEST_F(RayFireModelTest, AZombieInTheLineTakesTheHitMeantForTheTargetAsNotThePlayers) {
    Zombie& target = ZombieAt({0.0f, 0.0f, 20.0f});
    Zombie& inTheWay = ZombieAt({0.0f, 0.0f, 8.0f});
    engine.Step(DT);
    // Aimed at the chest height of the one behind; the body in front stands in the line.
    muzzle->GetTransform().SetPosition({0.0f, 1.3f, 0.0f});
    // The model adds the aim height to this position, so subtracting it puts the aim point at 1.3,
    // level with the muzzle. The ray runs flat along z and meets the zombie at z = 8 before the
    // one at z = 20.
    aimed->GetTransform().SetPosition({0.0f, 1.3f - AimHeight(), 20.0f});
    Shoot(Model("GunRay"), *aimed, 30, 1.0f);
    // A single hit shows that the ray ended at the first body; only the nearer zombie loses
    // health.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FALSE(hits.front().isChar);
    EXPECT_LT(inTheWay.RemainingHealthPercentage(), 1.0f);
    EXPECT_FLOAT_EQ(target.RemainingHealthPercentage(), 1.0f);
}

} // namespace
} // namespace bulwark::test
