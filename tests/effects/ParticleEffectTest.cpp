/*
 * Checks how particle effects are read from JSON and that the shipped ones are complete. The first
 * two tests write a small document into temporary assets and load it back by name, once intact and
 * then once per kind of damage. The last test reads the real asset directory in strict mode, a
 * global setting that it switches on and has to switch off again.
 */
#include "effects/ParticleEffect.h"
#include "effects/ParticleEffectLibrary.h"

#include "engine/resources/TempAssets.h"

#include "engine/platform/Paths.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace bulwark::test {
namespace {

using engine::test::TempAssets;
using nlohmann::json;

json Spray() {
    return {{"emitters",
             {{{"burstCount", 14}, {"maxParticles", 14}, {"lifetimeMin", 0.25}, {"lifetimeMax", 0.5},
               {"startColor", {0.55, 0.02, 0.02, 1}}, {"seed", 11}}}}};
}

// The document has to be written to a live TempAssets before this is called.
const ParticleEffect& Load() { return engine::Resources::Load<ParticleEffect>("ParticleEffects/Bad").Value; }

TEST(ParticleEffectTest, AFieldLeftOutKeepsTheEnginesDefault) {
    TempAssets assets;
    assets.Write("ParticleEffects/Bad", Spray());
    const ParticleEffect& effect = Load();
    ASSERT_EQ(effect.emitters.size(), 1u);
    const engine::ParticleEmitterSettings& s = effect.emitters[0];
    const engine::ParticleEmitterSettings defaults;
    EXPECT_EQ(s.BurstCount, 14);
    EXPECT_EQ(s.Seed, 11u);
    EXPECT_FLOAT_EQ(s.StartColor.r, 0.55f);
    // Compared with a default-constructed object and not with numbers, so the test follows the
    // engine when its defaults change.
    EXPECT_EQ(s.Gravity, defaults.Gravity);
    EXPECT_EQ(s.ConeAngle, defaults.ConeAngle);
}

TEST(ParticleEffectTest, DamagedEffectsAreErrorsNamingFileAndField) {
    struct Case {
        const char* what;
        std::function<void(json&)> damage;
        const char* field;
    };
    const Case cases[] = {
        {"no emitters", [](json& d) { d["emitters"] = json::array(); }, "emitters: needs at least one"},
        {"burst over capacity", [](json& d) { d["emitters"][0]["burstCount"] = 20; }, "emitters[0].burstCount"},
        {"no capacity", [](json& d) { d["emitters"][0]["maxParticles"] = 0; }, "emitters[0].maxParticles"},
        {"lifetimes reversed", [](json& d) { d["emitters"][0]["lifetimeMax"] = 0.1; }, "emitters[0].lifetimeMax"},
        {"cone past every way", [](json& d) { d["emitters"][0]["coneAngle"] = 200; }, "emitters[0].coneAngle"},
        {"colour as text", [](json& d) { d["emitters"][0]["startColor"] = "red"; }, "emitters[0].startColor"},
        {"negative seed", [](json& d) { d["emitters"][0]["seed"] = -1; }, "emitters[0].seed"},
        {"misspelt field", [](json& d) { d["emitters"][0]["burstcount"] = 3; }, "emitters[0].burstcount"},
    };
    for (const Case& c : cases) {
        // New assets and a new copy of the document keep the damage of one case out of the next.
        TempAssets assets;
        json document = Spray();
        c.damage(document);
        assets.Write("ParticleEffects/Bad", document);
        const std::string message = TempAssets::ErrorOf([] { (void)Load(); });
        EXPECT_NE(message.find("ParticleEffects/Bad.json"), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << c.what << ": " << message;
    }
}

TEST(ParticleEffectTest, EveryKindButNoImpactHasAShippedEffectThatReadsStrictly) {
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    engine::Resources::SetStrict(true);
    // Emptied so that the files are read anew under strict mode, not taken from an earlier load.
    engine::Resources::ClearCache();
    EXPECT_EQ(engine::Resources::LoadAll<ParticleEffect>("ParticleEffects/Impacts/").size(),
              static_cast<std::size_t>(PARTICLE_SYSTEM_COUNT - 1));
    EXPECT_EQ(engine::Resources::LoadAll<ParticleEffect>("ParticleEffects/Cartridges/").size(), 3u);
    for (int kind = 0; kind < PARTICLE_SYSTEM_COUNT; ++kind) {
        // NO_IMPACT is the one kind with neither emitters nor a duration, which is why the folder
        // must hold one effect fewer than there are kinds.
        const bool none = static_cast<ParticleSystem>(kind) == ParticleSystem::NO_IMPACT;
        EXPECT_EQ(ParticleEffectLibrary::Effect(static_cast<ParticleSystem>(kind)).empty(), none) << kind;
        EXPECT_EQ(ParticleEffectLibrary::Duration(static_cast<ParticleSystem>(kind)) > 0.0f, !none) << kind;
    }
    EXPECT_EQ(ParticleEffectLibrary::MuzzleFlash().BurstCount, 6);
    EXPECT_GT(ParticleEffectLibrary::TurretMuzzleFlash().StartSize, 3.0f * ParticleEffectLibrary::MuzzleFlash().StartSize)
        << "a turret's flash reads from afar";
    EXPECT_GT(ParticleEffectLibrary::TracerTrail().EmissionRate, 0.0f);
    EXPECT_EQ(ParticleEffectLibrary::Cartridge(CartridgeType::SHOUTGUN).MaxParticles, 1);
    engine::Resources::ClearCache();
    engine::Resources::SetStrict(false);
}

} // namespace
} // namespace bulwark::test
