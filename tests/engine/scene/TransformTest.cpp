/*
 * Checks how a Transform turns Euler angles in degrees, parent poses and look targets into
 * directions and positions. Each test makes its objects in a fresh Engine, sets a pose through one
 * call and reads it back through another, so setters and getters are tested against each other.
 * Forward at rest is +Z, right is +X and up is +Y.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(TransformTest, YawTurnsForwardTowardsRightAndPitchLooksDown) {
    Transform& t = engine.CreateObject("T").GetTransform();
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    // Yaw 90 carries forward from +Z to +X, and right from +X to -Z.
    ExpectNear(t.Right(), {0, 0, -1});
    t.SetEulerAngles({30, 0, 0});
    EXPECT_LT(t.Forward().y, 0.0f) << "a positive pitch looks down";
    ExpectNear(t.Up(), {0, std::cos(glm::radians(30.0f)), std::sin(glm::radians(30.0f))});
}

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees) {
    Transform& t = engine.CreateObject("T").GetTransform();
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 5}, {80, 270, 0}, {0, 180, 90}, {300, 10, 200}};
    for (const Vec3& angles : cases) {
        t.SetLocalEulerAngles(angles);
        const Quat back = QuatFromEuler(t.LocalEulerAngles());
        // Compares rotations, not angles, because several Euler triples can describe one rotation.
        // The absolute value is needed as q and -q are the same rotation.
        EXPECT_NEAR(std::abs(glm::dot(back, t.LocalRotation())), 1.0f, 1e-4f)
            << angles.x << "," << angles.y << "," << angles.z;
    }
    // At this pitch yaw and roll turn about the same axis, so the reading has to settle on one
    // split: both are 0, and -90 comes back as 270.
    t.SetLocalEulerAngles({-90, 0, 0});
    ExpectNear(t.LocalEulerAngles(), {270, 0, 0}, 1e-3f);
}

TEST_F(TransformTest, ChildPoseFollowsParentAndPointsRoundTrip) {
    SceneObject& parent = engine.CreateObject("Parent");
    SceneObject& child = parent.CreateChild("Child");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned by yaw 90 to (2, 0, 0) and moved
    // by 10, which gives 12.
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});

    const Vec3 world{3, -4, 7.5f};
    ExpectNear(child.GetTransform().TransformPoint(child.GetTransform().InverseTransformPoint(world)), world);
    child.GetTransform().SetPosition(world);
    ExpectNear(child.GetTransform().Position(), world);
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, LookAtFacesTheTargetAndIgnoresItsOwnPosition) {
    Transform& t = engine.CreateObject("T").GetTransform();
    t.SetPosition({1, 1, 1});
    t.LookAt({1, 1, 11});
    ExpectNear(t.Forward(), {0, 0, 1});
    t.LookAt({-9, 1, 1});
    ExpectNear(t.Forward(), {-1, 0, 0});
    ExpectNear(t.Up(), {0, 1, 0});
    const Quat before = t.Rotation();
    // A target at the object's own position gives no direction, so the rotation must stay as it
    // was.
    t.LookAt({1, 1, 1});
    EXPECT_NEAR(std::abs(glm::dot(before, t.Rotation())), 1.0f, 1e-6f);
    // Straight up is parallel to the usual up vector, so a basis built from their cross product
    // alone would collapse here.
    t.LookAt({1, 10, 1});
    ExpectNear(t.Forward(), {0, 1, 0});
}

} // namespace
} // namespace engine
