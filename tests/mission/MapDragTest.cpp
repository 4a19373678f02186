/*
 * Drags a simulated pointer across the map and checks how the camera pans. Input is injected frame
 * by frame into an engine holding one camera with a MapCameraMovement, whose allowed box is set
 * around the start position. Drag leaves the button held, so a test must call Release to see the
 * camera slow down. The input, screen and event state is shared by the process, so TearDown resets
 * it after each test.
 */
#include "mission/MapCameraMovement.h"
#include "mission/MapDragInput.h"

#include "core/EventManager.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <memory>

namespace bulwark {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr glm::vec3 START{0.0f, 110.0f, 60.0f};

// The map camera as the map has it (high, tilted down, turned to look along -z) with its box.
class MapDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::ResetForTesting();
        ASSERT_TRUE(engine::Screen::SetSize(1280, 720).IsOk());
        m_Engine = std::make_unique<engine::Engine>();
        m_Engine->AddSystem(m_Input);
        // The left third of the screen is a menu panel.
        engine::Input::SetPointerOverUIQuery([](engine::Vec2 point) { return point.x < 400.0f; });
        engine::SceneObject& object = m_Engine->CreateObject("MenuCamera");
        object.GetTransform().SetPosition(START);
        object.GetTransform().SetEulerAngles({60.0f, 180.0f, 0.0f});
        m_Camera = &object.AddComponent<engine::Camera>();
        m_Camera->SetFieldOfView(50.0f);
        m_Movement = &object.AddComponent<MapCameraMovement>();
        // The box spans x from -40 to 40 and z from 30 to 90. Its lower and upper y are both 110,
        // which leaves no room for a change of height.
        m_Movement->m_MinPosition = START - glm::vec3(40.0f, 0.0f, 30.0f);
        m_Movement->m_MaxPosition = START + glm::vec3(40.0f, 0.0f, 30.0f);
        // One step before any test input lets the movement component start.
        m_Engine->Step(FRAME);
    }
    void TearDown() override {
        // The engine lets go of the input system first, and the interface query is cleared so that
        // the panel does not carry over into other tests.
        m_Engine->RemoveSystem(m_Input);
        m_Engine.reset();
        engine::Input::SetPointerOverUIQuery(nullptr);
        engine::Input::Reset();
        engine::Screen::Reset();
        EventManager::ResetForTesting();
    }
    // Presses at `from`, moves in `steps` frames to `to` and keeps holding there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 10) {
        // The position is set before the button goes down, and one frame runs in between, so the
        // drag is seen to begin exactly at `from`. The last step has the factor steps / steps = 1
        // and ends exactly at `to`.
        engine::Input::InjectMousePosition(from.x, from.y);
        engine::Input::InjectMouseButton(0, true);
        m_Engine->Step(FRAME);
        for (int i = 1; i <= steps; ++i) {
            const engine::Vec2 point =
                from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            engine::Input::InjectMousePosition(point.x, point.y);
            m_Engine->Step(FRAME);
        }
    }
    void Release(int framesAfter) {
        engine::Input::InjectMouseButton(0, false);
        for (int i = 0; i < framesAfter; ++i) {
            m_Engine->Step(FRAME);
        }
    }
    // Finds where the ray through a screen point meets the plane y = 0, from Origin.y + t ·
    // Direction.y = 0. The ray must not be level, or this divides by zero; the tilted camera sees
    // to that.
    [[nodiscard]] glm::vec3 GroundUnder(engine::Vec2 screenPoint) const {
        const engine::Ray ray = m_Camera->ScreenPointToRay(engine::Vec3(screenPoint, 0.0f));
        return ray.GetPoint(-ray.Origin.y / ray.Direction.y);
    }
    [[nodiscard]] glm::vec3 Position() const { return m_Movement->GetTransform().Position(); }

    engine::InputSystem m_Input;
    std::unique_ptr<engine::Engine> m_Engine;
    engine::Camera* m_Camera = nullptr;
    MapCameraMovement* m_Movement = nullptr;
};

TEST_F(MapDragTest, TheGroundUnderTheFingerFollowsItWhileItDrags) {
    const engine::Vec2 from{700.0f, 300.0f};
    const engine::Vec2 to{820.0f, 380.0f};
    // Taken before the drag, because GroundUnder depends on where the camera is at the time of the
    // call.
    const glm::vec3 held = GroundUnder(from);
    Drag(from, to);
    const glm::vec3 under = GroundUnder(to);
    EXPECT_NEAR(under.x, held.x, 0.05f);
    EXPECT_NEAR(under.z, held.z, 0.05f);
    EXPECT_FLOAT_EQ(Position().y, START.y) << "panning keeps the height";
    EXPECT_NE(Position(), START);
}

TEST_F(MapDragTest, AfterTheDragTheCameraSlowsToAStop) {
    Drag({700.0f, 300.0f}, {820.0f, 300.0f});
    const glm::vec3 released = Position();
    Release(1);
    EXPECT_TRUE(m_Movement->IsSlowingDown());
    // Sixty frames are one second, within which the glide must have ended. The ten frames after
    // that must not move the camera at all.
    Release(60);
    EXPECT_FALSE(m_Movement->IsSlowingDown());
    EXPECT_FLOAT_EQ(m_Movement->CurrentSpeed(), 0.0f);
    const glm::vec3 stopped = Position();
    EXPECT_NE(stopped, released) << "the camera carries on after the finger lifts";
    Release(10);
    EXPECT_EQ(Position(), stopped);
}

TEST_F(MapDragTest, ALongDragStopsAtTheEdgesOfTheAllowedBox) {
    // Far to the right, down, and back up: every frame inside the box.
    for (const auto& [from, to] : {std::pair{engine::Vec2{500.0f, 360.0f}, engine::Vec2{1270.0f, 360.0f}},
                                   std::pair{engine::Vec2{900.0f, 700.0f}, engine::Vec2{900.0f, 10.0f}},
                                   std::pair{engine::Vec2{900.0f, 10.0f}, engine::Vec2{900.0f, 710.0f}}}) {
        for (int repeat = 0; repeat < 4; ++repeat) {
            Drag(from, to, 5);
            // Half a second of gliding follows each drag, so the slow-down is held to the box as
            // well. The comparisons are strict: the camera has to rest inside the bounds, not on
            // them.
            Release(30);
            const glm::vec3 position = Position();
            ASSERT_GT(position.x, m_Movement->m_MinPosition.x);
            ASSERT_LT(position.x, m_Movement->m_MaxPosition.x);
            ASSERT_GT(position.z, m_Movement->m_MinPosition.z);
            ASSERT_LT(position.z, m_Movement->m_MaxPosition.z);
        }
    }
    // A drag to the right moves the camera towards +x (it looks along -z); it reached the edge.
    EXPECT_GT(Position().x, START.x + 30.0f);
}

TEST_F(MapDragTest, ADragThatBeginsOnTheInterfaceDoesNotPan) {
    // Starts at x = 200 on the panel, which ends at 400, and finishes well outside it. Where the
    // press began decides, not where the pointer is later.
    Drag({200.0f, 300.0f}, {900.0f, 300.0f});
    Release(30);
    EXPECT_EQ(Position(), START);
}

TEST_F(MapDragTest, TheMapDoesNotPanWhileAnotherCanvasIsShown) {
    EventManager::NotifyEvent<std::string>("UI_CANVAS_TRANSITION", "SETTINGS_CANVAS");
    // This drag starts clear of the panel, so only the canvas change can keep the camera still.
    Drag({700.0f, 300.0f}, {900.0f, 300.0f});
    Release(30);
    EXPECT_EQ(Position(), START);
}

} // namespace
} // namespace bulwark
