/*
 * Plays whole turret drags in a small engine scene with injected touches and UI drag events, then
 * checks the preview's position, colour and slot and the turret a drop places. The fixture builds
 * the scene, steps it once and announces the end of the scene load. Begin, DragTo and End must
 * then run in that order, and each pointer move is stepped through the engine before its drag
 * event goes out. Placed turrets are collected in a vector by an event subscription.
 */
#include "turrets/DraggedObject.h"

#include "core/EventManager.h"
#include "core/LayerIDs.h"
#include "core/Layers.h"
#include "core/events/SceneEvents.h"
#include "core/events/TurretEvents.h"
#include "core/events/UIEvents.h"
#include "turrets/PauseCamera.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretInfo.h"
#include "turrets/TurretPlacer.h"
#include "turrets/TurretSelectionColours.h"
#include "turrets/TurretSlot.h"
#include "turrets/TurretSlotFactory.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PhysicsRaycaster.h"

#include <gtest/gtest.h>

#include <vector>

namespace bulwark {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Ground, two slots 10 apart and the pause camera high above them, looking down.
class DraggedObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::ResetForTesting();
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        m_Engine.AddSystem(m_Input);

        // The box is 0.2 thick and centred at y = -0.1, so its top lies at y = 0. Being 60 wide,
        // it ends at 30 on each side in x and z.
        engine::SceneObject& ground = m_Engine.CreateObject("Ground");
        ground.SetLayer(LayerIDs::DIRT_LAYER);
        ground.GetTransform().SetLocalPosition({0.0f, -0.1f, 0.0f});
        ground.AddComponent<engine::BoxCollider>().SetSize({60.0f, 0.2f, 60.0f});

        std::vector<TurretSlotSettings> slots(2);
        slots[0].position = {-5.0f, 0.0f, 0.0f};
        slots[1] = {.slotId = 1, .position = {5.0f, 0.0f, 0.0f}};
        m_Placer = &TurretSlotFactory::BuildPlacer(m_Engine.CreateObject("Base"), slots);

        // The camera stands 20 back as well as 40 up, so it sees the origin at a slant.
        engine::SceneObject& view = m_Engine.CreateObject("PauseCamera");
        view.GetTransform().SetPosition({0.0f, 40.0f, -20.0f});
        view.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
        m_Camera = &view.AddComponent<engine::Camera>();
        view.AddComponent<engine::PhysicsRaycaster>();
        view.AddComponent<PauseCamera>();

        m_Preview = &m_Engine.CreateObject("DraggedObject").AddComponent<DraggedObject>();
        m_Preview->m_collisionSurfaces = {Layers::DIRT_LAYER, Layers::TURRET_SLOT_LAYER};
        m_Preview->m_TurretSlotLayerMask = Layers::TURRET_SLOT_LAYER;

        m_Placed = EventManager::Subscribe<TurretBase&>(TurretEvents::TURRET_PLACED,
                                                        [this](TurretBase& turret) { m_PlacedTurrets.push_back(&turret); });
        // The step comes before the event so that the new components have had a frame when the
        // load is announced. The first test expects the preview to know its camera by then.
        m_Engine.Step(FRAME);
        EventManager::NotifyEvent(SceneEvents::MAIN_SCENE_LOAD_FINISHED);
    }
    // The subscription captures this fixture, so it is released here, before the event manager is
    // reset.
    void TearDown() override {
        m_Placed.Reset();
        EventManager::ResetForTesting();
        TurretInfo::ClearCacheForTesting();
    }

    // The finger on the screen point of a world point, shown for one frame.
    void PointAt(const engine::Vec3& world, engine::TouchPhase phase = engine::TouchPhase::Moved) {
        // Projecting the world point gives the pixel whose camera ray leads back to it, so tests
        // can speak in world positions.
        const engine::Vec3 screen = m_Camera->WorldToScreenPoint(world);
        engine::Input::InjectTouch(0, phase, screen.x, screen.y);
        m_Engine.Step(FRAME);
    }
    // Presses at (-5, 0, -8), bare ground 8 units in front of slot 0, so a drag starts off both
    // slots. The turret id must exist, because the result of Find is dereferenced.
    void Begin(int turretId) {
        PointAt(m_Placer->Slot(0)->GetTransform().Position() + engine::Vec3(0.0f, 0.0f, -8.0f),
                engine::TouchPhase::Began);
        EventManager::NotifyEvent<TurretInfo&>(UIEvents::UI_DRAG_BEGIN, *TurretInfo::Find(turretId));
    }
    // The touch is stepped in first; otherwise the drag event would be handled with the finger
    // still at its previous point.
    void DragTo(const engine::Vec3& world) {
        PointAt(world);
        EventManager::NotifyEvent(UIEvents::UI_DRAG);
    }
    // No touch release is injected, so the drop happens where the last DragTo left the finger.
    void End() { EventManager::NotifyEvent(UIEvents::UI_DRAG_END); }
    [[nodiscard]] engine::Vec3 SlotPoint(int id) const { return m_Placer->Slot(id)->GetTransform().Position(); }
    [[nodiscard]] int Marker(int id) const { return m_Placer->Slot(id)->MarkerColour(); }

    // Declared before the engine it is added to: members are destroyed in reverse order, so the
    // engine goes first.
    engine::InputSystem m_Input;
    engine::Engine m_Engine;
    TurretPlacer* m_Placer = nullptr;
    engine::Camera* m_Camera = nullptr;
    DraggedObject* m_Preview = nullptr;
    EventSubscription m_Placed;
    std::vector<TurretBase*> m_PlacedTurrets;
};

TEST_F(DraggedObjectTest, ThePreviewFollowsTheFingerInTheColourOfWhatIsUnderItAndDropsOnTheSlot) {
    ASSERT_EQ(m_Preview->TargetCamera(), m_Camera) << "the pause camera, found at the end of the start-up";
    EXPECT_EQ(m_Preview->GetTransform().Position(), DraggedObject::PARKED_POSITION);
    Begin(0);
    EXPECT_EQ(m_Preview->Colour(), TurretSelectionColours::RED);
    EXPECT_EQ(Marker(0), TurretSelectionColours::GREEN) << "free slots show green during a drag";
    EXPECT_NE(m_Preview->GetSceneObject().Find("Model"), nullptr) << "the entry's model";
    EXPECT_EQ(m_Preview->GetTransform().LocalScale(), TurretInfo::Find(0)->turretScale * DraggedObject::DRAGGED_OBJECT_SCALE_MULTIPLIER);

    // This point lies between the slots at x = -5 and x = 5 and touches neither.
    DragTo({0.0f, 0.0f, 3.0f});
    EXPECT_EQ(m_Preview->CollidedSlot(), nullptr);
    EXPECT_NEAR(m_Preview->GetTransform().Position().y, DraggedObject::DRAGGED_OBJECT_HEIGHT_OFFSET, 0.01f) << "above the ground under the finger";
    EXPECT_NEAR(m_Preview->GetTransform().Position().z, 3.0f, 0.05f);

    DragTo(SlotPoint(1));
    EXPECT_EQ(m_Preview->CollidedSlot(), m_Placer->Slot(1));
    EXPECT_EQ(m_Preview->Colour(), TurretSelectionColours::GREEN);
    DragTo(SlotPoint(0)); // straight from one slot onto the other
    EXPECT_EQ(m_Preview->CollidedSlot(), m_Placer->Slot(0));

    End();
    ASSERT_EQ(m_PlacedTurrets.size(), 1u);
    EXPECT_EQ(m_PlacedTurrets[0], m_Placer->Slot(0)->PlacedTurret());
    EXPECT_EQ(m_Preview->GetTransform().Position(), DraggedObject::PARKED_POSITION);
    EXPECT_EQ(Marker(0), TurretSelectionColours::WHITE);
    EXPECT_EQ(Marker(1), TurretSelectionColours::WHITE);
    EXPECT_EQ(m_Preview->DraggedInfo(), nullptr);
}

TEST_F(DraggedObjectTest, AnOccupiedSlotShowsYellowAndIgnoresTheDropAsTheGroundDoes) {
    m_Placer->FillSlot(0, *TurretInfo::Find(1));
    // Starts the list afresh, so the checks below count only what the drops add.
    m_PlacedTurrets.clear();
    Begin(0);
    EXPECT_EQ(Marker(0), TurretSelectionColours::YELLOW);
    EXPECT_EQ(Marker(1), TurretSelectionColours::GREEN);
    DragTo(SlotPoint(0));
    EXPECT_EQ(m_Preview->Colour(), TurretSelectionColours::YELLOW);
    End();
    EXPECT_TRUE(m_PlacedTurrets.empty());
    // Turret 1 is still in the slot, not the dragged turret 0.
    EXPECT_EQ(m_Placer->Slot(0)->PlacedTurret()->Data().Data().turretID, 1);

    Begin(0);
    DragTo(SlotPoint(1));
    DragTo({8.0f, 0.0f, -6.0f}); // off the slot again: red, and a drop there places nothing
    EXPECT_EQ(m_Preview->Colour(), TurretSelectionColours::RED);
    End();
    EXPECT_TRUE(m_PlacedTurrets.empty());
    EXPECT_TRUE(m_Placer->Slot(1)->IsAvailable());
}

TEST_F(DraggedObjectTest, APointerOverNothingLeavesThePreviewWhereItWas) {
    Begin(2);
    DragTo({0.0f, 0.0f, 3.0f});
    const engine::Vec3 before = m_Preview->GetTransform().Position();
    // The line from the camera at (0, 40, -20) to this point is still about 36 units up where the
    // ground ends at z = 30, so it hits nothing.
    DragTo({0.0f, 0.0f, 500.0f}); // past the ground's edge: the sky
    EXPECT_EQ(m_Preview->GetTransform().Position(), before);
    EXPECT_EQ(m_Preview->Colour(), TurretSelectionColours::RED);
    End();
}

} // namespace
} // namespace bulwark
