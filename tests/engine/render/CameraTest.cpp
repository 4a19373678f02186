/*
 * Checks the camera's conversions between world, screen and viewport space, its pixel area, and
 * the choice of the main camera. Points are sent through one conversion and back through another,
 * and are also compared with the projection and view matrices, so the separate paths must agree.
 * The camera reads its picture size from the static Screen state unless it has a target texture.
 * Tests that set no size count on the 1280x720 default, whose centre is (640, 360).
 */
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    // Screen outlives the fixture, so a size set by one test would move the expected pixels of the
    // next.
    void TearDown() override { Screen::Reset(); }

    // The engine owns the object and its camera. The returned reference is good only until that
    // object is destroyed.
    Camera& MakeCamera(const Vec3& position, const Vec3& euler, const char* name = "Camera") {
        SceneObject& object = m_Engine.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }

    // Removes the part of the offset that runs along the ray and measures the rest. With direction
    // (0, 0, 1) and offset (3, 4, 10) the rest is (3, 4, 0), so the distance is 5. The direction
    // must have unit length, and points behind the origin are measured too.
    static float DistanceToRay(const Ray& ray, const Vec3& point) {
        const Vec3 offset = point - ray.Origin;
        return glm::length(offset - ray.Direction * glm::dot(offset, ray.Direction));
    }

    Engine m_Engine;
};

struct ViewCase {
    int Width;
    int Height;
    float FieldOfView;
    Vec3 Position;
    Vec3 Euler;
};

// Mixes wide and tall pictures, narrow and wide angles, and a view almost straight down at 89
// degrees of pitch.
const ViewCase VIEW_CASES[] = {
    {1280, 720, 60.0f, {0, 0, 0}, {0, 0, 0}},
    {800, 600, 30.0f, {5, 2, -3}, {10, 45, 0}},
    {2436, 1125, 90.0f, {-20, 15, 40}, {35, 200, 0}},
    {720, 1280, 120.0f, {1, 1, 1}, {-20, -70, 15}},
    {333, 777, 45.0f, {0, 100, 0}, {89, 0, 0}},
};

TEST_F(CameraTest, PointsRoundTripThroughScreenViewportAndRays) {
    const Vec3 localPoints[] = {{0, 0, 10}, {3, -2, 25}, {-40, 30, 200}, {0.5f, 0.5f, 1.0f}, {-1, 2, 700}};
    for (const ViewCase& view : VIEW_CASES) {
        ASSERT_TRUE(Screen::SetSize(view.Width, view.Height).IsOk());
        Camera& camera = MakeCamera(view.Position, view.Euler);
        camera.SetFieldOfView(view.FieldOfView);
        const Mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
        for (const Vec3& local : localPoints) {
            const Vec3 world = camera.GetTransform().TransformPoint(local);
            const Vec3 screen = camera.WorldToScreenPoint(world);
            // Rounding error grows with distance, so the tolerances do too: the point at z 700 may
            // be off by about 0.07, the one at z 10 by 0.001.
            const float scale = glm::length(local);
            SCOPED_TRACE(testing::Message() << view.Width << "x" << view.Height << " fov " << view.FieldOfView
                                            << " point " << local.x << "," << local.y << "," << local.z);
            // z is the distance in front of the camera.
            EXPECT_NEAR(screen.z, local.z, 1e-4f * scale);
            // The ray through the screen point passes through the world point.
            const Ray ray = camera.ScreenPointToRay(screen);
            EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-5f);
            EXPECT_LT(DistanceToRay(ray, world), 1e-4f * scale);
            // The distance check accepts the whole line, so this one makes sure the point lies
            // ahead of the ray's origin.
            EXPECT_GT(glm::dot(world - ray.Origin, ray.Direction), 0.0f);
            // World → viewport → world.
            const Vec3 viewport = camera.WorldToViewportPoint(world);
            const Vec3 back = camera.ViewportToWorldPoint(viewport);
            EXPECT_LT(glm::distance(back, world), 1e-4f * scale);
            EXPECT_LT(glm::distance(camera.ScreenToWorldPoint(screen), world), 1e-4f * scale);
            // The matrices the GL path draws with put the point at the same place.
            const Vec4 clip = viewProjection * Vec4(world, 1.0f);
            // Viewport coordinates run from 0 to 1 and clip coordinates, after the divide by w,
            // from -1 to 1, so 0.5 corresponds to 0.
            EXPECT_NEAR(clip.x / clip.w, viewport.x * 2.0f - 1.0f, 1e-4f);
            EXPECT_NEAR(clip.y / clip.w, viewport.y * 2.0f - 1.0f, 1e-4f);
        }
        // Removes this case's camera, with a zero-length step to complete it, before the next case
        // changes the screen size.
        m_Engine.Destroy(camera.GetSceneObject());
        m_Engine.Step(0.0f);
    }
}

TEST_F(CameraTest, ScreenAxesFollowTheLeftHandedWorld) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    const Vec3 right = camera.WorldToScreenPoint({1, 0, 10});
    const Vec3 up = camera.WorldToScreenPoint({0, 1, 10});
    EXPECT_GT(right.x, 640.0f);
    EXPECT_NEAR(right.y, 360.0f, 1e-3f);
    // Screen y grows upwards, so a point above the view axis lands above 360.
    EXPECT_GT(up.y, 360.0f);
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -10}).z, 0.0f) << "points behind the camera have negative z";

    const Ray center = camera.ScreenPointToRay({640, 360, 0});
    EXPECT_NEAR(glm::distance(center.Direction, VEC3_FORWARD), 0.0f, 1e-6f);
    EXPECT_NEAR(center.Origin.z, camera.NearClipPlane(), 1e-6f) << "rays start on the near plane";
    // The top edge of the picture is half the vertical field of view above the view axis.
    const Ray top = camera.ViewportPointToRay({0.5f, 1.0f, 0.0f});
    // The new camera has a 60 degree field of view, and half of it is 30.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top.Direction, VEC3_FORWARD))), 30.0f, 1e-3f);
}

TEST_F(CameraTest, ViewportRectAndTargetDefineThePixelArea) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    // The right half of the screen: 640 pixels wide, starting at x 640, so its centre is at 640 +
    // 320 = 960. Screen points count from the whole screen's edge and viewport points from the
    // rectangle's.
    camera.SetViewportRect({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(camera.PixelWidth(), 640);
    EXPECT_EQ(camera.PixelHeight(), 720);
    EXPECT_FLOAT_EQ(camera.Aspect(), 640.0f / 720.0f);
    const Vec3 center = camera.WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(center.x, 960.0f, 1e-3f);
    EXPECT_NEAR(center.y, 360.0f, 1e-3f);
    EXPECT_NEAR(camera.ScreenToViewportPoint({640, 0, 0}).x, 0.0f, 1e-6f);

    // Out-of-range rectangles are clamped into the screen.
    camera.SetViewportRect({-0.5f, 0.25f, 2.0f, 2.0f});
    // The left edge moves from -0.5 to 0 and the width is cut to 1. From y 0.25 only 0.75 is left
    // for the height.
    EXPECT_EQ(camera.ViewportRect(), (Rect{0.0f, 0.25f, 1.0f, 0.75f}));

    camera.SetViewportRect({0, 0, 1, 1});
    camera.SetTargetTexture(RenderTarget::Create(256, 128));
    EXPECT_EQ(camera.PixelWidth(), 256);
    EXPECT_EQ(camera.PixelHeight(), 128);
    // With a target the pixel size comes from the texture, so the centre is 256 / 2 = 128.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 5}).x, 128.0f, 1e-3f);
}

TEST_F(CameraTest, FieldOfViewIsClamped) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera.SetFieldOfView(0.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 1.0f);
    camera.SetFieldOfView(500.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 179.0f);
    // NaN compares false with both limits, so an ordinary clamp would let it through; the setter
    // falls back to 60.
    camera.SetFieldOfView(std::nanf(""));
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 60.0f);
}

TEST_F(CameraTest, MainIsTheTaggedActiveCameraElseTheFirst) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera({0, 0, 0}, {0, 0, 0}, "First");
    Camera& tagged = MakeCamera({0, 0, 0}, {0, 0, 0}, "Tagged");
    EXPECT_EQ(Camera::Main(), &first);
    tagged.GetSceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &tagged);
    // The tag counts only while the camera is enabled, so the choice falls back to the untagged
    // one.
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first);
    first.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    tagged.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &tagged);
    // The first camera is still inactive, so once the tagged one is destroyed no candidate
    // remains.
    m_Engine.Destroy(tagged.GetSceneObject());
    m_Engine.Step(0.0f);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(Camera::ActiveCameras().empty());
}

} // namespace
} // namespace engine
