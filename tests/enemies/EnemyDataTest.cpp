/*
 * Checks how enemy clips and models are read from JSON: a good clip must come out with the right
 * times, events and scaled hips, and damaged documents must fail with a message that names the
 * file and the field. The error tests start from GoodClip or GoodModel; ExpectErrors breaks one
 * thing per case, writes the result as a temporary asset and runs the loader on it. The load
 * callback and the path passed beside it must name the same asset, or the loader would look for a
 * file that was not written.
 */
#include "enemies/EnemyAnimations.h"
#include "enemies/EnemyClip.h"
#include "enemies/EnemyModel.h"

#include "engine/resources/TempAssets.h"

#include "engine/anim/AnimationClip.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace bulwark::test {
namespace {

using engine::test::TempAssets;
using nlohmann::json;

// Times in the document are fractions of the clip, not seconds: with a length of 2.0 the key at
// 1.0 lands at 2 seconds, while the event at 0.5 keeps 0.5 as its normalized time. The second key
// holds nothing but its time, which exercises the rest pose of bones left out.
json GoodClip() {
    return {{"length", 2.0},
            {"interpolation", "Linear"},
            {"events", {{{"time", 0.5}, {"name", "PerformDamage"}}}},
            {"keys", {{{"time", 0.0}, {"hips", {0.1, 0.9, 0.0}}, {"spine", {10, 0, 0}}}, {{"time", 1.0}}}}};
}

// The damage cases edit parts[0] and expect that index in the message, so a part added here
// belongs after this one.
json GoodModel() {
    return {{"scale", 1.5},
            {"parts",
             {{{"name", "Skull"}, {"bone", "Hips/Spine/Neck/Head"}, {"shape", "Sphere"}, {"size", {0.12, 0.12, 0.12}},
               {"position", {0, 0.13, 0}}, {"color", {0.5, 0.6, 0.4, 1}}}}}};
}

struct Damage {
    const char* what;
    std::function<void(json&)> damage;
    const char* field; ///< the field path the message names
};

// Each damaged file is an error naming the file and the field.
void ExpectErrors(const json& good, const std::string& path, const std::function<void()>& load,
                  std::initializer_list<Damage> cases) {
    for (const Damage& c : cases) {
        // The temporary assets live for one case, so the load has to run inside the loop body. The
        // document is copied afresh below, which keeps one case's damage out of the next.
        TempAssets assets;
        json document = good;
        c.damage(document);
        assets.Write(path, document);
        const std::string message = TempAssets::ErrorOf(load);
        EXPECT_NE(message.find(path + ".json"), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << c.what << ": " << message;
    }
}

TEST(EnemyClipTest, AClipIsTimedByItsLengthAndItsHipsFollowTheSkeletonsScale) {
    TempAssets assets;
    assets.Write("Animations/Boss/Stomp", GoodClip());
    const auto clip = EnemyClip::Load("Boss/Stomp", 2.0f);
    EXPECT_EQ(clip->Name(), "Stomp");
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
    ASSERT_EQ(clip->Events().size(), 1u);
    EXPECT_EQ(clip->Events()[0].name, "PerformDamage");
    EXPECT_FLOAT_EQ(clip->Events()[0].normalizedTime, 0.5f);
    for (const engine::AnimationTrack& track : clip->Tracks()) {
        EXPECT_EQ(track.interpolation, engine::KeyInterpolation::Linear) << track.path;
        ASSERT_EQ(track.rotationKeys.size(), 2u) << track.path;
        EXPECT_FLOAT_EQ(track.rotationKeys[1].time, 2.0f) << track.path;
        if (track.path == EnemySkeleton::HIPS) {
            ASSERT_EQ(track.positionKeys.size(), 2u);
            // The file's hips of 0.1 and 0.9 times the skeleton scale of 2 give 0.2 and 1.8.
            EXPECT_FLOAT_EQ(track.positionKeys[0].value.x, 0.2f);
            EXPECT_FLOAT_EQ(track.positionKeys[0].value.y, 1.8f);
            // A key that leaves the hips out stands at rest.
            EXPECT_FLOAT_EQ(track.positionKeys[1].value.y, 2.0f * EnemySkeleton::HIPS_HEIGHT);
        }
    }
    // The file names just the hips and the spine; the other nine tracks belong to bones it leaves
    // out.
    EXPECT_EQ(clip->Tracks().size(), 11u) << "every posed bone is keyed";
}

// Two of the cases mark the limits of key times: 1.5 lies past the end of the clip at 1, and a
// second key at 0.0 equals the first, so times must rise strictly.
TEST(EnemyClipTest, DamagedClipsAreErrorsNamingFileAndField) {
    ExpectErrors(GoodClip(), "Animations/Zombie/Bad", [] { (void)EnemyClip::Load("Zombie/Bad", 1.0f); },
                 {
                     {"no length", [](json& d) { d.erase("length"); }, "length: missing"},
                     {"zero length", [](json& d) { d["length"] = 0; }, "length: must be more than 0"},
                     {"unknown interpolation", [](json& d) { d["interpolation"] = "Cubic"; }, "interpolation"},
                     {"no keys", [](json& d) { d["keys"] = json::array(); }, "keys: needs at least one key"},
                     {"key after the end", [](json& d) { d["keys"][1]["time"] = 1.5; }, "keys[1].time"},
                     {"keys out of order", [](json& d) { d["keys"][1]["time"] = 0.0; }, "keys[1].time: must be later"},
                     {"bone of two numbers", [](json& d) { d["keys"][0]["spine"] = {1, 2}; }, "keys[0].spine"},
                     {"event without a name", [](json& d) { d["events"][0].erase("name"); }, "events[0].name"},
                     {"unknown field", [](json& d) { d["speed"] = 2; }, "speed"},
                 });
}

TEST(EnemyModelTest, DamagedModelsAreErrorsNamingFileAndField) {
    const auto load = [] { (void)engine::Resources::Load<EnemyModel>("Models/Bosses/Bad"); };
    ExpectErrors(GoodModel(), "Models/Bosses/Bad", load,
                 {
                     {"no such bone", [](json& d) { d["parts"][0]["bone"] = "Hips/Tail"; }, "parts[0].bone"},
                     {"unknown shape", [](json& d) { d["parts"][0]["shape"] = "Cone"; }, "parts[0].shape"},
                     {"zero radius", [](json& d) { d["parts"][0]["size"] = {0, 0.1, 0.1}; }, "parts[0].size"},
                     {"colour of three", [](json& d) { d["parts"][0]["color"] = {1, 1, 1}; }, "parts[0].color"},
                     {"no name", [](json& d) { d["parts"][0].erase("name"); }, "parts[0].name"},
                     {"no parts", [](json& d) { d["parts"] = json::array(); }, "parts: needs at least one part"},
                     {"negative scale", [](json& d) { d["scale"] = -1; }, "scale"},
                 });
}

} // namespace
} // namespace bulwark::test
