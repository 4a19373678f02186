// The trophy screen as a person uses it, headless and through the UI tree: stage 1 played to its
// end with kill lines, the kills topped up on the map to the kill track's first level with the
// developer key L, the trophy screen opened from the menu on its daily tab, the achievement tab
// chosen, the kill track's claim pressed, the money raised by the coin flight, and the claimed
// level in the save.
#include "UiTreeRun.h"

#include "save/SaveCodec.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bulwark::e2e {
namespace {

constexpr int KILL_LEVEL = 1; // AchievementIdentifier::KILL

// Stage 1 as the loop test plays it (without its pause): wave 0 from 423, kill lines every half
// second, the coins claimed with J and the second countdown cut short with N, the statistics
// panel by about 2440, the map again about 580 frames after its confirm.
constexpr int PLAY = AFTER_START_UP + 1;
constexpr int FIRST_KILL = 430;
constexpr int KILL_EVERY = 30;
constexpr int LAST_KILL = 2420;
constexpr int CLAIM_COINS = 706;
constexpr int PROCEED = 770;
constexpr int CONFIRM = 2471;
constexpr int ON_MAP = 3120;
// One kill a press of L, two frames apart (a press and its release).
constexpr int TOP_UP = ON_MAP + 10;
constexpr int TROPHIES = TOP_UP + 2 * 60 + 10;
constexpr int DAILY = TROPHIES + 2;
constexpr int ACHIEVEMENTS_TAB = DAILY + 2;
constexpr int OFFERED = ACHIEVEMENTS_TAB + 2;
constexpr int CLAIM = OFFERED + 2;
// The flight pays after about 1 s; the counter floats the change, then counts up in 0.5 s.
constexpr int PAID = CLAIM + 180;
constexpr int QUIT = PAID + 2;

nlohmann::json ReadAsset(const std::string& relativePath) {
    std::ifstream file(std::string(BULWARK_ASSET_DIR) + "/" + relativePath);
    EXPECT_TRUE(file) << relativePath;
    return nlohmann::json::parse(file);
}

constexpr const char* ACHIEVEMENT_LIST = "TrophyCanvas/TrophyWindow/TrophyTabArea/AchievementsCanvas/AchievementList/Content";

// The path of the slot of the catalogue track `assetName`: the list shows the tracks in file-name
// order.
std::string SlotOf(const std::string& assetName) {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(BULWARK_ASSET_DIR) + "/Resources/Achievements")) {
        names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    const auto found = std::find(names.begin(), names.end(), assetName);
    EXPECT_NE(found, names.end()) << assetName;
    return std::string(ACHIEVEMENT_LIST) + "/AchievementSlot" + std::to_string(found - names.begin());
}

AchievementSaveData SavedAchievements(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream), {}};
    const SaveDecodeResult decoded = SaveCodec::Decode(bytes);
    EXPECT_TRUE(decoded.Ok()) << file << ": " << decoded.error;
    return decoded.Ok() && decoded.game->achievementState ? *decoded.game->achievementState : AchievementSaveData{};
}

const UiElement& Shown(const UiTree& tree, const std::string& name, const std::string& ancestor = {}) {
    static const UiElement none;
    const UiElement* element = FindByName(tree, name, ancestor);
    EXPECT_TRUE(element != nullptr && element->shown) << name << " is not shown";
    return element != nullptr ? *element : none;
}

class TrophyRunTest : public UiTreeRun {};

TEST_F(TrophyRunTest, TheKillTracksFirstLevelIsClaimedOnTheTrophyScreenAndPaidThroughTheCoinFlight) {
    const nlohmann::json killTrack = ReadAsset("Resources/Achievements/KillTrack.json");
    const int firstLevel = killTrack.at("m_Tracks").at(0).at("requiredAmount").get<int>();
    const int prize = killTrack.at("m_Tracks").at(0).at("prize").at("amount").get<int>();
    const std::string slot = SlotOf("KillTrack");

    std::vector<std::string> script{ClickLine(PLAY, "PlayButton"),
                                    KeyLine(CLAIM_COINS, "J"),
                                    KeyLine(PROCEED, "N"),
                                    ClickLine(CONFIRM, "StatisticsConfirmButton"),
                                    TreeLine(ON_MAP, "map.jsonl"),
                                    TreeLine(TROPHIES - 1, "badge.jsonl"),
                                    ClickLine(TROPHIES, "TrophyButton"),
                                    TreeLine(DAILY, "daily.jsonl"),
                                    ClickLine(ACHIEVEMENTS_TAB, "AchievementTabButton"),
                                    TreeLine(OFFERED, "offered.jsonl"),
                                    ClickLine(CLAIM, slot + "/ClaimButton"),
                                    TreeLine(PAID, "paid.jsonl"),
                                    QuitLine(QUIT)};
    for (int frame = FIRST_KILL; frame <= LAST_KILL; frame += KILL_EVERY) {
        script.push_back(KillLine(frame));
    }
    for (int press = 0; press < 60; ++press) {
        script.push_back(KeyLine(TOP_UP + 2 * press, "L"));
    }
    const RunResult run = Run(script);
    EXPECT_EQ(run.output.find("is not found"), std::string::npos) << "every screen switched to exists";

    // Back on the map after stage 1, with fewer kills than the level needs.
    const UiTree map = Tree("map.jsonl");
    const UiElement* mapScreen = TheOneScreen(map);
    ASSERT_TRUE(mapScreen != nullptr && mapScreen->signature == "MENU_CANVAS");
    const std::vector<TraceEvent> trace = Trace();
    const auto killsBy = [&trace](int frame) {
        int kills = 0;
        for (const TraceEvent& event : trace) {
            if (event.frame <= static_cast<std::uint64_t>(frame) && event.name == "ON_MAX_KILL_COUNT_INCREASE") {
                kills = event.args.at(1).get<int>();
            }
        }
        return kills;
    };
    ASSERT_LT(killsBy(ON_MAP), firstLevel);
    ASSERT_GE(killsBy(TROPHIES), firstLevel) << "the L key tops the kills up";

    // The menu's badge counts the tracks ready to claim: after stage 1 the stage track, then the
    // kill track too.
    const UiElement& mapBadge = Shown(map, "TrophyBadgeText", mapScreen->path);
    EXPECT_EQ(mapBadge.text, "1");
    const UiTree badge = Tree("badge.jsonl");
    EXPECT_EQ(Shown(badge, "TrophyBadgeText", TheOneScreen(badge)->path).text, "2");

    // The trophy screen opens on the daily tab.
    const UiTree daily = Tree("daily.jsonl");
    const UiElement* screen = TheOneScreen(daily);
    ASSERT_TRUE(screen != nullptr && screen->signature == "TROPHY_CANVAS");
    EXPECT_TRUE(Shown(daily, "DailyTaskCanvas").shown);
    EXPECT_FALSE(FindByName(daily, "AchievementsCanvas")->shown);

    // The achievement tab: the kill track's slot offers its claim.
    const UiTree offered = Tree("offered.jsonl");
    ASSERT_NE(FindByPath(offered, slot), nullptr) << slot;
    const UiElement& claim = Shown(offered, "ClaimButton", slot);
    EXPECT_TRUE(claim.interactable);
    EXPECT_TRUE(claim.HasTarget("UIAchievementSlot.OnClaimButtonClicked"));
    const std::string moneyBefore = Shown(offered, "Amount", Shown(offered, "TrophyMoney").path).text.value_or("");

    // The claim flies the prize's coins from the button to the screen's money, which pays it.
    std::size_t flight = FindEvent(trace, "UI_SPAWN_COIN_ANIMATION");
    while (flight < trace.size() && trace[flight].frame < static_cast<std::uint64_t>(CLAIM)) {
        flight = FindEvent(trace, "UI_SPAWN_COIN_ANIMATION", flight + 1);
    }
    ASSERT_LT(flight, trace.size()) << "no coin flight from the claim";
    EXPECT_EQ(trace[flight].frame, static_cast<std::uint64_t>(CLAIM));
    EXPECT_EQ(trace[flight].args.at(0).at("addAmount").get<int>(), prize);
    const std::size_t paid = FindEvent(trace, "CLAIM_REWARD", flight);
    ASSERT_LT(paid, trace.size());
    EXPECT_EQ(trace[paid].args, nlohmann::json::array({prize}));
    const std::size_t change = FindEvent(trace, "MONEY_AMOUNT_CHANGED", paid);
    ASSERT_LT(change, trace.size());
    EXPECT_EQ(trace[change].frame, trace[paid].frame);
    const int total = trace[change].args.at(0).get<int>();
    EXPECT_EQ(trace[change].args.at(1).get<int>(), prize);
    EXPECT_EQ(std::to_string(total - prize), moneyBefore);
    const UiTree after = Tree("paid.jsonl");
    EXPECT_EQ(Shown(after, "Amount", Shown(after, "TrophyMoney").path).text, std::to_string(total));
    EXPECT_FALSE(Shown(after, "ClaimButton", slot).interactable)
        << "the next level needs more kills";

    // The claimed level is saved.
    const AchievementSaveData saved = SavedAchievements(SaveFile());
    ASSERT_GT(saved.achievementLevels.size(), static_cast<std::size_t>(KILL_LEVEL));
    EXPECT_EQ(saved.achievementLevels[KILL_LEVEL], 1);
    EXPECT_GE(saved.killCount, firstLevel);
}

} // namespace
} // namespace bulwark::e2e
