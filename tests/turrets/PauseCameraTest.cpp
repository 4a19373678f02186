/*
 * Raises UI, turret and mission events and checks whether the pause camera and its raycaster are
 * on and which layers the camera draws. The fixture puts the components on one object and steps a
 * frame, so the starting state is settled before a test raises anything. The on state and the
 * culling mask are checked separately because some events change only one of them.
 */
#include "turrets/PauseCamera.h"

#include "core/EventManager.h"
#include "core/events/MissionEvents.h"
#include "core/events/TurretEvents.h"
#include "core/events/UIEvents.h"
#include "turrets/TurretInfo.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PhysicsRaycaster.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace bulwark {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

class PauseCameraTest : public ::testing::Test {
protected:
    // The event manager is reset before the object exists, so its subscriptions survive. The
    // camera and raycaster are added ahead of PauseCamera, which is expected to hold both after
    // the step.
    PauseCameraTest() {
        EventManager::ResetForTesting();
        engine::SceneObject& object = engine.CreateObject("PauseCamera");
        camera = &object.AddComponent<engine::Camera>();
        raycaster = &object.AddComponent<engine::PhysicsRaycaster>();
        pause = &object.AddComponent<PauseCamera>();
        engine.Step(FRAME);
    }
    ~PauseCameraTest() override { EventManager::ResetForTesting(); }

    // A purchase carries a turret reference and the other events used here carry nothing. Another
    // event with a payload would need its own branch.
    void Raise(std::string_view event) {
        if (event == TurretEvents::TURRET_PURCHASED) {
            EventManager::NotifyEvent<TurretInfo&>(event, turret);
        } else {
            EventManager::NotifyEvent(event);
        }
    }

    engine::Engine engine;
    // This and the two pointers below refer to components of an engine object and must not be used
    // once that object is destroyed.
    engine::Camera* camera = nullptr;
    engine::PhysicsRaycaster* raycaster = nullptr;
    PauseCamera* pause = nullptr;
    TurretInfo turret;
};

TEST_F(PauseCameraTest, CameraAndRaycasterAreOffFromTheFirstFrame) {
    EXPECT_FALSE(camera->Enabled());
    EXPECT_FALSE(raycaster->Enabled());
    EXPECT_FALSE(raycaster->IsCasting());
    EXPECT_EQ(pause->m_Camera.Get(), camera);
    EXPECT_EQ(pause->m_PhysicsRaycaster.Get(), raycaster);
}

TEST_F(PauseCameraTest, TheArmoryTurnsItOnThePlacementScreenAndAPurchaseOnlySwitchWhatItDraws) {
    struct Case {
        const char* what;
        std::vector<std::string_view> events;
        bool on;
        std::uint32_t mask;
    };
    const std::uint32_t DEFAULT = PauseCamera::DEFAULT_MASK;
    const std::uint32_t PLACEMENT = PauseCamera::TURRET_PLACEMENT_MASK;
    const Case cases[] = {
        {"the armory opens", {UIEvents::UI_INVENTORY_OPEN}, true, DEFAULT},
        {"the placement screen over it", {UIEvents::UI_INVENTORY_OPEN, UIEvents::UI_TURRET_PLACEMENT_OPEN}, true,
         PLACEMENT},
        {"and closed again",
         {UIEvents::UI_INVENTORY_OPEN, UIEvents::UI_TURRET_PLACEMENT_OPEN, UIEvents::UI_TURRET_PLACEMENT_CLOSED},
         true, DEFAULT},
        {"a purchase in the armory", {UIEvents::UI_INVENTORY_OPEN, TurretEvents::TURRET_PURCHASED}, true, PLACEMENT},
        {"a purchase with the camera off switches the mask without enabling",
         {TurretEvents::TURRET_PURCHASED}, false, PLACEMENT},
        {"the placement screen alone does not enable", {UIEvents::UI_TURRET_PLACEMENT_OPEN}, false, PLACEMENT},
        {"the next pause draws the default again",
         {TurretEvents::TURRET_PURCHASED, UIEvents::UI_INVENTORY_OPEN}, true, DEFAULT},
        {"resuming", {UIEvents::UI_INVENTORY_OPEN, UIEvents::UI_INVENTORY_CLOSE}, false, DEFAULT},
        {"leaving the stage",
         {UIEvents::UI_INVENTORY_OPEN, UIEvents::UI_TURRET_PLACEMENT_OPEN, MissionEvents::ABORT_GAME}, false,
         PLACEMENT},
    };
    for (const Case& c : cases) {
        // All rows share one camera, so these two events first turn it off and restore the default
        // mask. Without the second, a purchase row would leave the placement mask to the next row.
        Raise(UIEvents::UI_INVENTORY_CLOSE);
        Raise(UIEvents::UI_TURRET_PLACEMENT_CLOSED);
        for (const std::string_view event : c.events) {
            Raise(event);
        }
        engine.Step(FRAME);
        EXPECT_EQ(camera->Enabled(), c.on) << c.what;
        EXPECT_EQ(raycaster->Enabled(), c.on) << c.what;
        EXPECT_EQ(raycaster->IsCasting(), c.on) << c.what;
        EXPECT_EQ(camera->CullingMask(), c.mask) << c.what;
    }
}

TEST_F(PauseCameraTest, ADestroyedPauseCameraHearsNothing) {
    engine.Destroy(*engine.Find("PauseCamera"));
    // The step lets the destruction finish before the events are raised. The test then counts
    // listeners, as the fixture's component pointers can no longer be read.
    engine.Step(FRAME);
    Raise(UIEvents::UI_INVENTORY_OPEN);
    Raise(TurretEvents::TURRET_PURCHASED);
    EXPECT_EQ(EventManager::ListenerCount(UIEvents::UI_INVENTORY_OPEN, false), 0u);
}

} // namespace
} // namespace bulwark
