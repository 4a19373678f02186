#include "scenes/Weapon3DViewerBuilder.h"
#include "ui/UIWeapon3DViewer.h"
#include "ui/UIWidgets.h"
#include "weapons/WeaponInfo.h"

#include "WidgetFixture.h"

#include "core/LayerIDs.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RenderTextureImage.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace bulwark::test {
namespace {

// The rifle of the catalogue that takes an attachment in every slot.
constexpr int RIFLE_ID = 6;
constexpr int PISTOL_ID = 0;

// An entry of the game's own catalogue.
WeaponInfo& CatalogueWeapon(int id) {
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    return *WeaponInfo::Find(id);
}

class Weapon3DViewerTest : public WidgetFixture {
protected:
    Weapon3DViewerTest() : m_Rifle(CatalogueWeapon(RIFLE_ID)), m_RifleView(m_Rifle.view3DData), m_RifleIds(m_Rifle.defaultPluggablePartIds) {
        EXPECT_TRUE(engine::Screen::SetSize(1280, 720).IsOk());
        m_Engine.AddSystem(m_Input);
        static_cast<void>(m_Engine.GetOrAddSystem<engine::EventSystem>());
        m_Engine.BuildRootScene([this](engine::Scene& scene) {
            // The picture: 480 × 270 units left of the centre of a 1280 × 720 canvas.
            engine::SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            m_Area = &widgets::Element(canvas, "PreviewArea", {0.5f, 0.5f}, {-300.0f, 0.0f}, {480.0f, 270.0f});
            m_Viewer = &BuildWeapon3DViewer(scene, *m_Area);
        });
        // Known designer values, whatever the data file says.
        m_Viewer->m_Settings = {.startTurnAngle = 120.0f, .startAnimationTime = 2.0f, .yawLimit = 60.0f,
                                .rollLimit = 20.0f, .dragTurn = 180.0f};
    }
    ~Weapon3DViewerTest() override {
        // The catalogue entry is shared by every test of the program.
        m_Rifle.view3DData = m_RifleView;
        m_Rifle.defaultPluggablePartIds = m_RifleIds;
        m_Engine.RemoveSystem(m_Input);
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    [[nodiscard]] engine::Camera& Camera() const { return *m_Viewer->m_Camera.Get(); }
    [[nodiscard]] std::vector<bool> MountedSlots() const {
        std::vector<bool> mounted;
        for (const auto& slot : m_Viewer->m_Slots) {
            mounted.push_back(slot.Get()->ActiveInHierarchy());
        }
        return mounted;
    }
    // Presses in the middle of the picture and moves by `delta` pixels over a few frames.
    void Drag(engine::Vec2 delta) {
        const engine::Vec2 from = engine::RectTransform::Of(*m_Area).ScreenRect().Center();
        engine::Input::InjectMousePosition(from.x, from.y);
        engine::Input::InjectMouseButton(0, true);
        Steps(1);
        for (int i = 1; i <= 4; ++i) {
            const engine::Vec2 at = from + delta * (static_cast<float>(i) / 4.0f);
            engine::Input::InjectMousePosition(at.x, at.y);
            Steps(1);
        }
        engine::Input::InjectMouseButton(0, false);
        Steps(1);
    }

    engine::InputSystem m_Input;
    engine::SceneObject* m_Area = nullptr;
    UIWeapon3DViewer* m_Viewer = nullptr;
    WeaponInfo& m_Rifle;
    WeaponInfo::View3DData m_RifleView;
    std::vector<int> m_RifleIds;
};

TEST_F(Weapon3DViewerTest, TheStartTurnReachesTheDesignerAngleInHalfTheStartTimeEvenInThePause) {
    m_Viewer->Show3DView();
    m_Viewer->ShowWeapon(m_Rifle);
    EXPECT_FLOAT_EQ(m_Viewer->Yaw(), -120.0f);

    engine::Time::SetTimeScale(0.0f); // the armory as the pause screen
    Steps(30);                         // half of the half
    EXPECT_GT(m_Viewer->Yaw(), -120.0f);
    EXPECT_LT(m_Viewer->Yaw(), 0.0f);
    Steps(30); // one second: half of the start time
    EXPECT_NEAR(m_Viewer->Yaw(), 0.0f, 1e-3f);
    Steps(30);
    EXPECT_NEAR(m_Viewer->Yaw(), 0.0f, 1e-3f) << "the turn happens once";

    // Re-dressed after an attachment change, the same weapon stays where it is; another turns anew.
    m_Rifle.defaultPluggablePartIds = {0, -1, -1, -1};
    m_Viewer->ShowWeapon(m_Rifle);
    EXPECT_NEAR(m_Viewer->Yaw(), 0.0f, 1e-3f);
    m_Viewer->ShowWeapon(CatalogueWeapon(PISTOL_ID));
    EXPECT_FLOAT_EQ(m_Viewer->Yaw(), -120.0f);
}

TEST_F(Weapon3DViewerTest, DraggingOnThePictureTurnsTheModelWithinTheLimits) {
    m_Viewer->Show3DView();
    m_Viewer->ShowWeapon(m_Rifle);
    Steps(90); // the start turn is over
    const float width = engine::RectTransform::Of(*m_Area).ScreenRect().Width;

    // A sixth of the picture's width turns it by a sixth of the drag turn, 30 degrees.
    Drag({-width / 6.0f, 0.0f});
    EXPECT_NEAR(m_Viewer->Yaw(), 30.0f, 0.5f);
    EXPECT_NEAR(m_Viewer->Roll(), 0.0f, 1e-3f);

    struct Case {
        engine::Vec2 drag;
        float yaw;
        float roll;
    };
    for (const Case& c : {Case{{-width * 2.0f, 0.0f}, 60.0f, 0.0f}, Case{{width * 4.0f, 0.0f}, -60.0f, 0.0f},
                          Case{{0.0f, width}, -60.0f, 20.0f}, Case{{0.0f, -width * 2.0f}, -60.0f, -20.0f}}) {
        Drag(c.drag);
        EXPECT_NEAR(m_Viewer->Yaw(), c.yaw, 1e-3f) << c.drag.x << ", " << c.drag.y;
        EXPECT_NEAR(m_Viewer->Roll(), c.roll, 1e-3f) << c.drag.x << ", " << c.drag.y;
    }
}

TEST_F(Weapon3DViewerTest, ADragDuringTheStartTurnTakesOverFromIt) {
    m_Viewer->Show3DView();
    m_Viewer->ShowWeapon(m_Rifle);
    Steps(1);
    ASSERT_LT(m_Viewer->Yaw(), -60.0f);
    Drag({40.0f, 0.0f});
    const float taken = m_Viewer->Yaw();
    EXPECT_GE(taken, -60.0f) << "within the limits once the player turns it";
    Steps(90);
    EXPECT_FLOAT_EQ(m_Viewer->Yaw(), taken) << "the start turn does not come back";
}

TEST_F(Weapon3DViewerTest, ShowWeaponMountsExactlyTheAttachmentsOfTheWeapon) {
    m_Viewer->Show3DView();
    struct Case {
        std::vector<int> ids;
        std::vector<bool> mounted;
    };
    const std::array cases = {
        Case{{-1, -1, -1, -1}, {false, false, false, false}},
        Case{{0, -1, 2, -1}, {true, false, true, false}},
        Case{{-1, 1, -1, 3}, {false, true, false, true}}, // a change: the others come off
        Case{{0, 1, 2, 3}, {true, true, true, true}},
        Case{{-1, 99, -1}, {false, false, false, false}}, // unknown id, a short list
    };
    for (const Case& c : cases) {
        m_Rifle.defaultPluggablePartIds = c.ids;
        m_Viewer->ShowWeapon(m_Rifle);
        EXPECT_EQ(MountedSlots(), c.mounted) << "ids " << ::testing::PrintToString(c.ids);
    }
    // Mounted parts are drawn by the preview camera only, with the attachment's own shape.
    m_Rifle.defaultPluggablePartIds = {-1, -1, -1, 3};
    m_Viewer->ShowWeapon(m_Rifle);
    const engine::SceneObject& scope = *m_Viewer->m_Slots[3].Get()->Find("Mesh");
    EXPECT_EQ(scope.Layer(), LayerIDs::WEAPON_PREVIEW_LAYER);
    EXPECT_TRUE(Camera().DrawsLayer(scope.Layer()));
    EXPECT_EQ(Camera().CullingMask(), 1u << LayerIDs::WEAPON_PREVIEW_LAYER);
}

TEST_F(Weapon3DViewerTest, ThePreviewCostsNothingWhileHidden) {
    EXPECT_FALSE(Camera().IsActiveAndEnabled()) << "built hidden";
    EXPECT_FALSE(m_Viewer->m_Rig.Get()->ActiveInHierarchy());

    m_Viewer->Show3DView();
    m_Viewer->ShowWeapon(m_Rifle);
    EXPECT_TRUE(Camera().IsActiveAndEnabled());
    EXPECT_TRUE(m_Viewer->m_Model.Get()->ActiveInHierarchy());
    Steps(2);
    // The picture's target follows the element: 480 × 270 units at one pixel per unit.
    const auto& target = m_Area->GetComponent<engine::RenderTextureImage>()->Target();
    EXPECT_EQ(Camera().TargetTexture(), target);
    EXPECT_EQ(target->Width(), 480);
    EXPECT_EQ(target->Height(), 270);

    // Another tab hides the picture's element: the camera stops with it and comes back with it.
    m_Area->SetActive(false);
    EXPECT_FALSE(Camera().IsActiveAndEnabled());
    m_Area->SetActive(true);
    EXPECT_TRUE(Camera().IsActiveAndEnabled());

    m_Viewer->Hide3DView();
    EXPECT_FALSE(Camera().IsActiveAndEnabled());
    EXPECT_FALSE(m_Viewer->m_Rig.Get()->ActiveInHierarchy());
    EXPECT_FALSE(m_Viewer->IsActiveAndEnabled());
    m_Area->SetActive(false);
    m_Area->SetActive(true);
    EXPECT_FALSE(Camera().IsActiveAndEnabled()) << "a hidden preview stays off when its element shows";

    // Opened again, the same weapon turns into view again.
    m_Viewer->Show3DView();
    m_Viewer->ShowWeapon(m_Rifle);
    EXPECT_FLOAT_EQ(m_Viewer->Yaw(), -120.0f);
}

TEST_F(Weapon3DViewerTest, TheCameraFramesTheModelFromTheStoredView) {
    m_Rifle.view3DData = {.cameraPosition = {2.0f, 0.0f, 0.0f}, .cameraSize = 0.5f};
    // Dressed while hidden (the tab picks its weapon before the armory shows the preview), the
    // model is centred as when shown: the rifle's grip origin lies behind its middle.
    m_Viewer->ShowWeapon(m_Rifle);
    const engine::Vec3 hiddenCentring = m_Viewer->m_Model.Get()->Parent()->GetTransform().LocalPosition();
    EXPECT_LT(hiddenCentring.z, -0.05f);
    m_Viewer->Show3DView();
    m_Viewer->ShowWeapon(m_Rifle);
    EXPECT_EQ(m_Viewer->m_Model.Get()->Parent()->GetTransform().LocalPosition(), hiddenCentring);
    const engine::Transform& camera = Camera().GetTransform();
    const engine::Transform& turntable = m_Viewer->m_Turntable.Get()->GetTransform();
    EXPECT_NEAR(glm::distance(camera.Position(), turntable.Position()), 2.0f, 1e-4f);
    // It looks at the model's centre and shows 0.5 to each side of it there, once the picture
    // has its shape (480 × 270) and whenever it changes.
    const engine::Vec3 toModel = glm::normalize(turntable.Position() - camera.Position());
    EXPECT_NEAR(glm::dot(camera.Forward(), toModel), 1.0f, 1e-5f);
    const auto halfWidthShown = [this] {
        return std::tan(glm::radians(Camera().FieldOfView()) * 0.5f) * 2.0f * Camera().Aspect();
    };
    Steps(2);
    EXPECT_NEAR(Camera().Aspect(), 480.0f / 270.0f, 1e-4f);
    EXPECT_NEAR(halfWidthShown(), 0.5f, 1e-4f);
    engine::RectTransform::Of(*m_Area).SetSizeDelta({300.0f, 400.0f});
    Steps(2);
    EXPECT_NEAR(Camera().Aspect(), 0.75f, 1e-4f);
    EXPECT_NEAR(halfWidthShown(), 0.5f, 1e-4f);
    // Far from everything else.
    EXPECT_GT(glm::length(turntable.Position()), 2000.0f);

    // A sun that comes with a stage, after the preview opened, shines from above and left of the
    // camera onto the model.
    engine::SceneObject& sun = m_Engine.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::Light>();
    Steps(1);
    const engine::Vec3 light = camera.InverseTransformDirection(sun.GetComponent<engine::Light>()->Direction());
    EXPECT_GT(light.x, 0.2f) << "travels rightwards: comes from the left";
    EXPECT_LT(light.y, -0.3f) << "travels down: comes from above";
    EXPECT_GT(light.z, 0.5f) << "travels away from the camera: lights the side it sees";
}

} // namespace
} // namespace bulwark::test
