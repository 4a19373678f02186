/*
 * Builds prizes from JSON text and checks what creation refuses, what a claim sends out and what a
 * display is given. MakePrize takes the text through Prize::Create. Claim is then watched through
 * listeners on the event bus, for coin flights and gun purchases, while UpdateGraphic writes into
 * a FakePrizeDisplay whose slots are read back. The listeners are registered under the fixture as
 * owner and write to vectors local to each test.
 */
#include "AchievementFixture.h"

#include "core/CoinSpawnData.h"
#include "core/events/GunEvents.h"
#include "core/events/UIEvents.h"
#include "progression/CompositePrize.h"
#include "progression/Prize.h"

#include "engine/resources/ResourceError.h"

namespace bulwark::test {
namespace {

// The context's file name is the prefix of the expected messages, and the reader starts at an
// empty path, so a nested field is reported as "prizes[0].amount". The document and the context
// end with this function, so the returned prize must not refer to them.
std::shared_ptr<Prize> MakePrize(const std::string& json) {
    const nlohmann::json document = nlohmann::json::parse(json);
    engine::JsonContext context("Prize.json", "Prize", true);
    return Prize::Create(engine::JsonReader(document, context, ""));
}

class PrizeTest : public AchievementFixture {};

TEST_F(PrizeTest, BadPrizeDataNamesTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The last case puts a bad prize inside a bundle: the error must give the child's position in
    // the list as well as its field.
    const Case cases[] = {
        {R"({"type":"GoldPrize","amount":5})", "Prize.json: type: unknown prize type \"GoldPrize\""},
        {R"({"type":"MoneyPrize","amount":0,"moneySprite":"PrizeCoins"})", "Prize.json: amount: must be above 0"},
        {R"({"type":"MoneyPrize","amount":5})", "Prize.json: moneySprite: missing required field"},
        {R"({"type":"ItemPrize","prizeItem":"NoSuchGun"})", "Prize.json: prizeItem: no weapon asset \"Weapons/NoSuchGun\""},
        {R"({"type":"CompositePrize","prizes":[]})", "Prize.json: prizes: needs at least one prize"},
        {R"({"type":"CompositePrize","prizes":[{"type":"MoneyPrize","amount":-1,"moneySprite":"P"}]})",
         "Prize.json: prizes[0].amount: must be above 0"},
    };
    for (const Case& c : cases) {
        try {
            (void)MakePrize(c.json);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const engine::ResourceError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(PrizeTest, MoneyFliesFromTheClaimToTheWalletWithItsAmount) {
    std::vector<CoinSpawnData> flights;
    EventManager::AddListener<CoinSpawnData>(UIEvents::UI_SPAWN_COIN_ANIMATION, this, HandlerId{1},
                                             [&flights](const CoinSpawnData& data) { flights.push_back(data); });
    const auto prize = MakePrize(R"({"type":"MoneyPrize","amount":750,"moneySprite":"PrizeCoins"})");
    // The first point is where the coins start and the second where they land. They differ in x
    // and y, so swapped points would be noticed.
    prize->Claim(PrizeClaimPoints{{100.0f, 50.0f, 0.0f}, {1200.0f, 680.0f, 0.0f}});
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].source, engine::Vec3(100.0f, 50.0f, 0.0f));
    EXPECT_EQ(flights[0].destination, engine::Vec3(1200.0f, 680.0f, 0.0f));
    EXPECT_EQ(flights[0].addAmount, 750);
}

TEST_F(PrizeTest, AWeaponIsGiftedOnlyWhenNotOwned) {
    std::vector<std::pair<std::string, bool>> purchases;
    EventManager::AddListener<WeaponInfo&, bool>(GunEvents::GUN_PURCHASED, this, HandlerId{1},
                                                 [&purchases](WeaponInfo& weapon, bool isGift) {
                                                     purchases.emplace_back(weapon.Name(), isGift);
                                                 });
    // Two claims but one purchase expected: Hornet9 is not owned and is gifted, while WardenP9 is
    // owned from the start and raises no event.
    MakePrize(R"({"type":"ItemPrize","prizeItem":"Hornet9"})")->Claim({});
    MakePrize(R"({"type":"ItemPrize","prizeItem":"WardenP9"})")->Claim({}); // a default weapon
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].first, WeaponInfo::FindByAssetName("Hornet9")->Name());
    EXPECT_TRUE(purchases[0].second);
}

TEST_F(PrizeTest, ASinglePrizeFillsTheFirstSlotAndHidesTheOthers) {
    FakePrizeDisplay display(3);
    // Leaves an old look in the second slot. Without it, a display update that forgot to clear
    // unused slots would pass, because they start out empty.
    display.FillPrizeSlot(1, {"Stale", "9", true});
    MakePrize(R"({"type":"MoneyPrize","amount":1,"moneySprite":"PrizeCoins"})")->UpdateGraphic(display);
    ASSERT_TRUE(display.m_Looks[0]);
    EXPECT_EQ(display.m_Looks[0]->picture, "PrizeCoins");
    EXPECT_EQ(display.m_Looks[0]->amountText, "1");
    EXPECT_FALSE(display.m_Looks[0]->amountShown); // one of a kind: no amount written
    EXPECT_FALSE(display.m_Looks[1]);
    EXPECT_FALSE(display.m_Looks[2]);

    // Reuses the same display, so the weapon's icon must replace the coins in the first slot. With
    // an amount of 2 the number is now shown.
    MakePrize(R"({"type":"ItemPrize","amount":2,"prizeItem":"Hornet9"})")->UpdateGraphic(display);
    EXPECT_EQ(display.m_Looks[0]->picture, WeaponInfo::FindByAssetName("Hornet9")->Icon());
    EXPECT_TRUE(display.m_Looks[0]->amountShown);
}

TEST_F(PrizeTest, ABundlePaysEveryChildInOrderAndShowsOneSlotEach) {
    // Both listeners write to one list, so the order between a coin payment and a weapon gift can
    // be checked, not just the amounts.
    std::vector<std::string> paid;
    EventManager::AddListener<CoinSpawnData>(UIEvents::UI_SPAWN_COIN_ANIMATION, this, HandlerId{1},
                                             [&paid](const CoinSpawnData& data) { paid.push_back(std::to_string(data.addAmount)); });
    EventManager::AddListener<WeaponInfo&, bool>(GunEvents::GUN_PURCHASED, this, HandlerId{2},
                                                 [&paid](WeaponInfo&, bool) { paid.emplace_back("weapon"); });
    const auto bundle = MakePrize(R"({"type":"CompositePrize","prizes":[
        {"type":"MoneyPrize","amount":300,"moneySprite":"PrizeCoins"},
        {"type":"ItemPrize","prizeItem":"Hornet9"},
        {"type":"CompositePrize","prizes":[{"type":"MoneyPrize","amount":5,"moneySprite":"PrizeCoins"}]}]})");
    // Children are claimed in the order of the data, and the inner bundle claims its own child in
    // its turn: 300, the weapon, then 5.
    bundle->Claim({});
    EXPECT_EQ(paid, (std::vector<std::string>{"300", "weapon", "5"}));

    FakePrizeDisplay display(4);
    // An old look in the last slot, beyond the bundle's three children, must also be cleared.
    display.FillPrizeSlot(3, {"Stale", "9", true});
    bundle->UpdateGraphic(display);
    EXPECT_EQ(display.m_Looks[0]->amountText, "300");
    EXPECT_EQ(display.m_Looks[1]->picture, WeaponInfo::FindByAssetName("Hornet9")->Icon());
    EXPECT_FALSE(display.m_Looks[2]); // a bundle inside a bundle has no look of its own
    EXPECT_FALSE(display.m_Looks[3]);
}

} // namespace
} // namespace bulwark::test
