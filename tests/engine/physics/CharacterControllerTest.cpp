/*
 * Moves a CharacterController through a small scene and checks where it ends up, whether it is
 * grounded and which collision flags Move returns. Moves take effect within the call, so the tests
 * loop over Move and step the engine only to complete a destroy.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

class CharacterControllerTest : public test::PhysicsFixture {
protected:
    void SetUp() override {
        // Floor top at y = 0; a wall whose face is the plane x = 2.
        MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
        MakeBox("Wall", {2.5f, 1, 0}, {1, 2, 40});
        SceneObject& body = engine.CreateObject("Player");
        // The centre rests about 1 above the ground; the extra 0.02 starts it just clear of the
        // floor.
        body.GetTransform().SetPosition({0, 1.0f + 0.02f, 0});
        controller = &body.AddComponent<CharacterController>();
    }

    Vec3 Position() const { return controller->GetTransform().Position(); }

    CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, SlidesAlongAWallAndStaysOnTheFloor) {
    for (int i = 0; i < 40; ++i) {
        controller->Move({0.1f, 0.0f, 0.1f});
    }
    // Stopped by the wall (face at 2, radius 0.5), but went on along it all the way.
    EXPECT_LE(Position().x, 1.5f);
    // The lower bound shows that it really reached the wall and did not stop well short of it.
    EXPECT_GT(Position().x, 1.4f);
    // 40 moves of 0.1 give 4.0, so sliding must cost no distance along the wall.
    EXPECT_NEAR(Position().z, 4.0f, 0.05f);
    EXPECT_NEAR(Position().y, 1.02f, 0.03f);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_TRUE(HasFlag(controller->Move({0.5f, 0, 0}), CollisionFlags::SIDES));
    EXPECT_LE(Position().x, 1.5f);
}

TEST_F(CharacterControllerTest, GravityBringsItDownOntoTheFloor) {
    controller->GetTransform().SetPosition({0, 3, 0});
    // The position was set directly, so a zero move is made to refresh the grounded state at the
    // new height.
    controller->Move({0, 0, 0});
    EXPECT_FALSE(controller->IsGrounded());
    // Falling from 3 to 1 takes about 8 moves; the limit of 30 ends the loop if it never lands.
    for (int i = 0; i < 30 && !controller->IsGrounded(); ++i) {
        controller->Move({0, -0.25f, 0});
    }
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(Position().y, 1.0f, 0.04f);
}

TEST_F(CharacterControllerTest, FollowsTheGroundDownAStepButNotOffALedge) {
    struct Case {
        float drop;
        bool grounded;
    };
    const Case cases[] = {{0.2f, true}, {1.5f, false}};
    for (const Case& c : cases) {
        // A platform whose edge is at z = -5; beyond it the ground is `drop` lower.
        SceneObject& platform = engine.CreateObject("Platform");
        // The box is 1 high, so its top lies at y = drop.
        platform.GetTransform().SetPosition({-10, c.drop - 0.5f, -10});
        platform.AddComponent<BoxCollider>().SetSize({10, 1, 10});
        controller->GetTransform().SetPosition({-10, c.drop + 1.02f, -10});
        controller->Move({0, -0.01f, 0});
        ASSERT_TRUE(controller->IsGrounded()) << c.drop;
        for (int i = 0; i < 20; ++i) {
            // Twenty moves of 0.5 lead from z = -10 to 0, well past the edge. They have no
            // downward part, so any descent is the controller's own doing.
            controller->Move({0, 0, 0.5f});
        }
        EXPECT_EQ(controller->IsGrounded(), c.grounded) << c.drop;
        // With a drop of 0.2 it ends at floor height, 1.02; with 1.5 it stays level at 2.52.
        EXPECT_NEAR(Position().y, c.grounded ? 1.02f : c.drop + 1.02f, 0.04f) << c.drop;
        engine.Destroy(platform);
        // Lets the destroy complete before the next case puts its platform in the same place.
        StepFrames(1);
    }
}

TEST_F(CharacterControllerTest, IsAColliderThatPassesThroughTriggers) {
    // The zone spans z = 1 to 2, right across the path to z = 3.
    MakeBox("Zone", {0, 1, 1.5f}, {4, 4, 1}, 0, true);
    for (int i = 0; i < 10; ++i) {
        controller->Move({0, 0, 0.3f});
    }
    EXPECT_NEAR(Position().z, 3.0f, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 10}, {0, 0, -1}, hit, 100.0f, LayerMask::ALL, TriggerQuery::IGNORE));
    EXPECT_EQ(hit.collider, controller);
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNotMove) {
    controller->SetEnabled(false);
    EXPECT_EQ(controller->Move({1, 0, 0}), CollisionFlags::NONE);
    EXPECT_NEAR(Position().x, 0.0f, 1e-6f);
}

} // namespace
} // namespace engine
