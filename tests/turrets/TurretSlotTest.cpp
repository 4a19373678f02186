/*
 * Takes turret slots through placing, upgrading, selling, selecting and restoring from saved
 * records. The fixture subscribes to the turret events and appends each one to a shared list, so a
 * test can check which events were raised, in which order and with which entry. Tests then compare
 * that list with the state of the slot: its active turret object, marker colour and drawn reach. A
 * slot completes its start-up on its first frame, which is why some tests step once before they
 * look. The placer tests build several slots at once and address them by id.
 */
#include "turrets/TurretFixture.h"

#include "turrets/CompoundFiringTurret.h"
#include "turrets/ContinuousFiringTurret.h"
#include "turrets/DiscreteFiringTurret.h"
#include "turrets/TurretPlacer.h"
#include "turrets/TurretSelectionColours.h"
#include "turrets/TurretSelector.h"

#include "core/LogCapture.h"
#include "core/events/TurretEvents.h"
#include "core/events/UIEvents.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/PointerEvents.h"

#include <gmock/gmock.h>

#include <array>
#include <string>
#include <vector>

namespace bulwark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// One turret event as the listeners saw it: the name, the entry the turret held, the slot.
struct Raised {
    std::string name;
    // Stays at -1 for a selection, which reports a slot and no turret.
    int turretID = -1;
    int slotId = -1;
    // Lets ElementsAre compare whole records, so name, entry and slot must all match.
    bool operator==(const Raised&) const = default;
};

class TurretSlotTest : public TurretFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, before the listeners that record the turret events are
        // added.
        TurretFixture::SetUp();
        for (std::string_view name :
             {TurretEvents::TURRET_PLACED, TurretEvents::TURRET_SOLD, TurretEvents::TURRET_UPGRADED}) {
            m_Listeners.push_back(EventManager::Subscribe<TurretBase&>(name, [this,
                                                                              name](TurretBase& turret) {
                // Reads the turret while the event is being raised. An upgrade event therefore
                // records the old entry, although the turret holds the next one shortly after.
                raised.push_back({std::string(name), turret.Data().Data().turretID,
                                  turret.Data().SaveData().locationIndex});
            }));
        }
        m_Listeners.push_back(
            EventManager::Subscribe<TurretSlot&>(TurretEvents::TURRET_SELECTED, [this](TurretSlot& slot) {
                raised.push_back({std::string(TurretEvents::TURRET_SELECTED), -1, slot.SlotId()});
            }));
    }

    // Slot 0 is the default because that is the id BuildSlot gives when it gets no settings.
    static Raised Placed(int id, int slot = 0) {
        return {std::string(TurretEvents::TURRET_PLACED), id, slot};
    }

    /// The active turret objects of `slot`, by fire type.
    static std::vector<FireType> ActiveTurrets(const TurretSlot& slot) {
        // Follows the order of the slot's turret objects: continuous, discrete, compound. A
        // correct slot yields at most one element, and none when it is free.
        std::vector<FireType> active;
        for (const auto& turret : slot.m_AvailableTurrets) {
            if (turret->GetSceneObject().ActiveSelf()) {
                active.push_back(turret->GetFireType());
            }
        }
        return active;
    }

    std::vector<Raised> raised;

private:
    // Declared after raised, so the subscriptions are destroyed before the list their callbacks
    // write to.
    std::vector<EventSubscription> m_Listeners;
};

TEST_F(TurretSlotTest, TheFactoryBuildsOneTurretObjectPerFireTypeAtItsIndex) {
    TurretSlotSettings settings;
    settings.slotId = 4;
    settings.position = {3.0f, 0.0f, -2.0f};
    settings.heading = 90.0f;
    settings.rotationSpeed = 0.2f;
    settings.sweepingAreaAngle = 120.0f;
    TurretSlot& slot = BuildSlot(settings);
    // One frame lets the new slot start before its parts are inspected.
    StepFrames(1);

    const engine::SceneObject& root = slot.GetSceneObject();
    EXPECT_EQ(root.Layer(), LayerIDs::TURRET_SLOT_LAYER);
    EXPECT_NE(root.GetComponent<engine::Collider>(), nullptr);
    EXPECT_NE(root.GetComponent<TurretSelector>(), nullptr);
    EXPECT_EQ(slot.SlotId(), 4);
    EXPECT_EQ(slot.GetTransform().Position(), settings.position);
    EXPECT_NE(slot.m_Platform->Find("Model"), nullptr) << "a free slot shows its platform";
    // The position in this array stands for the fire type: 0 is continuous, 1 discrete and 2
    // compound.
    EXPECT_NE(dynamic_cast<ContinuousFiringTurret*>(slot.m_AvailableTurrets[0].Get()), nullptr);
    EXPECT_NE(dynamic_cast<DiscreteFiringTurret*>(slot.m_AvailableTurrets[1].Get()), nullptr);
    EXPECT_NE(dynamic_cast<CompoundFiringTurret*>(slot.m_AvailableTurrets[2].Get()), nullptr);
    for (const auto& turret : slot.m_AvailableTurrets) {
        // The turret objects exist from the start but stay inactive until a placement picks the
        // one that matches the entry's fire type.
        EXPECT_FALSE(turret->GetSceneObject().ActiveSelf());
        EXPECT_FLOAT_EQ(turret->m_RotationSpeed, 0.2f);
        EXPECT_FLOAT_EQ(turret->m_SweepingAreaAngle, 120.0f);
        // The sector is centred on the slot's heading (+X here).
        EXPECT_NEAR(turret->SweepingAreaPivot().x, 1.0f, 1e-5f);
        EXPECT_NE(turret->m_Detector.Get(), nullptr);
        EXPECT_NE(turret->m_MuzzleTransform.Get(), nullptr);
    }
    EXPECT_TRUE(slot.IsAvailable());
    EXPECT_EQ(slot.OptionStatus(), std::make_pair(false, false));
    EXPECT_TRUE(raised.empty());
}

TEST_F(TurretSlotTest, AnInitialTurretIsPlacedWhenTheSlotStarts) {
    TurretSlotSettings settings;
    settings.slotId = 2;
    // The settings hold a pointer, so the entry must still exist when the slot starts and places
    // it.
    settings.initialTurret = &Entry(7, FireType::COMPOUND);
    TurretSlot& slot = BuildSlot(settings);
    // Building alone places nothing; the turret and its event come with the first frame.
    EXPECT_TRUE(raised.empty());
    StepFrames(1);
    EXPECT_THAT(raised, ElementsAre(Placed(7, 2)));
    EXPECT_THAT(ActiveTurrets(slot), ElementsAre(FireType::COMPOUND));
    EXPECT_FALSE(slot.IsAvailable());
}

TEST_F(TurretSlotTest, DroppingOnAnOccupiedSlotRaisesNothingAndKeepsTheTurret) {
    TurretSlot& slot = BuildSlot();
    slot.PlaceTurret(Entry(0, FireType::DISCRETE));
    ASSERT_THAT(raised, ElementsAre(Placed(0)));
    // Uses another fire type on purpose: if the drop were accepted, a second turret object would
    // become active and the last check would notice.
    slot.PlaceTurret(Entry(1, FireType::CONTINUOUS));
    EXPECT_THAT(raised, ElementsAre(Placed(0)));
    EXPECT_EQ(slot.PlacedTurret()->Data().Data().turretID, 0);
    EXPECT_THAT(ActiveTurrets(slot), ElementsAre(FireType::DISCRETE));
}

TEST_F(TurretSlotTest, AnUpgradeRaisesOneUpgradeWithTheOldEntryThenOnePlacementOfTheNext) {
    TurretInfo& one = Entry(0, FireType::DISCRETE);
    TurretInfo& two = Entry(4, FireType::DISCRETE);
    Chain(one, two);
    TurretSlot& slot = BuildSlot();
    slot.PlaceTurret(one);
    TurretBase* before = slot.PlacedTurret();
    // Drops the event of the first placement, so the list compared below holds what the upgrade
    // alone raised.
    raised.clear();

    slot.UpgradeTurret();
    // The order matters to listeners: the upgrade is announced while the turret still holds entry
    // 0, and the placement once it holds entry 4.
    EXPECT_THAT(raised, ElementsAre(Raised{std::string(TurretEvents::TURRET_UPGRADED), 0, 0}, Placed(4)));
    EXPECT_EQ(slot.PlacedTurret(), before) << "the same fire type reuses the turret object";
    EXPECT_EQ(slot.PlacedTurret()->Data().GetTurretLevel(), TurretLevel::TWO);
    EXPECT_TRUE(slot.PlacedTurret()->GetSceneObject().ActiveSelf());
    // The first flag tells whether an upgrade is possible and the second whether a sale is; on a
    // free slot both are false.
    EXPECT_EQ(slot.OptionStatus(), std::make_pair(false, true)) << "the last level of this chain";

    raised.clear();
    // Entry 4 has no next level, so the call returns without raising an event or changing the
    // turret.
    slot.UpgradeTurret();
    EXPECT_TRUE(raised.empty());
}

TEST_F(TurretSlotTest, AnUpgradeToAnotherFireTypeActivatesAnotherTurretObject) {
    TurretInfo& two = Entry(7, FireType::DISCRETE);
    TurretInfo& three = Entry(11, FireType::COMPOUND);
    Chain(two, three);
    TurretSlot& slot = BuildSlot();
    slot.PlaceTurret(two);
    slot.UpgradeTurret();
    EXPECT_THAT(ActiveTurrets(slot), ElementsAre(FireType::COMPOUND));
    // The compound object at index 2 takes over, and the discrete one that held entry 7 is
    // inactive again.
    EXPECT_EQ(slot.PlacedTurret(), slot.m_AvailableTurrets[2].Get());
    EXPECT_EQ(slot.PlacedTurret()->Data().Data().turretID, 11);
}

TEST_F(TurretSlotTest, SellingPaysTheCurrentLevelAndFreesTheSlotWithAGreenMarker) {
    TurretInfo& one = Entry(0, FireType::DISCRETE);
    TurretInfo& two = Entry(4, FireType::DISCRETE);
    Chain(one, two);
    TurretSlot& slot = BuildSlot();
    std::vector<int> paid;
    // A second listener beside the fixture's own, because the price and the active state must be
    // read during the sale, before the slot is emptied.
    const EventSubscription economy = EventManager::Subscribe<TurretBase&>(
        TurretEvents::TURRET_SOLD, [&](TurretBase& turret) {
            EXPECT_TRUE(turret.GetSceneObject().ActiveSelf()) << "raised before the turret goes";
            paid.push_back(turret.Data().SellPrice());
        });
    slot.PlaceTurret(one);
    slot.UpgradeTurret();
    slot.SellTurret();
    // One payment, at the sell price of the level held now; the price of the first level is not
    // added.
    EXPECT_THAT(paid, ElementsAre(two.sellPrice));
    EXPECT_TRUE(slot.IsAvailable());
    EXPECT_EQ(slot.PlacedTurret(), nullptr);
    EXPECT_TRUE(ActiveTurrets(slot).empty());
    EXPECT_EQ(slot.MarkerColour(), TurretSelectionColours::GREEN);

    // With no turret placed both calls must do nothing, so the number of payments stays at one.
    slot.SellTurret();
    slot.UpgradeTurret();
    EXPECT_EQ(paid.size(), 1u) << "nothing to sell or upgrade on a free slot";
}

TEST_F(TurretSlotTest, ATapSelectsOnlyWhilePlayIsPaused) {
    auto& play = engine.CreateObject("Mission").AddComponent<FakePlayState>();
    // The tap handling asks this shared pointer whether play is paused, so the fake has to be in
    // place before the first click.
    Managers::PlayState = &play;
    TurretSlotSettings settings;
    settings.slotId = 3;
    TurretSlot& slot = BuildSlot(settings);
    StepFrames(1);
    engine::PointerEventData tap;
    TurretSelector& selector = *slot.GetSceneObject().GetComponent<TurretSelector>();

    selector.OnPointerClick(tap);
    EXPECT_TRUE(raised.empty()) << "a tap during a wave";
    // The same selector and the same tap now succeed, so the paused state alone makes the
    // difference.
    play.paused = true;
    selector.OnPointerClick(tap);
    EXPECT_THAT(raised, ElementsAre(Raised{std::string(TurretEvents::TURRET_SELECTED), -1, 3}));
}

TEST_F(TurretSlotTest, TheMarkerFollowsSelectionsDragsAndTheInventoryClosing) {
    TurretSlot& slot = BuildSlot();
    TurretSlot& other = BuildSlot({.slotId = 1});
    StepFrames(1);
    other.PlaceTurret(Entry(0, FireType::DISCRETE));
    // Reads the colour that is really drawn, whereas MarkerColour gives the slot's own record of
    // it; checking both shows that they agree.
    const auto colour = [](const TurretSlot& s) { return s.m_SelectionIndicator->GetMaterial().Color; };
    EXPECT_EQ(colour(slot), TurretSelectionColours::Colours[TurretSelectionColours::WHITE]);

    slot.UpdateVisual();
    other.UpdateVisual();
    // Green marks a slot that can take a turret, yellow one that is already occupied.
    EXPECT_EQ(slot.MarkerColour(), TurretSelectionColours::GREEN);
    EXPECT_EQ(other.MarkerColour(), TurretSelectionColours::YELLOW);
    EXPECT_EQ(colour(other), TurretSelectionColours::Colours[TurretSelectionColours::YELLOW]);
    slot.ResetVisual();
    EXPECT_EQ(slot.MarkerColour(), TurretSelectionColours::WHITE);

    slot.PerformSelection();
    EXPECT_TRUE(slot.IsSelected());
    EXPECT_EQ(slot.MarkerColour(), TurretSelectionColours::GREEN);
    // The slot hears of the closed inventory through the event, so it drops its selection and
    // turns white without a direct call.
    EventManager::NotifyEvent(UIEvents::UI_INVENTORY_CLOSE);
    EXPECT_FALSE(slot.IsSelected());
    EXPECT_EQ(slot.MarkerColour(), TurretSelectionColours::WHITE);
}

TEST_F(TurretSlotTest, ASelectedSlotShowsItsTurretsReachAndFollowsUpgradesAndTheSale) {
    TurretInfo& one = Entry(0, FireType::DISCRETE);
    TurretInfo& two = Entry(4, FireType::DISCRETE);
    // Distinct ranges, set before any placement, let the test tell which level's reach is drawn.
    one.attackRange = 20.0f;
    two.attackRange = 26.0f;
    Chain(one, two);
    TurretSlot& slot = BuildSlot();
    const auto shown = [&slot] { return slot.m_RangeIndicator->GetSceneObject().ActiveSelf(); };
    // How far the drawn reach goes: the outer edge of the band.
    const auto reach = [&slot] {
        float radius = 0.0f;
        // The band has an inner and an outer edge, so the largest vertex distance from the mesh's
        // centre is the radius the player sees.
        for (const engine::MeshVertex& vertex : slot.m_RangeEdge->GetMesh()->Vertices()) {
            radius = std::max(radius, glm::length(vertex.Position));
        }
        return radius;
    };

    slot.PerformSelection();
    EXPECT_FALSE(shown()) << "an empty slot has no reach";
    // Ends the selection first, so the check after the placement shows that placing a turret on an
    // unselected slot draws nothing.
    slot.RevokeSelection();
    slot.PlaceTurret(one);
    EXPECT_FALSE(shown()) << "a placement alone shows nothing";

    slot.PerformSelection();
    ASSERT_TRUE(shown());
    EXPECT_NEAR(reach(), 20.0f, 1e-4f);
    // The slot is still selected, so the drawn reach must grow from 20 to 26 without a new
    // selection.
    slot.UpgradeTurret();
    ASSERT_TRUE(shown());
    EXPECT_NEAR(reach(), 26.0f, 1e-4f);
    slot.RevokeSelection();
    EXPECT_FALSE(shown());

    slot.PerformSelection();
    // Sells while the slot is selected: the reach has to vanish with the turret and not wait for
    // the selection to end.
    slot.SellTurret();
    EXPECT_FALSE(shown());
}

class TurretPlacerTest : public TurretSlotTest {
protected:
    TurretPlacer& BuildPlacer(int slots) {
        std::vector<TurretSlotSettings> settings;
        for (int id = 0; id < slots; ++id) {
            // Ids run from 0 to slots - 1 and the slots stand 4 units apart along X, so slot 2
            // lies at x = 8.
            settings.push_back({.slotId = id, .position = {static_cast<float>(id) * 4.0f, 0.0f, 0.0f}});
        }
        return TurretSlotFactory::BuildPlacer(engine.CreateObject("Base"), settings);
    }
};

TEST_F(TurretPlacerTest, RestoringTwoRecordsForOneSlotPlacesOnlyTheFirst) {
    TurretPlacer& placer = BuildPlacer(3);
    // Each record is a slot followed by a turret id. The first two both name slot 1, so turret 2
    // finds it taken by turret 0 and is dropped without an event.
    const std::array<TurretSaveData, 3> saved = {{{1, 0}, {1, 2}, {2, 3}}};
    placer.RestoreTurrets(saved);
    EXPECT_THAT(raised, ElementsAre(Placed(0, 1), Placed(3, 2)));
    EXPECT_TRUE(placer.Slot(0)->IsAvailable());
    EXPECT_EQ(placer.Slot(1)->PlacedTurret()->Data().Data().turretID, 0);
}

TEST_F(TurretPlacerTest, UnknownIdsAndSlotsAreLoggedAndSkipped) {
    TurretPlacer& placer = BuildPlacer(2);
    LogCapture log;
    // The first record has an unknown turret and the second an unknown slot. The valid one comes
    // last, which shows that the errors do not stop the restore.
    const std::array<TurretSaveData, 3> saved = {{{0, 9999}, {5, 1}, {1, 1}}};
    placer.RestoreTurrets(saved);
    EXPECT_THAT(raised, ElementsAre(Placed(1, 1)));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2u);
    EXPECT_EQ(log.Count("saved turret id 9999"), 1u);
    EXPECT_EQ(log.Count("no turret slot 5"), 1u);

    // With two slots the valid ids are 0 and 1, so -1 and 2 lie just outside either end. Each call
    // logs one error, which takes the count from two to four.
    placer.SellSlot(-1);
    placer.FillSlot(2, Entry(0, FireType::DISCRETE));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 4u);
    // Slot 1 still holds the turret restored above, so this sale goes through and its event is the
    // last one recorded.
    placer.SellSlot(1);
    EXPECT_EQ(raised.back().name, TurretEvents::TURRET_SOLD);
}

TEST_F(TurretPlacerTest, ABadSlotListIsRefusedNamingTheId) {
    const std::array<TurretSlotSettings, 2> twice = {{{.slotId = 0}, {.slotId = 0}}};
    try {
        TurretSlotFactory::BuildPlacer(engine.CreateObject("Base"), twice);
        // Reached only if the duplicate was accepted; an exception of another type would escape
        // the handler and fail the test as well.
        FAIL() << "expected a refusal";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), HasSubstr("slot id 0"));
    }
}

TEST_F(TurretSlotTest, DiagnosticLinesAreDebugLevel) {
    // Capturing starts before the slot is built, so lines logged during building are counted too.
    LogCapture log;
    TurretSlot& slot = BuildSlot();
    slot.PlaceTurret(Entry(0, FireType::DISCRETE));
    slot.SellTurret();
    // One placement and one sale must log each line exactly once. The " = " after data1 keeps that
    // text from also matching the data10 line.
    for (std::string_view line :
         {"Available turrets count: 3", "Fire Type: DISCRETE", "turret data saved as :Test0",
          "Placed turret in set turretData : Turret_DISCRETE", "Stack trace for init: ",
          "TurretBase.Init: data1 = ", "TurretBase.Init: data10 = ", "Stack trace for sell: "}) {
        EXPECT_EQ(log.Count(line), 1u) << line;
    }
    // Equal counts mean that not one captured line has another level.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Debug), log.All().size());
}

} // namespace
} // namespace bulwark::test
