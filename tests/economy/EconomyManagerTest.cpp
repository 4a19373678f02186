/*
 * Checks how EconomyManager changes, limits, loads and announces the player's money. The tests
 * raise the events the game would raise, then compare the balance with the announcements the
 * fixture collected. The balance is a signed 32-bit number that may go below zero; asking whether
 * a price can be paid is a separate call.
 */
#include "EconomyFixture.h"

#include "weapons/WeaponInfo.h"
#include "core/events/GunEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/ZombieEvents.h"

#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

#include <limits>

#include "enemies/ZombieHitInfo.h"

namespace bulwark {
namespace {

using Economy = test::EconomyFixture;
constexpr int MAX = std::numeric_limits<int>::max();
constexpr int MIN = std::numeric_limits<int>::min();

// The balance goes 300, 300, 200, -300: the zero reward leaves no entry, and the base repair takes
// 100.
TEST_F(Economy, EveryNonZeroChangeIsAnnouncedWithTheNewTotalAndTheAmount) {
    Give(300);
    Give(0);
    EventManager::NotifyEvent(MissionEvents::REPAIR_BASE);
    Give(-500);
    EXPECT_EQ(m_Economy->CurrentMoney(), -300) << "the economy refuses nothing";
    const std::vector<std::pair<int, int>> expected{{300, 300}, {200, -100}, {-300, -500}};
    EXPECT_EQ(m_Changes, expected);
}

TEST_F(Economy, HaveEnoughMoneyCountsAnEqualAmountAsEnough) {
    Give(250);
    EXPECT_TRUE(m_Economy->HaveEnoughMoney(250));
    EXPECT_FALSE(m_Economy->HaveEnoughMoney(251));
    EXPECT_TRUE(m_Economy->HaveEnoughMoney(-1));
}

TEST_F(Economy, AWeaponPurchaseChargesItsCurrentCostAndAGiftNothing) {
    LoadInventory({}); // every entry gets its purchase method
    m_Engine->Step(FRAME);
    WeaponInfo* info = WeaponInfo::Find(1);
    ASSERT_NE(info, nullptr);
    ASSERT_GT(info->Cost(), 0);
    Give(100000);
    // The gift comes first, so the charge checked at the end can only come from the second, paid
    // purchase.
    EventManager::NotifyWeaponPurchaseCompleteEvent(*info, true);
    EXPECT_EQ(m_Economy->CurrentMoney(), 100000);
    EventManager::NotifyWeaponPurchaseCompleteEvent(*info, false);
    EXPECT_EQ(m_Economy->CurrentMoney(), 100000 - info->Cost());
}

// The announced amount is what was really added, not what was asked for. From MAX - 10, a reward
// of 100 has room for 10, so 10 is announced; at MAX, a further 1 changes nothing and stays
// silent. MAX plus MIN is -1, which fits and is applied in full.
TEST_F(Economy, TheSumSaturatesAtThe32BitLimitsInsteadOfWrapping) {
    struct Case {
        int start;
        int amount;
        int expectedTotal;
        int expectedApplied; ///< 0: no event
    };
    const Case cases[] = {
        {MAX - 10, 100, MAX, 10},
        {MAX, 1, MAX, 0},
        {MIN + 5, -50, MIN, -5},
        {MIN, -1, MIN, 0},
        {MAX, MIN, -1, MIN},
        {-20, MAX, MAX - 20, MAX},
    };
    for (const Case& c : cases) {
        LoadMoney(std::int32_t{c.start});
        // Drops the announcements of the previous case, so that only this one's change is counted.
        m_Changes.clear();
        Give(c.amount);
        EXPECT_EQ(m_Economy->CurrentMoney(), c.expectedTotal) << c.start << " + " << c.amount;
        if (c.expectedApplied == 0) {
            EXPECT_TRUE(m_Changes.empty()) << c.start << " + " << c.amount;
        } else {
            ASSERT_EQ(m_Changes.size(), 1u) << c.start << " + " << c.amount;
            EXPECT_EQ(m_Changes[0], std::make_pair(c.expectedTotal, c.expectedApplied));
        }
        // any_cast throws unless the held type matches exactly, so this also fixes the type of the
        // saved record as std::int32_t.
        EXPECT_EQ(std::any_cast<std::int32_t>(m_Economy->GetData()), c.expectedTotal);
    }
}

TEST_F(Economy, ASavedAmountIsSetWithoutAChangeEventAndNoSaveStartsAtZero) {
    std::vector<int> set;
    EventManager::AddListener<int>(EconomyEvents::SET_MONEY, this, HandlerId{2}, [&](int money) { set.push_back(money); });
    LoadMoney({});
    EXPECT_EQ(m_Economy->CurrentMoney(), 0);
    LoadMoney(std::int32_t{250});
    EXPECT_EQ(m_Economy->CurrentMoney(), 250);
    // One entry for two loads: the load without a record raises no SET_MONEY.
    EXPECT_EQ(set, std::vector<int>{250});
    EXPECT_TRUE(m_Changes.empty());
}

TEST_F(Economy, TheDeveloperKeyGrantsFiftyThousandThroughItsOwnEvent) {
    int raised = 0;
    EventManager::AddListener<int>(EconomyManager::TEST_MONEY_INCREASE, this, HandlerId{3}, [&](int) { ++raised; });
    // This direct raise also pays out its 1, which is why the final balance is 1 + 50000.
    EventManager::NotifyEvent<int>(EconomyManager::TEST_MONEY_INCREASE, 1); // warm the listener list
    raised = 0;
    m_Changes.clear();
    engine::Input::InjectKey(engine::KeyCode::K, true);
    m_Engine->Step(FRAME);
    engine::Input::InjectKey(engine::KeyCode::K, false);
    m_Engine->Step(FRAME);
    // A further frame after the release shows that one key press raises the event just once.
    m_Engine->Step(FRAME);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(m_Economy->CurrentMoney(), 1 + 50000);
}

// Each of the first two hits meets only one of the two conditions, head and player, and the
// balance is still zero after both.
TEST_F(Economy, OnlyAPlayerHeadShotEarnsTheHeadShotBonus) {
    const auto hit = [](BodyPart part, bool isChar) {
        EventManager::NotifyEvent<ZombieHitInfo>(ZombieEvents::ZOMBIE_HIT, ZombieHitInfo(30, part, glm::vec3(0.0f), isChar));
    };
    hit(BodyPart::HEAD, false);     // a turret
    hit(BodyPart::UPPER_BODY, true); // the player, not the head
    EXPECT_EQ(m_Economy->CurrentMoney(), 0);
    hit(BodyPart::HEAD, true);
    EXPECT_EQ(m_Economy->CurrentMoney(), EconomyManager::MOB_HS_REWARD);
}

} // namespace
} // namespace bulwark
