/*
 * Checks the camera that shows the base while the game is paused, at three levels. The first tests
 * build the battlefield and inspect the camera it holds, or project sample points through a camera
 * placed from the layout to see whether they stay on screen. Another reads small JSON layouts with
 * a missing, faulty and valid pause view. The last plays the real stage and sends the inventory's
 * open and close events, stepping one frame after each before it looks at which cameras are
 * active.
 */
#include "scenes/BattlefieldBuilder.h"
#include "scenes/RealGameFixture.h"
#include "turrets/PauseCamera.h"

#include "core/LayerIDs.h"
#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/SceneEvents.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"
#include "mission/MissionManager.h"
#include "scenes/RootSceneBuilder.h"

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PhysicsRaycaster.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace bulwark {
namespace {

// The slots stand at the base's corners and sides, 6 to 9 units from its centre, their turrets
// up to 3 units tall; a margin of the viewport keeps them clear of the screen's edges.
constexpr float SLOT_RING_INNER = 6.0f;
// Half a unit beyond the farthest slot distance named above, so the sampled ring encloses the
// slots.
constexpr float SLOT_RING_OUTER = 9.5f;
constexpr float TURRET_HEIGHT = 3.0f;
constexpr float MARGIN = 0.05f;
constexpr float FRAME = 1.0f / 60.0f;

class PauseViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        engine::Resources::SetStrict(true);
        EventManager::ResetForTesting();
    }
    void TearDown() override {
        EventManager::ResetForTesting();
        // The aspect test changes the global screen size, which would otherwise carry over into
        // later tests.
        engine::Screen::Reset();
    }

    engine::Engine engine;
};

TEST_F(PauseViewTest, TheBattlefieldBuildsAPauseViewThatIsOffAndTapsOnlyTheSlots) {
    engine::SceneObject& battlefield = BuildBattlefield(engine.RootScene(), nullptr);
    engine::SceneObject* object = battlefield.Find(PAUSE_CAMERA_OBJECT);
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->GetComponent<PauseCamera>(), nullptr);
    const engine::Camera& camera = *object->GetComponent<engine::Camera>();
    const engine::PhysicsRaycaster& raycaster = *object->GetComponent<engine::PhysicsRaycaster>();
    // Camera and raycaster start disabled together; an enabled one would draw or take taps during
    // normal play.
    EXPECT_FALSE(camera.Enabled());
    EXPECT_FALSE(raycaster.Enabled());
    EXPECT_EQ(raycaster.EventMask(), PauseCamera::TAP_MASK);
    EXPECT_EQ(camera.FieldOfView(), BattlefieldLayout::Get().pauseCamera->fieldOfView);
}

// Uses a bare camera set up from the layout's position, angles and field of view, so the check
// depends on the layout's numbers and not on the battlefield builder.
TEST_F(PauseViewTest, EverySlotPlaceAndTheWholeBaseAreOnScreenAtEveryAspect) {
    const BattlefieldLayout& layout = BattlefieldLayout::Get();
    ASSERT_TRUE(layout.pauseCamera.has_value());
    engine::SceneObject& object = engine.CreateObject("View");
    object.GetTransform().SetPosition(layout.pauseCamera->position);
    object.GetTransform().SetEulerAngles(layout.pauseCamera->eulerAngles);
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.SetFieldOfView(layout.pauseCamera->fieldOfView);

    std::vector<glm::vec3> points;
    // Steps of 15 degrees give 24 directions; with two radii and two heights that makes 96 points
    // on the ring.
    for (int degrees = 0; degrees < 360; degrees += 15) {
        const float angle = glm::radians(static_cast<float>(degrees));
        for (const float radius : {SLOT_RING_INNER, SLOT_RING_OUTER}) {
            for (const float height : {0.0f, TURRET_HEIGHT}) {
                // The angle runs from +z towards +x: at 0 degrees the offset is (0, height,
                // radius), at 90 degrees it is (radius, height, 0).
                points.push_back(layout.base.center +
                                 glm::vec3(radius * std::sin(angle), height, radius * std::cos(angle)));
            }
        }
    }
    const glm::vec3 half = layout.base.size * 0.5f;
    for (const float x : {-half.x, half.x}) {
        for (const float z : {-half.z, half.z}) {
            // Adds the four upper corners of the base, which brings the total to 100 points.
            points.push_back(layout.base.center + glm::vec3(x, layout.base.size.y, z));
        }
    }
    // Aspects of about 1.78, 1.33 and 2.37. The narrow one tests the sides of the view most,
    // because the vertical field of view stays fixed while the width shrinks.
    for (const char* size : {"1280x720", "1024x768", "2560x1080"}) {
        ASSERT_TRUE(engine::Screen::SetSize(size).IsOk());
        for (const glm::vec3& point : points) {
            const glm::vec3 viewport = camera.WorldToViewportPoint(point);
            // The depth is checked on its own because a point behind a perspective camera can
            // still project to x and y values inside the viewport.
            EXPECT_GT(viewport.z, 0.0f);
            EXPECT_TRUE(viewport.x > MARGIN && viewport.x < 1.0f - MARGIN && viewport.y > MARGIN &&
                        viewport.y < 1.0f - MARGIN)
                << size << ": (" << point.x << ", " << point.y << ", " << point.z << ") at " << viewport.x << ", "
                << viewport.y;
        }
    }
}

TEST_F(PauseViewTest, ALayoutNeedsNoPauseViewButABadOneNamesTheField) {
    nlohmann::json document = {{"groundSize", {20.0, 20.0}},
                               {"spawnerPerDirection", 1},
                               {"spawnPoints", {{{"position", {5.0, 0.0, 0.0}}}}},
                               {"targetPoints", {{{"position", {2.0, 0.0, 0.0}}}}},
                               {"border", {{"center", {0.0, 1.0, 0.0}}, {"size", {2.0, 2.0, 2.0}}}},
                               {"base", {{"center", {0.0, 0.0, 0.0}}, {"size", {3.0, 2.0, 3.0}}}}};
    // Captures the document by reference, so each call reads it with the changes made up to then.
    const auto read = [&] {
        return engine::JsonReader::ReadDocument<BattlefieldLayout>(document, "test.json", "Battlefield", true);
    };
    EXPECT_FALSE(read().pauseCamera.has_value());
    engine::SceneObject& battlefield = BuildBattlefield(engine.RootScene(), nullptr, read());
    // Without the optional entry the builder must leave the object out altogether, not add a
    // disabled one.
    EXPECT_EQ(battlefield.Find(PAUSE_CAMERA_OBJECT), nullptr);

    // Everything but the field of view is valid here, so the error can only be about that field.
    document["pauseCamera"] = {{"position", {0.0, 20.0, -20.0}}, {"eulerAngles", {50.0, 0.0, 0.0}}, {"fieldOfView", 0.0}};
    try {
        static_cast<void>(read());
        ADD_FAILURE() << "a field of view of 0 was taken";
    } catch (const engine::ResourceError& error) {
        EXPECT_NE(std::string(error.what()).find("fieldOfView"), std::string::npos) << error.what();
    }
    // Repairing that single value makes the same document readable, which shows that the rest of
    // the entry was not the cause.
    document["pauseCamera"]["fieldOfView"] = 50.0;
    EXPECT_EQ(read().pauseCamera->eulerAngles, glm::vec3(50.0f, 0.0f, 0.0f));
}

// The real game on stage 1: pausing shows the pause view alone, resuming the play view again.
class PausedStageTest : public test::RealGameFixture {
protected:
    PausedStageTest() : RealGameFixture("bulwark_paused_stage") {}
};

TEST_F(PausedStageTest, ThePauseShowsTheBaseThroughThePauseViewAloneAndResumingHandsBackThePlayView) {
    // Runs 60 frames past the stage's start, one second of play at 1/60 s per frame.
    ASSERT_TRUE(PlayStageOne(60)) << "stage 1 never started";
    const engine::SceneObject* view = m_Engine->Find(PAUSE_CAMERA_OBJECT);
    ASSERT_NE(view, nullptr);
    engine::Camera* pauseView = view->GetComponent<engine::Camera>();
    const engine::PhysicsRaycaster* raycaster = view->GetComponent<engine::PhysicsRaycaster>();
    // The cameras that draw to the screen (the armory's weapon preview draws into its picture).
    const auto active = [] {
        std::vector<engine::Camera*> onScreen;
        for (engine::Camera* camera : engine::Camera::ActiveCameras()) {
            if (camera->TargetTexture() == nullptr) {
                onScreen.push_back(camera);
            }
        }
        return onScreen;
    };
    // Asks for the active cameras anew on each call, so the same check serves before, during and
    // after the pause.
    const auto drawing = [&] { return std::ranges::count(active(), pauseView) == 1; };
    EXPECT_FALSE(drawing()) << "off while the stage is fought";

    EventManager::NotifyEvent(UIEvents::UI_INVENTORY_OPEN);
    // The event is followed by one frame before the cameras are examined, so the switch has to be
    // complete by the end of that frame.
    m_Engine->Step(FRAME);
    // Comparing the whole list proves two things at once: the pause view is on, and no other
    // camera draws to the screen.
    EXPECT_EQ(active(), std::vector<engine::Camera*>{pauseView}) << "the play cameras are off, the pause view on";
    EXPECT_TRUE(raycaster->IsCasting());
    EXPECT_EQ(pauseView->CullingMask(), PauseCamera::DEFAULT_MASK);

    EventManager::NotifyEvent(UIEvents::UI_INVENTORY_CLOSE);
    m_Engine->Step(FRAME);
    EXPECT_FALSE(drawing());
    EXPECT_FALSE(raycaster->IsCasting());
    // The pause view being off is not enough; a main camera must exist again, or the resumed game
    // would have no view.
    EXPECT_NE(engine::Camera::Main(), nullptr) << "the play view is back";
    // The slots' markers are the placement's signs: the pause view draws them, the play views do not.
    const std::uint32_t slotSigns = 1u << LayerIDs::TURRET_SLOT_LAYER;
    // The culling mask holds one bit per layer, so the layer's number is shifted into a bit before
    // it is tested.
    EXPECT_NE(pauseView->CullingMask() & slotSigns, 0u);
    for (engine::Camera* play : active()) {
        EXPECT_EQ(play->CullingMask() & slotSigns, 0u) << play->GetSceneObject().Name();
    }
    const engine::SceneObject* marker = m_Engine->Find("SelectionMarker");
    ASSERT_NE(marker, nullptr);
    // Ties the mask checks to a real object: the marker must be on the very layer whose bit was
    // tested above.
    EXPECT_EQ(marker->Layer(), LayerIDs::TURRET_SLOT_LAYER);
}

} // namespace
} // namespace bulwark
