/*
 * Checks that gun shape documents load into typed shapes, that damaged ones are refused with a
 * message that helps, and that the shipped set is complete. The first two tests write JSON as a
 * temporary asset under one fixed path and read it back through the resource loader; each damage
 * case starts from a valid document and spoils one thing. The last test turns to the real assets
 * with strict loading, uses the loaded shapes through GunModel, and ends by clearing the cache and
 * strict mode.
 */
#include "weapons/GunModel.h"
#include "weapons/GunShape.h"

#include "engine/resources/TempAssets.h"

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/scene/SceneObject.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace bulwark::test {
namespace {

using engine::test::TempAssets;
using nlohmann::json;

// A complete, valid long gun document. The damage cases spoil one field of it, so the rest has to
// stay loadable, or a case would fail for a reason other than its own.
json LongGun() {
    return {{"layout", "LONG_GUN"},
            {"longGun",
             {{"receiverBack", -0.07}, {"receiverLength", 0.26}, {"width", 0.044}, {"barrelDiameter", 0.015},
              {"foreEndLength", 0.2}, {"foreEndWidth", 0.048}, {"stock", "TUBE"}, {"stockLength", 0.25},
              {"magazine", "CURVED"}, {"magazineSize", {0.026, 0.09, 0.062}}, {"magazineZ", 0.075},
              {"magazinePitch", 5}, {"muzzleDevice", true}, {"bipod", false}, {"boltHandle", false}}},
            {"finishes",
             {{"body", {0.3, 0.31, 0.33, 1}}, {"furniture", {0.13, 0.13, 0.14, 1}}, {"stock", {0.13, 0.13, 0.14, 1}},
              {"magazine", {0.13, 0.13, 0.14, 1}}, {"steel", {0.17, 0.18, 0.2, 1}}, {"bore", {0.02, 0.02, 0.02, 1}},
              {"pad", {0.07, 0.07, 0.07, 1}}, {"frontSightGlow", {0.35, 1, 0.35}}}}};
}

// Derived from the long gun so that both share the remaining finishes: the longGun block and the
// stock and pad finishes go, and the rear sight's glow comes in.
json Handgun() {
    json handgun = LongGun();
    handgun["layout"] = "HANDGUN";
    handgun.erase("longGun");
    handgun["finishes"].erase("stock");
    handgun["finishes"].erase("pad");
    handgun["finishes"]["rearSightGlow"] = {0.35, 1, 0.35};
    return handgun;
}

// Reads the one path the tests write to, so a document must be written before the call.
const GunShape& Load() { return engine::Resources::Load<GunShape>("Models/Guns/Bad").Value; }

TEST(GunShapeTest, ALongGunHasItsShapeAndSightInsertsGlowWithoutFog) {
    TempAssets assets;
    assets.Write("Models/Guns/Bad", LongGun());
    const GunShape& shape = Load();
    ASSERT_TRUE(shape.longGun.has_value());
    EXPECT_EQ(shape.longGun->stock, GunShape::StockKind::TUBE);
    EXPECT_EQ(shape.longGun->magazine, GunShape::MagazineKind::CURVED);
    EXPECT_FLOAT_EQ(shape.longGun->magazineSize.y, 0.09f);
    EXPECT_FALSE(shape.finishes.body.Fogged);
    // The document gives the glow a green of 1; loading splits it into 0.6 of surface colour and
    // 0.7 of emission.
    EXPECT_FLOAT_EQ(shape.finishes.frontSight.Color.g, 0.6f);
    EXPECT_FLOAT_EQ(shape.finishes.frontSight.Emissive.g, 0.7f);
}

TEST(GunShapeTest, DamagedShapesAreErrorsNamingFileAndField) {
    struct Case {
        const char* what;
        json document;
        std::function<void(json&)> damage;
        const char* field;
    };
    const Case cases[] = {
        {"unknown layout", LongGun(), [](json& d) { d["layout"] = "RIFLE"; }, "layout"},
        {"long gun without its shape", LongGun(), [](json& d) { d.erase("longGun"); }, "longGun: missing"},
        {"unknown stock", LongGun(), [](json& d) { d["longGun"]["stock"] = "PLASTIC"; }, "longGun.stock"},
        {"zero width", LongGun(), [](json& d) { d["longGun"]["width"] = 0; }, "longGun.width"},
        {"no body finish", LongGun(), [](json& d) { d["finishes"].erase("body"); }, "finishes.body"},
        {"glow with alpha", LongGun(), [](json& d) { d["finishes"]["frontSightGlow"] = {1, 1, 1, 1}; },
         "finishes.frontSightGlow"},
        {"handgun without rear dots", Handgun(), [](json& d) { d["finishes"].erase("rearSightGlow"); },
         "finishes.rearSightGlow"},
        {"handgun with a long gun's shape", Handgun(), [](json& d) { d["longGun"] = LongGun()["longGun"]; }, "longGun"},
    };
    for (const Case& c : cases) {
        TempAssets assets;
        // The table is const, so the damage is done to a copy.
        json document = c.document;
        c.damage(document);
        assets.Write("Models/Guns/Bad", document);
        const std::string message = TempAssets::ErrorOf([] { (void)Load(); });
        // The message must name the file with its extension, although the load path was given
        // without one.
        EXPECT_NE(message.find("Models/Guns/Bad.json"), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << c.what << ": " << message;
    }
}

TEST(GunShapeTest, EveryClassGroupTheMountedGunsArmsAndAttachmentsHaveTheirShippedFile) {
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    engine::Resources::SetStrict(true);
    engine::Resources::ClearCache();
    const auto& shapes = engine::Resources::LoadAll<GunShape>("Models/Guns/");
    std::set<std::string> names;
    for (const auto& shape : shapes) {
        names.insert(shape.Name);
        // The name alone decides the layout here: HANDGUN must come without a longGun block and
        // the other shapes with one.
        EXPECT_EQ(shape.Value.longGun.has_value(), shape.Name != "HANDGUN") << shape.Name;
    }
    // Comparing whole sets catches a missing file as well as an extra one, in whatever order they
    // were loaded.
    EXPECT_EQ(names, (std::set<std::string>{"ASSAULT_RIFLE", "HANDGUN", "MG", "MOUNTED", "SHOTGUN", "SMG", "SNIPER_RIFLE"}));
    // The iron sight is of the guns' steel; an arm bone's mesh runs from the bone along its length.
    EXPECT_EQ(GunModel::AttachmentMaterial(WeaponAttachmentType::IRON_SIGHT).Color,
              engine::Resources::Load<GunShape>("Models/Guns/ASSAULT_RIFLE").Value.finishes.steel.Color);
    engine::Engine engine;
    engine::SceneObject& bone = engine.CreateObject("UpperArm");
    GunModel::DressArmBone(bone, 0, 0);
    const engine::SceneObject* mesh = bone.Find("Mesh");
    ASSERT_NE(mesh, nullptr);
    // A mesh centred on its own origin has to move by half its length to start at the bone: with a
    // z scale of 0.3 it sits at 0.15 and spans 0 to 0.3.
    EXPECT_FLOAT_EQ(mesh->GetTransform().LocalPosition().z, mesh->GetTransform().LocalScale().z * 0.5f);
    engine::Resources::ClearCache();
    engine::Resources::SetStrict(false);
}

} // namespace
} // namespace bulwark::test
