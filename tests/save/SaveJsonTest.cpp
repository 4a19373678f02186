/*
 * Checks the JSON form of a save both ways: ToJson's names, order and number format, and that
 * FromJson returns an equal game or throws. Each refusal case starts from the same valid save and
 * changes one thing, so an error can only come from that change.
 */
#include "RandomSaveGame.h"

#include "save/SaveJson.h"

#include <gtest/gtest.h>

namespace {

using namespace bulwark;
using nlohmann::json;

TEST(SaveJson, ListsMembersUnderTheirNamesInFileOrder) {
    SaveGame game = savetest::RandomSaveGame(3).Full(2);
    // As a double this float is about 0.10000000149, so printing the widened value would show
    // those extra digits.
    game.missionState->waveTimer = 0.1f;
    const nlohmann::ordered_json out = SaveJson::ToJson(game);
    EXPECT_EQ(out.begin().key(), "AchievementState");
    const auto& mission = out.at("MissionState");
    EXPECT_EQ(mission.begin().key(), "baseHealth");
    EXPECT_EQ(mission.at("placedTurrets")[0].at("turretID"), 5);
    EXPECT_EQ(out.at("InventoryState").at("weaponSaveDatas")[0].at("purchasedPluggableParts")[0], true);
    // Floats print as the shortest text that reads back the same, for a person reading it.
    EXPECT_NE(out.dump().find("\"waveTimer\":0.1,"), std::string::npos) << out.dump();
    EXPECT_EQ(SaveJson::FromJson(json::parse(out.dump())), game);
}

TEST(SaveJson, RefusesWhatIsNotASave) {
    const std::string valid = SaveJson::ToJson(savetest::RandomSaveGame(4).Full(1)).dump();
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        const char* mentions;
    };
    // 4294967296 is 2^32, which would become 0 if it were cut to 32 bits, so the range has to be
    // checked before narrowing.
    const std::vector<Case> cases = {
        {"unknown key", [](json& j) { j["Extra"] = 1; }, "Extra"},
        {"unknown member", [](json& j) { j["MissionState"]["bonus"] = 1; }, "bonus"},
        {"missing member", [](json& j) { j["MissionState"].erase("waveIndex"); }, "waveIndex"},
        {"wrong type", [](json& j) { j["MissionState"]["baseHealth"] = "full"; }, "MissionState.baseHealth"},
        {"out of Int32 range", [](json& j) { j["EconomyState"] = 4294967296LL; }, "EconomyState"},
        {"bool as number", [](json& j) { j["DailyTaskState"]["hasClaimed"] = 1; }, "hasClaimed"},
        {"element of wrong type", [](json& j) { j["MissionState"]["placedTurrets"][0] = 3; }, "placedTurrets[0]"},
    };
    for (const Case& c : cases) {
        // Parsed again for each case, so that changes do not add up.
        json j = json::parse(valid);
        c.change(j);
        // The JSON library's own exceptions do not derive from std::runtime_error, so one that got
        // through FromJson would fail the test.
        try {
            (void)SaveJson::FromJson(j);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << c.name << ": " << error.what();
        }
    }
}

} // namespace
