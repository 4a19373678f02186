/*
 * Runs whole engine frames against a recording backend and checks which cameras, objects and
 * overlay quads reach it. A fixture registers the renderer as an engine system, so one Step builds
 * the passes and the recorded result is read afterwards. Scene changes therefore show only after
 * the next Step. Screen size and render settings are process-wide and are put back when each test
 * ends.
 */
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

class RendererTest : public ::testing::Test {
protected:
    RendererTest() : m_Renderer(std::make_unique<NullBackend>()) {
        // The cast is valid because the initialiser above always passes a NullBackend. The
        // renderer keeps ownership, and this pointer only reads back what was recorded.
        m_Backend = static_cast<NullBackend*>(&m_Renderer.Backend());
        m_Engine.AddSystem(m_Renderer);
    }
    // The renderer is unregistered while engine and renderer both still exist, since members are
    // destroyed only after this body. Without the two resets, one test's screen size or fog would
    // leak into the next.
    ~RendererTest() override {
        m_Engine.RemoveSystem(m_Renderer);
        Screen::Reset();
        RenderSettings::Reset();
    }

    Camera& MakeCamera(const char* name, float depth, std::uint32_t mask = 0xFFFFFFFFu) {
        SceneObject& object = m_Engine.CreateObject(name);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetDepth(depth);
        camera.SetCullingMask(mask);
        return camera;
    }

    // The objects share one mesh and differ only in name, place, layer and alpha. An alpha below 1
    // is what makes a box count as transparent in these tests.
    MeshRenderer& MakeBox(const char* name, const Vec3& position, int layer = 0, float alpha = 1.0f) {
        SceneObject& object = m_Engine.CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        Material material;
        material.Color.a = alpha;
        return object.AddComponent<MeshRenderer>(m_Box, material);
    }

    // Returns names in the order drawn. The pass index must be within LastPasses, and because the
    // recorded entries are plain pointers, the renderers of the last frame must still exist when
    // this is called.
    std::vector<std::string> DrawnBy(std::size_t pass) const {
        std::vector<std::string> names;
        for (const MeshRenderer* renderer : m_Backend->LastPasses()[pass].Drawn) {
            names.push_back(renderer->GetSceneObject().Name());
        }
        return names;
    }
    // For checks where the set of drawn objects matters but their order does not.
    static std::vector<std::string> Sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }

    Engine m_Engine;
    Renderer m_Renderer;
    NullBackend* m_Backend = nullptr;
    std::shared_ptr<Mesh> m_Box = Mesh::Box();
};

TEST_F(RendererTest, CamerasDrawInDepthOrderStableForTies) {
    // The creation order differs from the depth order on purpose of the check: only sorting by
    // depth gives −1, 2, 2, 5, and only a stable sort keeps TieA ahead of TieB.
    Camera& weapon = MakeCamera("Weapon", 5.0f);
    Camera& world = MakeCamera("World", -1.0f);
    Camera& tieA = MakeCamera("TieA", 2.0f);
    Camera& tieB = MakeCamera("TieB", 2.0f);
    Camera& off = MakeCamera("Off", 0.0f);
    off.SetEnabled(false);
    m_Engine.Step(1.0f / 60.0f);

    const auto passes = m_Backend->LastPasses();
    ASSERT_EQ(passes.size(), 4u);
    EXPECT_EQ(passes[0].Pass.Source, &world);
    EXPECT_EQ(passes[1].Pass.Source, &tieA);
    EXPECT_EQ(passes[2].Pass.Source, &tieB);
    EXPECT_EQ(passes[3].Pass.Source, &weapon);

    weapon.SetDepth(-5.0f);
    tieA.GetSceneObject().SetActive(false);
    m_Engine.Step(1.0f / 60.0f);
    // Weapon at −5 now leads World and TieB. TieA dropped out with its inactive object and Off is
    // still disabled, which leaves three.
    ASSERT_EQ(m_Backend->LastPasses().size(), 3u);
    EXPECT_EQ(m_Backend->LastPasses()[0].Pass.Source, &weapon);
    EXPECT_EQ(m_Renderer.Stats().Cameras, 3);
}

TEST_F(RendererTest, EachCameraDrawsOnlyTheLayersInItsMask) {
    constexpr int WEAPON_LAYER = 8;
    constexpr int UI_LAYER = 31;
    // Inverting the single bit selects all layers but the weapon's, so layer 31, the top bit of
    // the 32-bit mask, stays visible.
    MakeCamera("World", 0.0f, ~(1u << WEAPON_LAYER));
    MakeCamera("WeaponCamera", 1.0f, 1u << WEAPON_LAYER);
    // An empty mask still produces a pass, just one with nothing in it, which is why three passes
    // are expected below.
    MakeCamera("Nothing", 2.0f, 0u);
    MakeBox("Ground", {0, -2, 10});
    MakeBox("Gun", {0.3f, -0.2f, 1}, WEAPON_LAYER);
    MakeBox("Marker", {2, 0, 10}, UI_LAYER);
    MeshRenderer& hidden = MakeBox("Hidden", {0, 0, 5});
    hidden.SetEnabled(false);
    MeshRenderer& inactive = MakeBox("Inactive", {0, 0, 6});
    inactive.GetSceneObject().SetActive(false);
    m_Engine.Step(1.0f / 60.0f);

    ASSERT_EQ(m_Backend->LastPasses().size(), 3u);
    EXPECT_EQ(Sorted(DrawnBy(0)), (std::vector<std::string>{"Ground", "Marker"}));
    EXPECT_EQ(DrawnBy(1), (std::vector<std::string>{"Gun"}));
    EXPECT_TRUE(DrawnBy(2).empty());

    // Turning things back on, and destroying them, shows in the next frame.
    hidden.SetEnabled(true);
    // The destroyed object was inactive and never drawn, so the next frame must gain Hidden and
    // nothing else.
    m_Engine.Destroy(inactive.GetSceneObject());
    m_Engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Sorted(DrawnBy(0)), (std::vector<std::string>{"Ground", "Hidden", "Marker"}));
    m_Engine.Destroy(hidden.GetSceneObject());
    m_Engine.Step(1.0f / 60.0f);
    // A second step after the destruction shows that later frames also run without the removed
    // renderer.
    m_Engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Sorted(DrawnBy(0)), (std::vector<std::string>{"Ground", "Marker"}));
}

TEST_F(RendererTest, ObjectsOutsideTheViewAreCulled) {
    MakeCamera("Camera", 0.0f);
    MakeBox("Ahead", {0, 0, 10});
    MakeBox("Behind", {0, 0, -10});
    MakeBox("FarLeft", {-500, 0, 10});
    MakeBox("BeyondFarPlane", {0, 0, 2000});
    MeshRenderer& big = MakeBox("BigBehindEdge", {-12, 0, 10});
    // The centre alone is no guide to visibility here: a cull test by position instead of scaled
    // bounds could drop this box.
    big.GetTransform().SetLocalScale(Vec3(20.0f)); // its bounds reach into the view
    m_Engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Sorted(DrawnBy(0)), (std::vector<std::string>{"Ahead", "BigBehindEdge"}));
    // Five boxes less the two drawn: Behind, FarLeft and BeyondFarPlane.
    EXPECT_EQ(m_Renderer.Stats().Culled, 3);
}

TEST_F(RendererTest, TransparentSurfacesFollowOpaqueOnesBackToFront) {
    MakeCamera("Camera", 0.0f);
    // The near pane is created before the far one, so creation order would draw them the wrong way
    // round. Depth sorting has to put z = 20 before z = 5, or blending would be wrong.
    MakeBox("NearGlass", {0, 0, 5}, 0, 0.5f);
    MakeBox("Wall", {0, 0, 30});
    MakeBox("FarGlass", {0, 0, 20}, 0, 0.5f);
    MakeBox("Crate", {1, 0, 8});
    m_Engine.Step(1.0f / 60.0f);
    const auto drawn = DrawnBy(0);
    ASSERT_EQ(drawn.size(), 4u);
    // The order among opaque surfaces is left open, so the first two names are compared as a
    // sorted pair.
    EXPECT_EQ(Sorted({drawn[0], drawn[1]}), (std::vector<std::string>{"Crate", "Wall"}));
    EXPECT_EQ(drawn[2], "FarGlass");
    EXPECT_EQ(drawn[3], "NearGlass");
}

TEST_F(RendererTest, PassesCarryViewportTargetAndFrameLighting) {
    ASSERT_TRUE(Screen::SetSize(1000, 500).IsOk());
    Camera& split = MakeCamera("Split", 0.0f);
    // Fractions of the 1000 × 500 screen: x starts at 0.5 · 1000 = 500, the width is 500 and the
    // height is 0.5 · 500 = 250.
    split.SetViewportRect({0.5f, 0.0f, 0.5f, 0.5f});
    split.SetClearFlags(CameraClearFlags::DepthOnly);
    Camera& scope = MakeCamera("Scope", 1.0f);
    const auto target = RenderTarget::Create(256, 256);
    scope.SetTargetTexture(target);
    Camera& empty = MakeCamera("Empty", 2.0f);
    // A zero width leaves no pixels, so this camera gets no pass.
    empty.SetViewportRect({0.2f, 0.2f, 0.0f, 0.5f});
    SceneObject& sun = m_Engine.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({90, 0, 0}); // shining straight down
    sun.AddComponent<Light>().SetIntensity(2.0f);
    RenderSettings::Current().FogEnd = 123.0f;
    m_Engine.Step(1.0f / 60.0f);

    ASSERT_EQ(m_Backend->LastPasses().size(), 2u) << "a camera with no pixels is skipped";
    const CameraPass& first = m_Backend->LastPasses()[0].Pass;
    EXPECT_EQ(first.Target, nullptr);
    EXPECT_EQ(first.ViewportX, 500);
    EXPECT_EQ(first.ViewportY, 0);
    EXPECT_EQ(first.ViewportWidth, 500);
    EXPECT_EQ(first.ViewportHeight, 250);
    EXPECT_EQ(first.Clear, CameraClearFlags::DepthOnly);
    const CameraPass& second = m_Backend->LastPasses()[1].Pass;
    EXPECT_EQ(second.Target, target.get());
    // With a target texture the viewport comes from the 256 × 256 target, not from the screen.
    EXPECT_EQ(second.ViewportWidth, 256);
    EXPECT_EQ(second.ViewportHeight, 256);

    const FrameInfo& frame = m_Backend->LastFrame();
    EXPECT_EQ(frame.Width, 1000);
    EXPECT_EQ(frame.Height, 500);
    // ToLight points against the light's direction, so a sun shining down gives +1 in y.
    EXPECT_NEAR(frame.ToLight.y, 1.0f, 1e-5f);
    // The frame carries colour already multiplied by the intensity of 2.
    EXPECT_NEAR(frame.LightColor.r, sun.GetComponent<Light>()->Color().r * 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(frame.Settings.FogEnd, 123.0f);
}

TEST_F(RendererTest, OverlayIsDrawnOnceThenClearedAndHeadlessRefusesScreenshots) {
    m_Renderer.GetOverlay().AddQuad({0, 0, 10, 10}, Vec4(1));
    m_Renderer.GetOverlay().AddQuad({20, 0, 10, 10}, Vec4(1));
    m_Engine.Step(1.0f / 60.0f);
    EXPECT_EQ(m_Backend->LastOverlayQuads(), 2u);
    // The step consumes the queued quads, so anything meant to stay visible must be added again
    // before each frame.
    EXPECT_TRUE(m_Renderer.GetOverlay().IsEmpty());
    m_Engine.Step(1.0f / 60.0f);
    EXPECT_EQ(m_Backend->LastOverlayQuads(), 0u);

    EXPECT_TRUE(m_Renderer.IsHeadless());
    EXPECT_FALSE(m_Renderer.RequestScreenshot("/tmp/never.png").IsOk());
    // A refused request must not stay queued for a later frame.
    EXPECT_FALSE(m_Renderer.ScreenshotPending());
}

} // namespace
} // namespace engine
