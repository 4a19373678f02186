#include "EconomyFixture.h"

#include "core/events/TurretEvents.h"
#include "turrets/TurretInfo.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace bulwark {
namespace {

class TurretEconomy : public test::EconomyFixture {
protected:
    void TearDown() override {
        EconomyFixture::TearDown();
        TurretInfo::ClearCacheForTesting();
    }
};

TEST_F(TurretEconomy, APurchaseChargesTheEntrysCost) {
    TurretInfo* cannon = TurretInfo::Find(1);
    ASSERT_NE(cannon, nullptr);
    ASSERT_GT(cannon->cost, 0);
    Give(cannon->cost);
    EventManager::NotifyEvent<TurretInfo&>(TurretEvents::TURRET_PURCHASED, *cannon);
    EXPECT_EQ(m_Economy->CurrentMoney(), 0) << "exactly the cost";
    const std::vector<std::pair<int, int>> expected{{cannon->cost, cannon->cost}, {0, -cannon->cost}};
    EXPECT_EQ(m_Changes, expected);
}

} // namespace
} // namespace bulwark
