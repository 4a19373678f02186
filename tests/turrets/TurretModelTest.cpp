/*
 * Reads turret models and palettes from JSON, builds them into scene objects and checks shape,
 * colours and error messages. A model is a list of parts, each coloured by a palette slot or by
 * its own colour; Find returns a model, and Build hangs its parts under one child object of the
 * target. Some tests measure the shipped assets, while others write temporary ones or parse a
 * document in memory. The resource cache and the strict setting are shared static state, so the
 * fixture sets them before each test and resets them afterwards.
 */
#include "turrets/TurretInfo.h"
#include "turrets/TurretModel.h"
#include "turrets/TurretPalette.h"

#include "engine/resources/TempAssets.h"

#include "audio/GameSounds.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bulwark::test {
namespace {

using engine::test::TempAssets;
using nlohmann::json;

// Only the primary colour varies, which is enough to give one channel a bad value or to tell two
// levels apart.
json Palette(const std::vector<float>& primary = {0.3f, 0.33f, 0.16f}) {
    return {{"slots",
             {{"primary", primary},
              {"secondary", {0.2, 0.2, 0.1}},
              {"accent", {0.5, 0.4, 0.3}},
              {"dark", {0.1, 0.1, 0.1}},
              {"glow", {1.0, 0.5, 0.1}}}}};
}

// A valid box with its centre at height 0.5. Tests erase, add or replace single fields to make it
// invalid or to nest it under another part.
json Part(const std::string& name, const std::string& slot = "primary") {
    return {{"name", name}, {"shape", "Box"}, {"size", {0.2, 0.2, 0.2}}, {"position", {0, 0.5, 0}}, {"slot", slot}};
}

// The error message of reading `document` as a model (empty when it reads).
std::string ModelError(const json& document) {
    // Parses from memory with no file involved; "Bad.json" is merely the name that the error
    // messages are expected to carry.
    return TempAssets::ErrorOf(
        [&] { (void)engine::JsonReader::ReadDocument<TurretModel>(document, "Bad.json", "Bad", true); });
}

struct Extent {
    // The bounds start inside out, so the first vertex replaces both. With no vertices max stays
    // at -1e9, which fails the height checks instead of passing unnoticed.
    engine::Vec3 min{1e9f};
    engine::Vec3 max{-1e9f};
};

// The world-space box around every vertex of the parts.
Extent ExtentOf(const engine::SceneObject& root) {
    Extent extent;
    for (const engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Transform& transform = renderer->GetSceneObject().GetTransform();
        for (const engine::MeshVertex& vertex : renderer->GetMesh()->Vertices()) {
            // Each vertex goes through its own part's transform, so nested, moved or scaled parts
            // are measured where they really stand.
            const engine::Vec3 at = transform.TransformPoint(vertex.Position);
            extent.min = glm::min(extent.min, at);
            extent.max = glm::max(extent.max, at);
        }
    }
    return extent;
}

class TurretModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        engine::Resources::SetStrict(true);
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        engine::Resources::ClearCache();
        engine::Resources::SetStrict(false);
    }

    // Constructed before SetUp and destroyed after TearDown, so the scene objects outlast the
    // clearing of the resource cache.
    engine::Engine engine;
};

TEST_F(TurretModelTest, TheGameReadsEveryModelAndPaletteTheTurretsName) {
    ASSERT_NO_THROW(TurretModel::Load());
    for (const char* name : {"Turrets/AutomaticGun", "Turrets/AutomaticCannon", "Turrets/PropelledGun",
                             "Turrets/RocketLauncher", "Turrets/RocketPod"}) {
        SCOPED_TRACE(name);
        // The turrets all stay at the origin, but ExtentOf looks only below the root it is given,
        // so they do not disturb each other's measurements.
        engine::SceneObject& turret = engine.CreateObject(name);
        TurretModel::Find(name).Build(turret, TurretPalette::Find("Turrets/Level1"));
        // Stands 1.2 to 2 units on the ground and points its muzzle forward.
        const Extent extent = ExtentOf(turret);
        EXPECT_GE(extent.max.y, 1.2f);
        EXPECT_LE(extent.max.y, 2.0f);
        EXPECT_GE(extent.min.y, -0.001f);
        // The front must reach more than 0.1 further than the back: with a back at z = -0.5, the
        // muzzle has to pass 0.6.
        EXPECT_GT(extent.max.z, -extent.min.z + 0.1f);
    }
    for (const char* name : {"Turrets/Platform", "Turrets/HeavyPlatform", "Projectiles/Missile",
                             "Projectiles/SwarmMissile"}) {
        EXPECT_NO_THROW((void)TurretModel::Find(name)) << name;
    }
    std::vector<engine::Vec3> primaries;
    for (int level = 1; level <= 5; ++level) {
        primaries.push_back(TurretPalette::Find("Turrets/Level" + std::to_string(level)).primary);
    }
    for (std::size_t i = 1; i < primaries.size(); ++i) {
        // Compares neighbouring levels only. Index 0 holds level 1, hence i + 1 in the message.
        EXPECT_NE(primaries[i], primaries[i - 1]) << "level " << i + 1 << " looks like the one before";
    }
}

TEST_F(TurretModelTest, EveryCatalogueEntryFindsItsLooksAndSoundsAndStandsOnItsPlatform) {
    // The fixture clears the resource cache but not the turret catalogue, which is cached
    // separately, so this test empties it at both ends.
    TurretInfo::ClearCacheForTesting();
    ASSERT_FALSE(TurretInfo::dict().empty());
    for (const auto& [id, info] : TurretInfo::dict()) {
        SCOPED_TRACE(info->turretName);
        // Asserted and not merely expected: an entry whose looks are missing ends the test here,
        // with its name in the trace.
        ASSERT_NO_THROW((void)TurretModel::Find(info->mesh));
        ASSERT_NO_THROW((void)TurretPalette::Find(info->material));
        ASSERT_NO_THROW((void)TurretPalette::Find(info->platformMaterial));
        for (const std::string& clip : info->fireClips) {
            EXPECT_TRUE(GameSounds::Library().Has(clip)) << clip;
        }
        engine::SceneObject& platform = engine.CreateObject("Platform");
        platform.GetTransform().SetLocalPosition(info->platformPosition);
        // Position and scale are applied before measuring, so the height found below is that of
        // the platform as it is placed in the game.
        platform.GetTransform().SetLocalScale(info->platformScale);
        TurretModel::Find(info->platformMesh).Build(platform, TurretPalette::Find(info->platformMaterial));
        // The turret stands on the platform's top: neither floating nor sunk into it.
        EXPECT_NEAR(ExtentOf(platform).max.y, info->turretPosition.y, 0.01f) << info->platformMesh;
        engine.Destroy(platform);
    }
    TurretInfo::ClearCacheForTesting();
}

TEST_F(TurretModelTest, BadModelDataNamesTheField) {
    // The part under test comes second, after a valid "Base", so the errors speak of parts[1] and
    // a twin or a parent has an earlier part to refer to.
    const auto withPart = [](json part) { return json{{"parts", {Part("Base"), std::move(part)}}}; };
    json noColour = Part("Barrel");
    // A part needs exactly one source of colour: this one has none, and the next has both a slot
    // and a colour.
    noColour.erase("slot");
    json bothColours = Part("Barrel");
    bothColours["color"] = {1, 0, 0, 1};
    json badSlot = Part("Barrel", "chrome");
    json badShape = Part("Barrel");
    badShape["shape"] = "Cone";
    json flatBox = Part("Barrel");
    // One side of zero is enough for a refusal, even though the other two are positive.
    flatBox["size"] = {0.2, 0, 0.2};
    json orphan = Part("Barrel");
    orphan["parent"] = "Rotor";
    json ownParent = Part("Barrel");
    // A parent must be listed before its child, so a part that names itself is refused in the same
    // way as one naming an unknown part.
    ownParent["parent"] = "Barrel";
    json stray = Part("Barrel");
    // The field the reader knows is spelled "color"; an unknown spelling is reported instead of
    // being ignored.
    stray["colour"] = {1, 0, 0, 1};
    const struct {
        const char* label;
        json document;
        const char* expected;
    } cases[] = {
        {"no parts", json{{"parts", json::array()}}, "parts: needs at least one part"},
        {"no colour", withPart(noColour), "parts[1]: needs either a palette \"slot\" or its own \"color\""},
        {"both colours", withPart(bothColours), "parts[1]: needs either"},
        {"unknown slot", withPart(badSlot), "parts[1].slot: unknown name \"chrome\""},
        {"unknown shape", withPart(badShape), "parts[1].shape: unknown name \"Cone\""},
        {"flat box", withPart(flatBox), "parts[1].size: must be positive"},
        {"twin name", withPart(Part("Base")), "parts[1].name: \"Base\" names an earlier part too"},
        {"unknown parent", withPart(orphan), "parts[1].parent: \"Rotor\" is no earlier part"},
        {"own parent", withPart(ownParent), "parts[1].parent: \"Barrel\" is no earlier part"},
        {"unknown field", withPart(stray), "parts[1].colour"},
    };
    for (const auto& c : cases) {
        const std::string error = ModelError(c.document);
        EXPECT_NE(error.find("Bad.json"), std::string::npos) << c.label << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.label << ": " << error;
    }
}

TEST_F(TurretModelTest, LoadStopsOnABadFileAndNamesIt) {
    TempAssets assets;
    assets.Write("Models/Turrets/Gun", {{"parts", {Part("Base")}}});
    // The green channel of 1.5 lies outside 0..1, while the two model files are valid, so the
    // error can come only from this palette.
    assets.Write("Models/Turrets/Level1", Palette({0.3f, 1.5f, 0.1f}));
    assets.Write("Models/Projectiles/Missile", {{"parts", {Part("Body")}}});
    const std::string error = TempAssets::ErrorOf([] { TurretModel::Load(); });
    EXPECT_NE(error.find("Level1.json: slots.primary: colour channels are 0..1"), std::string::npos) << error;

    assets.Write("Models/Turrets/Level1", Palette());
    // The corrected file counts only once the cached data is dropped; the Load after it must then
    // succeed, shown by an empty error.
    engine::Resources::ClearCache();
    EXPECT_EQ(TempAssets::ErrorOf([] { TurretModel::Load(); }), "");
    EXPECT_NE(TempAssets::ErrorOf([] { (void)TurretModel::Find("Turrets/Cannon"); }).find("Cannon.json"),
              std::string::npos);
}

TEST_F(TurretModelTest, BuildPaintsSlotsFromThePaletteAndRestylesInPlace) {
    TempAssets assets;
    json rotor = Part("Rotor", "dark");
    json barrel = Part("Barrel", "glow");
    // Makes Barrel a child of Rotor, so its position is an offset from the rotor and its path
    // becomes Model/Rotor/Barrel.
    barrel["parent"] = "Rotor";
    barrel["position"] = {0, 0.4, 0};
    json lens = Part("Lens");
    lens.erase("slot");
    lens["color"] = {0.1, 0.2, 0.3, 1};
    lens["emissive"] = {0, 1, 0};
    assets.Write("Models/Turrets/Gun", {{"parts", {Part("Body"), rotor, barrel, lens}}});
    assets.Write("Models/Turrets/Level1", Palette({0.3f, 0.33f, 0.16f}));
    assets.Write("Models/Turrets/Level2", Palette({0.5f, 0.53f, 0.56f}));
    assets.Write("Models/Turrets/Pod", {{"parts", {Part("Pod", "accent")}}});

    engine::SceneObject& turret = engine.CreateObject("Turret");
    // Set before Build, because the parts take over the layer of the object they are built under,
    // down to the nested barrel.
    turret.SetLayer(9);
    const TurretPalette& level1 = TurretPalette::Find("Turrets/Level1");
    TurretModel::Find("Turrets/Gun").Build(turret, level1);

    // Kept across the rebuilds below, which replace the parts under this object but not the object
    // itself.
    engine::SceneObject* model = turret.Find(TurretModel::MODEL_OBJECT);
    ASSERT_NE(model, nullptr);
    const auto colourOf = [&](const char* path) {
        return turret.Find(path)->GetComponent<engine::MeshRenderer>()->GetMaterial();
    };
    // The palette gives three channels; the alpha of 1 is added when the part is painted.
    EXPECT_EQ(colourOf("Model/Body").Color, engine::Vec4(0.3f, 0.33f, 0.16f, 1.0f));
    EXPECT_EQ(colourOf("Model/Rotor/Barrel").Emissive, level1.glow);
    EXPECT_EQ(colourOf("Model/Lens").Color, engine::Vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(colourOf("Model/Lens").Emissive, engine::Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(turret.Find("Model/Rotor/Barrel")->Layer(), 9);
    // A child hangs in its parent's frame.
    EXPECT_NEAR(turret.Find("Model/Rotor/Barrel")->GetTransform().Position().y, 0.9f, 1e-5f);

    // The next level restyles the same object; the old parts are hidden at once and gone after the frame.
    TurretModel::Find("Turrets/Gun").Build(turret, TurretPalette::Find("Turrets/Level2"));
    // Four, not eight: the replaced parts no longer count in this search even though the frame has
    // not ended yet.
    EXPECT_EQ(model->GetComponentsInChildren<engine::MeshRenderer>().size(), 4u);
    engine.Step(1.0f / 60.0f);
    // Three direct children for four parts, since Barrel hangs under Rotor beside Body and Lens.
    EXPECT_EQ(model->ChildCount(), 3u);
    EXPECT_EQ(colourOf("Model/Body").Color, engine::Vec4(0.5f, 0.53f, 0.56f, 1.0f));

    // Another model takes the place of the first.
    TurretModel::Find("Turrets/Pod").Build(turret, level1);
    // The replaced parts leave the child list at the end of a frame, so the counts below hold only
    // after this step.
    engine.Step(1.0f / 60.0f);
    ASSERT_EQ(model->ChildCount(), 1u);
    EXPECT_EQ(model->Child(0).Name(), "Pod");
    EXPECT_EQ(turret.ChildCount(), 1u);
}

} // namespace
} // namespace bulwark::test
