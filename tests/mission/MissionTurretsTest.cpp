/*
 * Checks how the mission keeps its bought and placed turrets, and how both lists reach the save
 * and come back from it. Purchases arrive as events carrying a catalogue entry, placements through
 * the placer's slots, and a test reads the result with Record(), which asks the mission for its
 * save data. Running lists hold pointers to entries and turrets, while the save holds plain ids
 * and slot/turret pairs.
 */
#include "MissionFixture.h"

#include "core/LogCapture.h"
#include "core/events/TurretEvents.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretInfo.h"
#include "turrets/TurretPlacer.h"
#include "turrets/TurretSlot.h"
#include "turrets/TurretSlotFactory.h"

#include "engine/scene/SceneObject.h"

#include <any>
#include <vector>

namespace bulwark::test {
namespace {

// The mission with a row of three turret slots, ids 0..2, in its scene.
class MissionTurretsTest : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        std::vector<TurretSlotSettings> slots(3);
        for (int i = 0; i < 3; ++i) {
            slots[static_cast<std::size_t>(i)].slotId = i;
            slots[static_cast<std::size_t>(i)].position = {6.0f * static_cast<float>(i), 0.0f, 0.0f};
        }
        m_Placer = &TurretSlotFactory::BuildPlacer(m_Engine->CreateObject("Base"), slots);
        // Gives the newly built slots a frame before a test uses them.
        m_Engine->Step(FRAME);
    }
    void TearDown() override {
        // The engine with its turrets has to go before the catalogue cache, because placed turrets
        // and the purchase list refer to its entries.
        MissionFixture::TearDown();
        TurretInfo::ClearCacheForTesting();
    }

    static TurretInfo& Entry(int id) {
        TurretInfo* info = TurretInfo::Find(id);
        EXPECT_NE(info, nullptr) << "turret " << id;
        return *info;
    }
    // The event type is spelled out as a reference so that listeners get the catalogue entry
    // itself; the tests compare its address.
    static void Purchase(int id) { EventManager::NotifyEvent<TurretInfo&>(TurretEvents::TURRET_PURCHASED, Entry(id)); }
    [[nodiscard]] TurretSlot& Slot(int id) const { return *m_Placer->Slot(id); }
    // Hides the fixture's Record(name) inside this class. The any_cast needs exactly
    // MissionSaveData and throws otherwise.
    [[nodiscard]] MissionSaveData Record() const { return std::any_cast<MissionSaveData>(m_Mission->GetData()); }

    TurretPlacer* m_Placer = nullptr;
};

TEST_F(MissionTurretsTest, PurchasesAreKeptAsEntriesInOrderAndSavedAsIds) {
    EXPECT_TRUE(Record().purchasedTurrets.empty()) << "no purchase: no array";
    Purchase(3);
    Purchase(0);
    Purchase(3);
    // Compares pointers: the repeated 3 is kept as a second element, not merged or counted.
    EXPECT_EQ(m_Mission->PurchasedTurretArray(), (std::vector<TurretInfo*>{&Entry(3), &Entry(0), &Entry(3)}));
    EXPECT_EQ(Record().purchasedTurrets, (std::vector<std::int32_t>{3, 0, 3}));
    EXPECT_TRUE(Record().placedTurrets.empty());
}

TEST_F(MissionTurretsTest, APlacementTakesOneBoughtEntryOfItsKindAndIsSavedWithItsSlot) {
    Purchase(1);
    Purchase(1);
    m_Placer->FillSlot(2, Entry(1));
    // Two of kind 1 were bought and one went onto the slot, so one is left.
    EXPECT_EQ(Record().purchasedTurrets, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(Record().placedTurrets, (std::vector<TurretSaveData>{{2, 1}}));

    m_Placer->FillSlot(2, Entry(1)); // occupied: the bought one stays bought
    m_Placer->FillSlot(0, Entry(2)); // not bought here
    EXPECT_EQ(Record().purchasedTurrets, (std::vector<std::int32_t>{1}));
    // Pairs read {slot, turret} and stand in the order of placing, so slot 2 comes before slot 0.
    // The unbought turret is recorded without touching the purchases.
    EXPECT_EQ(Record().placedTurrets, (std::vector<TurretSaveData>{{2, 1}, {0, 2}}));
    ASSERT_EQ(m_Mission->PlacedTurrets().size(), 2u);
    EXPECT_EQ(m_Mission->PlacedTurrets()[0].Get(), Slot(2).PlacedTurret());
}

TEST_F(MissionTurretsTest, UpgradesKeepTheTurretPlacedOnceAtItsNewLevelAndASaleRemovesIt) {
    m_Placer->FillSlot(1, Entry(3)); // the rocket: levels 1-2 fire single missiles, 3-5 swarms
    Slot(1).UpgradeTurret();
    // The id changes with the level, here 3 to 7 to 11, and the record has to follow it.
    EXPECT_EQ(Record().placedTurrets, (std::vector<TurretSaveData>{{1, 7}}));
    Slot(1).UpgradeTurret(); // onto the slot's other turret object
    EXPECT_EQ(Record().placedTurrets, (std::vector<TurretSaveData>{{1, 11}}));
    // The second upgrade swaps the turret object, so the mission must replace its old reference;
    // merely adding the new one would list the slot twice.
    ASSERT_EQ(m_Mission->PlacedTurrets().size(), 1u);
    EXPECT_EQ(m_Mission->PlacedTurrets()[0].Get(), Slot(1).PlacedTurret());
    EXPECT_EQ(Slot(1).PlacedTurret()->GetFireType(), FireType::COMPOUND);

    Slot(1).SellTurret();
    EXPECT_TRUE(m_Mission->PlacedTurrets().empty());
    EXPECT_TRUE(Record().placedTurrets.empty()) << "no turret: no array";
}

TEST_F(MissionTurretsTest, SetupPutsTheSavedTurretsOnTheirSlotsThenAppendsTheBoughtOnes) {
    Purchase(0); // bought before the set-up: the save's lists replace the running ones
    MissionSaveData save;
    save.baseHealth = 100;
    save.purchasedTurrets = {2, 999, 1};
    // Slot 0 appears twice and slot 7 does not exist, so of the four records just {0, 2} and {2,
    // 0} can be placed.
    save.placedTurrets = {{0, 2}, {0, 1}, {2, 0}, {7, 1}};
    m_Mission->StartRoutine(m_Mission->UpdateData(save));
    LogCapture log;
    m_Mission->SetupTurrets();

    ASSERT_NE(Slot(0).PlacedTurret(), nullptr);
    EXPECT_EQ(Slot(0).PlacedTurret()->Data().Data().turretID, 2) << "the first record of a slot wins";
    EXPECT_TRUE(Slot(1).IsAvailable());
    EXPECT_EQ(Record().placedTurrets, (std::vector<TurretSaveData>{{0, 2}, {2, 0}}));
    // A bought turret of a kind that stands on a slot stays bought.
    EXPECT_EQ(m_Mission->PurchasedTurretArray(), (std::vector<TurretInfo*>{&Entry(2), &Entry(1)}));
    EXPECT_EQ(log.Count("purchased turret 999 is not in the turret catalogue"), 1u);
}

} // namespace
} // namespace bulwark::test
