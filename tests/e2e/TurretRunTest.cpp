// Turrets as a person plays them, headless and through the UI tree: money from the K key, the
// placement screen from the HUD's P key, two turrets bought from its store and dragged by touch
// from the bought list onto two slots, the wave fought by the turrets alone, one turret upgraded
// and the other sold from a tap on its slot, and the save that puts the turret back on its slot
// at the next start.
#include "UiTreeRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace bulwark::e2e {
namespace {

constexpr int PRESS_PLAY = AFTER_START_UP + 10;
// The countdown runs from frame 132; the K key, then the placement screen (time stands still
// while it is open).
constexpr int MONEY = 150;
constexpr int PLACEMENT = 160;
constexpr int BUY_GUN = 200;        // store item, its purchase window's accept, the popup's accept
constexpr int BUY_CANNON = 260;
constexpr int BOUGHT = 320;         // the tree with both bought turrets
constexpr int DRAG_GUN = 330;       // down, eight moves, up on the slot: 330..340
constexpr int DRAG_CANNON = 360;    // 360..370
constexpr int PLACED = 390;
constexpr int BACK = 400;           // to the pause screen
constexpr int RESUME = 420;
// Wave 0 starts at 692; the turrets kill its first zombies at about 2064 and 2190.
constexpr int REOPEN = 2400;
constexpr int SELECT_GUN = 2420;
constexpr int UPGRADE = 2440;       // its button, the upgrade window's accept, the popup's accept
constexpr int SELECT_CANNON = 2500;
constexpr int SELL = 2520;          // its button, the popup's accept
constexpr int BUY_ROCKET = 2560;    // bought and left in the list
constexpr int QUIT = 2640;

constexpr const char* SLOTS = "GamePlatform/Battlefield/TurretPlacer/";
constexpr const char* GUN_SLOT = "TurretSlot_1";    // the south-east corner, facing the first roads
constexpr const char* CANNON_SLOT = "TurretSlot_5"; // the south side

nlohmann::json Turret(const std::string& file) {
    std::ifstream stream(std::string(BULWARK_ASSET_DIR) + "/Resources/Turrets/" + file + ".json");
    EXPECT_TRUE(stream) << file;
    return nlohmann::json::parse(stream);
}

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// The centre of a shown, interactable element of `tree`.
Point CentreOf(const UiTree& tree, const std::string& path) {
    const UiElement* element = FindByPath(tree, path);
    EXPECT_NE(element, nullptr) << path;
    if (element == nullptr) {
        return {};
    }
    EXPECT_TRUE(element->shown && element->interactable) << path << " cannot be touched";
    return {element->rect[0] + element->rect[2] * 0.5, element->rect[1] + element->rect[3] * 0.5};
}

// The money change raised right after the event at `index` (the economy answers in the same raise).
int MoneyChangeAfter(const std::vector<TraceEvent>& trace, std::size_t index) {
    const std::size_t change = FindEvent(trace, "MONEY_AMOUNT_CHANGED", index);
    EXPECT_LT(change, trace.size());
    EXPECT_EQ(change < trace.size() ? trace[change].frame : 0u, trace[index].frame) << trace[index].name;
    return change < trace.size() ? trace[change].args.at(1).get<int>() : 0;
}

class TurretRunTest : public UiTreeRun {
protected:
    /// A drag of finger 0 from `from` to `to` in eight steps, let go two frames after the last.
    static void AddDrag(std::vector<std::string>& script, int frame, Point from, Point to) {
        script.push_back(TouchLine(frame, "down", from.x, from.y));
        for (int step = 1; step <= 8; ++step) {
            const double share = step / 8.0;
            script.push_back(TouchLine(frame + step, "move", from.x + (to.x - from.x) * share,
                                       from.y + (to.y - from.y) * share));
        }
        script.push_back(TouchLine(frame + 10, "up", to.x, to.y));
    }
    /// The store item `item`, its purchase window's accept and the popup's.
    static void AddPurchase(std::vector<std::string>& script, int frame, const std::string& item) {
        script.push_back(ClickLine(frame, item));
        script.push_back(ClickLine(frame + 20, "PurchaseDisplayAcceptButton"));
        script.push_back(ClickLine(frame + 40, "PurchasePopupAcceptButton"));
    }
    /// Up to the placement screen with the gun and the cannon bought.
    std::vector<std::string> UpToBought() const {
        std::vector<std::string> script{ClickLine(PRESS_PLAY, "PlayButton"), KeyLine(MONEY, "K"), KeyLine(PLACEMENT, "P")};
        AddPurchase(script, BUY_GUN, "TurretStoreItem0");
        AddPurchase(script, BUY_CANNON, "TurretStoreItem1");
        script.push_back(TreeLine(BOUGHT, "bought.jsonl"));
        return script;
    }
};

TEST_F(TurretRunTest, BoughtTurretsDraggedOntoSlotsFightTheWaveAreUpgradedAndSoldAndComeBackWithTheSave) {
    const nlohmann::json gun = Turret("AutomaticGun1");
    const nlohmann::json gunTwo = Turret("AutomaticGun2");
    const nlohmann::json cannon = Turret("AutomaticCannon1");
    const nlohmann::json rocket = Turret("RocketLauncher1");
    ASSERT_EQ(gun.at("upgradeTargetInfo"), gunTwo.at("turretID"));

    // Where the bought turret and the slots are on the placement screen.
    std::vector<std::string> script = UpToBought();
    script.push_back(QuitLine(BOUGHT + 1));
    Run(script);
    const UiTree bought = Tree("bought.jsonl");
    ExpectSoundTree(bought, SCREEN_WIDTH, SCREEN_HEIGHT);
    const UiElement* screen = TheOneScreen(bought);
    ASSERT_TRUE(screen != nullptr && screen->signature == "INVENTORY_CANVAS");
    const std::vector<const UiElement*> items = ShownWithComponent(bought, "UIStorePlacableTurretItem");
    ASSERT_EQ(items.size(), 2u) << "the gun and the cannon wait in the bought list";
    EXPECT_EQ(FindByPath(bought, items[0]->path + "/Name")->text, gun.at("turretName").get<std::string>());
    const std::string firstItem = items[0]->path;
    const Point gunSlot = CentreOf(bought, std::string(SLOTS) + GUN_SLOT);
    const Point cannonSlot = CentreOf(bought, std::string(SLOTS) + CANNON_SLOT);

    // The whole run; the bought list takes the gun out, so the cannon is its first item then.
    script = UpToBought();
    AddDrag(script, DRAG_GUN, CentreOf(bought, firstItem), gunSlot);
    AddDrag(script, DRAG_CANNON, CentreOf(bought, firstItem), cannonSlot);
    script.insert(script.end(), {TreeLine(PLACED, "placed.jsonl"), ClickLine(BACK, "TurretPlacementBackButton"),
                                 ClickLine(RESUME, "ResumeButton"), KeyLine(REOPEN, "P"),
                                 ClickLine(SELECT_GUN, std::string(SLOTS) + GUN_SLOT),
                                 ClickLine(UPGRADE, "TurretUpgradeButton"),
                                 ClickLine(UPGRADE + 20, "UpgradeDisplayAcceptButton"),
                                 ClickLine(UPGRADE + 40, "PurchasePopupAcceptButton"),
                                 ClickLine(SELECT_CANNON, std::string(SLOTS) + CANNON_SLOT),
                                 ClickLine(SELL, "TurretSellButton"),
                                 ClickLine(SELL + 20, "ConfirmationPopupAcceptButton")});
    AddPurchase(script, BUY_ROCKET, "TurretStoreItem3");
    script.push_back(QuitLine(QUIT));
    Run(script);
    const std::vector<TraceEvent> trace = Trace();

    // Both purchases cost the catalogue's price.
    const std::vector<TraceEvent> purchases = EventsNamed(trace, "TURRET_PURCHASED");
    ASSERT_EQ(purchases.size(), 3u);
    const std::size_t gunBought = FindEvent(trace, "TURRET_PURCHASED");
    EXPECT_EQ(trace[gunBought].args, nlohmann::json::array({{{"TurretInfo", gun.at("turretID")}}}));
    EXPECT_EQ(MoneyChangeAfter(trace, gunBought), -gun.at("cost").get<int>());
    const std::size_t cannonBought = FindEvent(trace, "TURRET_PURCHASED", gunBought + 1);
    EXPECT_EQ(MoneyChangeAfter(trace, cannonBought), -cannon.at("cost").get<int>());

    // Each drag ends on its slot with the placement.
    const std::vector<TraceEvent> placements = EventsNamed(trace, "TURRET_PLACED");
    ASSERT_GE(placements.size(), 2u);
    EXPECT_EQ(placements[0].frame, static_cast<std::uint64_t>(DRAG_GUN + 10));
    EXPECT_EQ(placements[0].args, nlohmann::json::array({{{"Turret", 1}}}));
    EXPECT_EQ(placements[1].frame, static_cast<std::uint64_t>(DRAG_CANNON + 10));
    EXPECT_EQ(placements[1].args, nlohmann::json::array({{{"Turret", 5}}}));
    EXPECT_EQ(EventsNamed(trace, "UI_DRAG_END").size(), 2u);
    const UiTree placed = Tree("placed.jsonl");
    EXPECT_TRUE(ShownWithComponent(placed, "UIStorePlacableTurretItem").empty()) << "both left the bought list";

    // The wave is fought by the turrets alone: zombies die, nobody pulls the trigger.
    const std::size_t wave = FindEvent(trace, "START_WAVE");
    ASSERT_LT(wave, trace.size());
    EXPECT_GT(trace[wave].frame, static_cast<std::uint64_t>(RESUME));
    std::size_t killed = 0;
    for (const TraceEvent& kill : EventsNamed(trace, "ZOMBIE_KILLED")) {
        killed += kill.frame < static_cast<std::uint64_t>(REOPEN) ? 1 : 0;
    }
    EXPECT_GE(killed, 1u) << "the turrets killed before the placement screen came back";
    const std::vector<TraceEvent> hits = EventsNamed(trace, "ZOMBIE_HIT");
    ASSERT_FALSE(hits.empty());
    for (const TraceEvent& hit : hits) {
        EXPECT_EQ(hit.args.at(0).at("isChar"), false) << "a hit at frame " << hit.frame << " by the player";
    }
    EXPECT_TRUE(EventsNamed(trace, "GUN_FIRED").empty()) << "no shot of the player";

    // A tap on the gun's slot selects it; its upgrade costs the next level's price and puts the
    // next level on the slot.
    const std::size_t selected = FindEvent(trace, "TURRET_SELECTED");
    ASSERT_LT(selected, trace.size());
    EXPECT_EQ(trace[selected].args, nlohmann::json::array({{{"TurretSlot", 1}}}));
    const std::size_t upgraded = FindEvent(trace, "TURRET_UPGRADED");
    ASSERT_LT(upgraded, trace.size());
    EXPECT_EQ(trace[upgraded].args, nlohmann::json::array({{{"Turret", 1}}}));
    EXPECT_EQ(MoneyChangeAfter(trace, upgraded), -gunTwo.at("cost").get<int>());
    const std::size_t replaced = FindEvent(trace, "TURRET_PLACED", upgraded);
    ASSERT_LT(replaced, trace.size());
    EXPECT_EQ(trace[replaced].frame, trace[upgraded].frame);

    // The cannon's sale pays its sale price.
    const std::size_t sold = FindEvent(trace, "TURRET_SOLD");
    ASSERT_LT(sold, trace.size());
    EXPECT_EQ(trace[sold].args, nlohmann::json::array({{{"Turret", 5}}}));
    EXPECT_EQ(MoneyChangeAfter(trace, sold), cannon.at("sellPrice").get<int>());

    // The save holds the upgraded gun on its slot and the rocket still to place.
    const MissionSaveData saved = SavedMission(SaveFile());
    EXPECT_EQ(saved.placedTurrets, (std::vector<TurretSaveData>{{1, gunTwo.at("turretID").get<int>()}}));
    EXPECT_EQ(saved.purchasedTurrets, std::vector<std::int32_t>{rocket.at("turretID").get<int>()});

    // The next start on that save puts the gun back on its slot before the start-up ends, and the
    // rocket into the bought list.
    constexpr int RESTORED_PLACEMENT = PLACEMENT;
    Run({ClickLine(PRESS_PLAY, "PlayButton"), KeyLine(RESTORED_PLACEMENT, "P"),
         TreeLine(RESTORED_PLACEMENT + 20, "restored.jsonl"), QuitLine(RESTORED_PLACEMENT + 21)},
        {}, false);
    const std::vector<TraceEvent> restart = Trace();
    const std::size_t restored = FindEvent(restart, "TURRET_PLACED");
    ASSERT_LT(restored, restart.size());
    EXPECT_EQ(restart[restored].args, nlohmann::json::array({{{"Turret", 1}}}));
    EXPECT_LT(restored, FindEvent(restart, "LOADING_FINISHED"));
    EXPECT_EQ(EventsNamed(restart, "TURRET_PLACED").size(), 1u);
    const UiTree restoredTree = Tree("restored.jsonl");
    const std::vector<const UiElement*> waiting = ShownWithComponent(restoredTree, "UIStorePlacableTurretItem");
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(FindByPath(restoredTree, waiting[0]->path + "/Name")->text, rocket.at("turretName").get<std::string>());
    EXPECT_EQ(SavedMission(SaveFile()).placedTurrets, saved.placedTurrets);
}

} // namespace
} // namespace bulwark::e2e
