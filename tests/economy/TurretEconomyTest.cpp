/*
 * Checks that turret events move the right sums through the economy. The fixture adds one slot to
 * the economy's scene; tests place, upgrade and sell through that slot or raise the events
 * themselves, then compare the balance or the recorded changes. Expected sums are read from the
 * turret entries, so the tests hold no prices of their own.
 */
#include "EconomyFixture.h"

#include "core/events/TurretEvents.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretInfo.h"
#include "turrets/TurretPlacer.h"
#include "turrets/TurretSlot.h"
#include "turrets/TurretSlotFactory.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace bulwark {
namespace {

// The economy with one turret slot in its scene.
class TurretEconomy : public test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        const TurretSlotSettings slot;
        m_Slot = TurretSlotFactory::BuildPlacer(m_Engine->CreateObject("Base"), {&slot, 1}).Slot(0);
        m_Engine->Step(FRAME);
    }
    void TearDown() override {
        EconomyFixture::TearDown();
        TurretInfo::ClearCacheForTesting();
    }

    static const TurretInfo& Entry(int id) {
        const TurretInfo* info = TurretInfo::Find(id);
        EXPECT_NE(info, nullptr) << "turret " << id;
        return *info;
    }

    TurretSlot* m_Slot = nullptr;
};

TEST_F(TurretEconomy, APurchaseChargesTheEntrysCost) {
    TurretInfo* cannon = TurretInfo::Find(1);
    ASSERT_NE(cannon, nullptr);
    ASSERT_GT(cannon->cost, 0);
    Give(cannon->cost);
    EventManager::NotifyEvent<TurretInfo&>(TurretEvents::TURRET_PURCHASED, *cannon);
    EXPECT_EQ(m_Economy->CurrentMoney(), 0) << "exactly the cost";
    // Each pair is the balance after a change, then the change itself: the gift first, then the
    // charge that brings the balance back to 0.
    const std::vector<std::pair<int, int>> expected{{cannon->cost, cannon->cost}, {0, -cannon->cost}};
    EXPECT_EQ(m_Changes, expected);
}

TEST_F(TurretEconomy, AnUpgradeChargesTheNextLevelAndASalePaysBackTheCurrentLevel) {
    Give(100000);
    m_Slot->PlaceTurret(Entry(0));
    EXPECT_EQ(m_Economy->CurrentMoney(), 100000) << "placing costs nothing";
    // Without an upgrade this falls back to the first level, whose cost then equals itself, so the
    // assertions below stop the test. They also ensure that charging or paying by the wrong level
    // would show.
    const TurretInfo& two = Entry(0).upgradeTargetInfo != nullptr ? *Entry(0).upgradeTargetInfo : Entry(0);
    ASSERT_NE(two.turretID, 0);
    ASSERT_NE(two.cost, Entry(0).cost);
    m_Slot->UpgradeTurret();
    EXPECT_EQ(m_Economy->CurrentMoney(), 100000 - two.cost);
    ASSERT_NE(two.sellPrice, Entry(0).sellPrice);
    m_Slot->SellTurret();
    EXPECT_EQ(m_Economy->CurrentMoney(), 100000 - two.cost + two.sellPrice);
}

TEST_F(TurretEconomy, AnUpgradeEventForTheLastLevelChargesNothing) {
    const TurretInfo* last = &Entry(0);
    while (last->upgradeTargetInfo != nullptr) {
        last = last->upgradeTargetInfo;
    }
    m_Slot->PlaceTurret(*last);
    // Raised directly, so the economy itself has to cope with a turret that has no next level to
    // price.
    EventManager::NotifyEvent<TurretBase&>(TurretEvents::TURRET_UPGRADED, *m_Slot->PlacedTurret());
    EXPECT_TRUE(m_Changes.empty());
}

} // namespace
} // namespace bulwark
