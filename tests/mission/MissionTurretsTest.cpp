#include "MissionFixture.h"

#include "core/LogCapture.h"
#include "core/events/TurretEvents.h"
#include "turrets/TurretInfo.h"

#include <any>
#include <vector>

namespace bulwark::test {
namespace {

class MissionTurretsTest : public MissionFixture {
protected:
    void TearDown() override {
        MissionFixture::TearDown();
        TurretInfo::ClearCacheForTesting();
    }

    static TurretInfo& Entry(int id) {
        TurretInfo* info = TurretInfo::Find(id);
        EXPECT_NE(info, nullptr) << "turret " << id;
        return *info;
    }
    static void Purchase(int id) { EventManager::NotifyEvent<TurretInfo&>(TurretEvents::TURRET_PURCHASED, Entry(id)); }
    [[nodiscard]] MissionSaveData Record() const { return std::any_cast<MissionSaveData>(m_Mission->GetData()); }
};

TEST_F(MissionTurretsTest, PurchasesAreKeptAsEntriesInOrderAndSavedAsIds) {
    EXPECT_TRUE(Record().purchasedTurrets.empty()) << "no purchase: no array";
    Purchase(3);
    Purchase(0);
    Purchase(3);
    EXPECT_EQ(m_Mission->PurchasedTurretArray(), (std::vector<TurretInfo*>{&Entry(3), &Entry(0), &Entry(3)}));
    EXPECT_EQ(Record().purchasedTurrets, (std::vector<std::int32_t>{3, 0, 3}));
    EXPECT_TRUE(Record().placedTurrets.empty());
}

TEST_F(MissionTurretsTest, APlacementTakesOneEntryOfItsIdOffThePurchasedList) {
    Purchase(1);
    Purchase(1);
    m_Mission->OnTurretPlaced(TurretSaveData{2, 1});
    m_Mission->OnTurretPlaced(TurretSaveData{0, 2}); // not bought here: a restored turret
    EXPECT_EQ(Record().purchasedTurrets, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(Record().placedTurrets, (std::vector<TurretSaveData>{{2, 1}, {0, 2}}));
}

TEST_F(MissionTurretsTest, SetupAppendsTheSavedEntriesAndSkipsAnIdTheCatalogueLacks) {
    Purchase(0); // bought before the set-up: the save's lists replace the running ones
    MissionSaveData save;
    save.baseHealth = 100;
    save.purchasedTurrets = {2, 999, 1};
    save.placedTurrets = {{0, 2}};
    m_Mission->StartRoutine(m_Mission->UpdateData(save));
    LogCapture log;
    m_Mission->SetupTurrets();
    EXPECT_EQ(m_Mission->PurchasedTurretArray(), (std::vector<TurretInfo*>{&Entry(2), &Entry(1)}));
    EXPECT_EQ(log.Count("purchased turret 999 is not in the turret catalogue"), 1u);
    EXPECT_EQ(Record().purchasedTurrets, (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(Record().placedTurrets, save.placedTurrets) << "kept until slots place them";
}

} // namespace
} // namespace bulwark::test
