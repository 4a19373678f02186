// The armory as a person uses it between stages, headless and through the UI tree: money from the
// K key, the armory from the menu, a weapon not owned bought through the purchase popup, the old
// weapon equipped and the new one again, an attachment bought after its question, a stage started
// and the new weapon fired; and the next start on that save with the weapon owned, equipped and
// fitted.
#include "UiTreeRun.h"

#include "save/SaveCodec.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bulwark::e2e {
namespace {

constexpr int MONEY = AFTER_START_UP;
constexpr int ARMORY = MONEY + 10;
constexpr int SELECT_NEW = ARMORY + 20;   // the second handgun of the list opened on handguns
constexpr int OFFERED = SELECT_NEW + 10;  // its panel, with the price
constexpr int BUY = OFFERED + 10;         // the coin row, then the popup's accept
constexpr int BOUGHT = BUY + 30;          // its panel once owned, with the attachment offered
constexpr int ATTACH = BOUGHT + 10;       // the attachment's button, then the question's accept
constexpr int SELECT_OLD = ATTACH + 40;   // the first handgun equipped, then the new one again
constexpr int RESELECT_NEW = SELECT_OLD + 20;
constexpr int BACK = RESELECT_NEW + 20;
constexpr int PLAY = BACK + 20;
// The stage starts 60 frames after play; the pointer is locked in the countdown.
constexpr int FIRE = PLAY + 140;
constexpr int QUIT = FIRE + 30;

constexpr const char* NEW_WEAPON = "Breaker50";
constexpr const char* OLD_WEAPON = "WardenP9";
constexpr const char* PANEL = "WeaponItemDescription";

nlohmann::json Weapon(const std::string& file) {
    std::ifstream stream(std::string(BULWARK_ASSET_DIR) + "/Resources/Weapons/" + file + ".json");
    EXPECT_TRUE(stream) << file;
    return nlohmann::json::parse(stream);
}

InventoryData SavedInventory(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream), {}};
    const SaveDecodeResult decoded = SaveCodec::Decode(bytes);
    EXPECT_TRUE(decoded.Ok()) << file << ": " << decoded.error;
    return decoded.Ok() && decoded.game->inventoryState ? *decoded.game->inventoryState : InventoryData{};
}

// The shown element `name` of the weapon tab's item panel.
const UiElement& PanelPart(const UiTree& tree, const std::string& name) {
    static const UiElement none;
    const UiElement* panel = FindByName(tree, PANEL);
    EXPECT_NE(panel, nullptr) << PANEL;
    const UiElement* part = panel != nullptr ? FindByName(tree, name, panel->path) : nullptr;
    EXPECT_TRUE(part != nullptr && part->shown) << name << " is not shown in the panel";
    return part != nullptr ? *part : none;
}

// The caption of the panel's `name` (the text of its "Label" child, or its own).
std::string CaptionOf(const UiTree& tree, const std::string& name) {
    const UiElement& part = PanelPart(tree, name);
    const UiElement* label = FindByPath(tree, part.path + "/Label");
    const std::optional<std::string>& text = label != nullptr ? label->text : part.text;
    return text.value_or("<no text>");
}

// The money change raised right after the event at `index` (the economy answers in the same raise).
int MoneyChangeAfter(const std::vector<TraceEvent>& trace, std::size_t index) {
    const std::size_t change = FindEvent(trace, "MONEY_AMOUNT_CHANGED", index);
    EXPECT_LT(change, trace.size());
    EXPECT_EQ(change < trace.size() ? trace[change].frame : 0u, trace[index].frame) << trace[index].name;
    return change < trace.size() ? trace[change].args.at(1).get<int>() : 0;
}

std::vector<std::uint64_t> FramesOf(const std::vector<TraceEvent>& trace, std::string_view name,
                                    const nlohmann::json& args) {
    std::vector<std::uint64_t> frames;
    for (const TraceEvent& event : EventsNamed(trace, name)) {
        if (event.args == args) {
            frames.push_back(event.frame);
        }
    }
    return frames;
}

class ArmoryRunTest : public UiTreeRun {};

TEST_F(ArmoryRunTest, AWeaponBoughtEquippedAndFittedInTheArmoryFiresInTheStageAndStaysWithTheSave) {
    const nlohmann::json bought = Weapon(NEW_WEAPON);
    const nlohmann::json old = Weapon(OLD_WEAPON);
    const int boughtID = bought.at("id").get<int>();
    const nlohmann::json boughtWeapon = nlohmann::json::array({{{"Weapon", boughtID}}});
    ASSERT_EQ(bought.at("weaponClassGroup"), "HANDGUN");
    ASSERT_EQ(bought.at("purchaseMethodType"), "COINAD");
    ASSERT_NE(bought.at("supportedAttachmentIDs").at(0), -1) << "the first attachment place takes one";

    Run({KeyLine(MONEY, "K"), ClickLine(ARMORY, "ArmoryButton"), ClickLine(SELECT_NEW, "WeaponSlot1"),
         TreeLine(OFFERED, "offered.jsonl"), ClickLine(BUY, "PurchaseButton0"),
         ClickLine(BUY + 20, "PurchasePopupAcceptButton"), TreeLine(BOUGHT, "bought.jsonl"),
         ClickLine(ATTACH, "AttachmentButton0"), ClickLine(ATTACH + 20, "ConfirmationPopupAcceptButton"),
         ClickLine(SELECT_OLD, "WeaponSlot0"), ClickLine(SELECT_OLD + 10, "EquipButton"),
         ClickLine(RESELECT_NEW, "WeaponSlot1"), ClickLine(RESELECT_NEW + 10, "EquipButton"),
         ClickLine(BACK, "ResumeButton"), ClickLine(PLAY, "PlayButton"),
         R"({"frame":)" + std::to_string(FIRE) + R"(,"mouse":{"button":"left","phase":"down"}})",
         R"({"frame":)" + std::to_string(FIRE + 10) + R"(,"mouse":{"button":"left","phase":"up"}})",
         QuitLine(QUIT)});
    const std::vector<TraceEvent> trace = Trace();

    // The armory came from the menu with its weapon tab, the new weapon offered at its price.
    const UiTree offered = Tree("offered.jsonl");
    ExpectSoundTree(offered, SCREEN_WIDTH, SCREEN_HEIGHT);
    const UiElement* screen = TheOneScreen(offered);
    ASSERT_TRUE(screen != nullptr && screen->signature == "ARMORY_CANVAS");
    EXPECT_EQ(PanelPart(offered, "ItemName").text, bought.at("weaponName").get<std::string>());
    EXPECT_EQ(CaptionOf(offered, "PurchaseButton0"), std::to_string(bought.at("price").get<int>()));
    EXPECT_TRUE(PanelPart(offered, "PurchaseButton0").interactable) << "the K key's money pays for it";

    // Bought through the popup for its price; a newly owned weapon goes in hand at once.
    const std::size_t purchase = FindEvent(trace, "GUN_PURCHASED");
    ASSERT_LT(purchase, trace.size());
    EXPECT_EQ(trace[purchase].frame, static_cast<std::uint64_t>(BUY + 20)) << "on the popup's accept";
    EXPECT_EQ(trace[purchase].args, nlohmann::json::array({{{"WeaponInfo", boughtID}}, false}));
    EXPECT_EQ(MoneyChangeAfter(trace, purchase), -bought.at("price").get<int>());
    const UiTree owned = Tree("bought.jsonl");
    EXPECT_EQ(CaptionOf(owned, "EquipButton"), "EQUIPPED");
    const UiElement* price = FindByName(owned, "PurchaseButton0", FindByName(owned, PANEL)->path);
    EXPECT_TRUE(price == nullptr || !price->shown) << "an owned weapon has no price";

    // The attachment costs what its button said, after a question, and is fitted on the weapon.
    const std::string attachmentPrice = CaptionOf(owned, "AttachmentButton0");
    const std::size_t question = FindEvent(trace, "UI_TRIGGER_POPUP", purchase);
    ASSERT_LT(question, trace.size());
    EXPECT_EQ(trace[question].frame, static_cast<std::uint64_t>(ATTACH));
    const std::size_t paid = FindEvent(trace, "CLAIM_REWARD", question);
    ASSERT_LT(paid, trace.size());
    EXPECT_EQ(trace[paid].frame, static_cast<std::uint64_t>(ATTACH + 20));
    EXPECT_EQ(trace[paid].args, nlohmann::json::array({-std::stoi(attachmentPrice)}));
    EXPECT_FALSE(FramesOf(trace, "GUN_ATTACHMENT_CHANGE", {{{"Weapon", boughtID}}, 0}).empty());

    // The equip button puts the old weapon in hand, and then the new one again.
    EXPECT_EQ(FramesOf(trace, "GUN_EQUIPPED", {{{"Weapon", old.at("id").get<int>()}}}).back(),
              static_cast<std::uint64_t>(SELECT_OLD + 10));
    EXPECT_EQ(FramesOf(trace, "GUN_EQUIPPED", boughtWeapon).back(), static_cast<std::uint64_t>(RESELECT_NEW + 10));

    // The stage is fought with the new weapon.
    const std::size_t started = FindEvent(trace, "STAGE_STARTED");
    ASSERT_LT(started, trace.size());
    const std::vector<TraceEvent> shots = EventsNamed(trace, "GUN_FIRED");
    ASSERT_FALSE(shots.empty()) << "the click fired no shot";
    for (const TraceEvent& shot : shots) {
        EXPECT_EQ(shot.args, boughtWeapon) << "a shot at frame " << shot.frame;
        EXPECT_GT(shot.frame, trace[started].frame);
    }

    // The save holds it owned, in hand and fitted.
    const InventoryData saved = SavedInventory(SaveFile());
    EXPECT_EQ(saved.equippedWeaponId, boughtID);
    const auto record = std::find_if(saved.weaponSaveDatas.begin(), saved.weaponSaveDatas.end(),
                                     [boughtID](const WeaponSaveData& weapon) { return weapon.id == boughtID; });
    ASSERT_NE(record, saved.weaponSaveDatas.end());
    EXPECT_TRUE(record->isOwned);
    ASSERT_FALSE(record->purchasedPluggableParts.empty());
    EXPECT_TRUE(record->purchasedPluggableParts[0]);
    EXPECT_EQ(record->pluggablePartIds.at(0), bought.at("supportedAttachmentIDs").at(0).get<int>());

    // The next start on that save: the weapon comes in hand at the start-up, and the armory shows
    // it equipped with its attachment fitted.
    Run({ClickLine(ARMORY, "ArmoryButton"), ClickLine(SELECT_NEW, "WeaponSlot1"), TreeLine(OFFERED, "again.jsonl"),
         QuitLine(OFFERED + 1)},
        {}, false);
    const std::vector<TraceEvent> restart = Trace();
    const std::vector<std::uint64_t> equipped = FramesOf(restart, "GUN_EQUIPPED", boughtWeapon);
    ASSERT_EQ(equipped.size(), 1u);
    EXPECT_LT(equipped[0], restart[FindEvent(restart, "LOADING_FINISHED")].frame);
    EXPECT_TRUE(EventsNamed(restart, "GUN_PURCHASED").empty());
    const UiTree again = Tree("again.jsonl");
    EXPECT_EQ(PanelPart(again, "ItemName").text, bought.at("weaponName").get<std::string>());
    EXPECT_EQ(CaptionOf(again, "EquipButton"), "EQUIPPED");
    EXPECT_EQ(CaptionOf(again, "AttachmentButton0"), "EQUIPPED");
}

} // namespace
} // namespace bulwark::e2e
