/*
 * Walks agents over the fixture's walled field and checks where they end up and how they get
 * there. A test places an agent, gives it a destination and steps the engine until a condition
 * holds or a time runs out; conditions that must hold on the way are gathered inside the
 * predicate, once per step. Other tests interrupt the walk by stopping, pausing, deactivating or
 * moving the agent, or by replacing the mesh, and then check what it remembers. The engine has to
 * be stepped for an agent to move, while several state changes are checked with no step in
 * between.
 */
#include "NavFixture.h"

#include "engine/time/Time.h"

#include <cmath>

namespace engine {
namespace {

class NavAgentTest : public test::NavFixture {
protected:
    // Ten units on either side of the wall and centred on it, so the straight line of 20 units
    // between them is blocked.
    static constexpr Vec3 SOUTH{0, 0, -10};
    static constexpr Vec3 NORTH{0, 0, 10};
};

TEST_F(NavAgentTest, WalksAroundTheObstacleToItsDestinationFacingTheWay) {
    NavAgent& agent = MakeAgent("Walker", SOUTH);
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination(NORTH));
    EXPECT_TRUE(agent.HasDestination());
    Transform& transform = agent.GetTransform();
    bool crossedTheWall = false;
    // Cosine of the largest angle seen between facing and velocity: 1 is a perfect match, and the
    // limit of 0.5 below is 60 degrees.
    float worstHeading = 1.0f;
    const bool arrived = StepUntil(
        [&] {
            const Vec3 position = transform.Position();
            // Latches once the position is inside the wall's footprint, so a crossing is still
            // known after the agent has left it.
            crossedTheWall = crossedTheWall || (std::abs(position.z) < 0.5f && std::abs(position.x) < 8.0f);
            const Vec3 velocity = agent.Velocity();
            // A slow agent has no meaningful heading, and normalizing a zero velocity would give
            // NaN.
            if (glm::length(velocity) > 0.5f * agent.Speed()) {
                worstHeading = std::min(worstHeading, glm::dot(transform.Forward(), glm::normalize(velocity)));
            }
            return FlatDistance(position, NORTH) < 0.3f;
        },
        20.0f);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(crossedTheWall);
    EXPECT_GT(worstHeading, 0.5f); // turning lags the velocity a little in bends, never by 60 degrees
    EXPECT_LT(agent.RemainingDistance(), 0.3f);
    EXPECT_NEAR(transform.Position().y, 0.0f, 0.3f);
}

TEST_F(NavAgentTest, RemainingDistanceFollowsThePathNotTheStraightLine) {
    NavAgent& agent = MakeAgent("Walker", SOUTH);
    ASSERT_TRUE(agent.SetDestination(NORTH));
    // The distance along the path can be read only once the path is there, so this waits for it,
    // for at most a second.
    StepUntil([&] { return agent.HasPath() && !agent.PathPending(); }, 1.0f);
    EXPECT_GT(agent.RemainingDistance(), 21.0f); // straight it would be 20
    EXPECT_GT(glm::length(agent.Velocity()), 0.0f);
}

TEST_F(NavAgentTest, AStoppedAgentStandsStillAndResumesToItsDestination) {
    NavAgent& agent = MakeAgent("Walker", SOUTH);
    ASSERT_TRUE(agent.SetDestination(NORTH));
    // A predicate that is never true just lets the given time pass.
    StepUntil([] { return false; }, 1.0f);
    agent.Stop();
    const Vec3 stoppedAt = agent.GetTransform().Position();
    // Another agent walks right through where it stands: the stopped one is not pushed away.
    NavAgent& passer = MakeAgent("Passer", stoppedAt + Vec3(-4, 0, 0));
    ASSERT_TRUE(passer.SetDestination(stoppedAt + Vec3(4, 0, 0)));
    StepUntil([] { return false; }, 3.0f);
    EXPECT_TRUE(agent.IsStopped());
    // Compared exactly: a stopped agent must not drift even by a rounding error.
    EXPECT_EQ(agent.GetTransform().Position(), stoppedAt);
    EXPECT_EQ(agent.Velocity(), Vec3(0.0f));
    EXPECT_EQ(agent.Destination(), NORTH);
    EXPECT_GT(FlatDistance(passer.GetTransform().Position(), stoppedAt), 1.0f); // it went round and on

    // A new destination while stopped is kept for later.
    const Vec3 east{12, 0, 10};
    // Accepted while stopped, but it must not start the agent; only Resume does.
    ASSERT_TRUE(agent.SetDestination(east));
    StepUntil([] { return false; }, 0.5f);
    EXPECT_EQ(agent.GetTransform().Position(), stoppedAt);
    agent.Resume();
    EXPECT_FALSE(agent.IsStopped());
    EXPECT_TRUE(StepUntil([&] { return FlatDistance(agent.GetTransform().Position(), east) < 0.3f; }, 20.0f));
}

TEST_F(NavAgentTest, SpeedZeroAndTimeScaleZeroHoldItStill) {
    NavAgent& agent = MakeAgent("Walker", SOUTH);
    ASSERT_TRUE(agent.SetDestination({10, 0, -10}));
    StepUntil([] { return false; }, 0.5f);
    // The time scale is static state outside the engine object, so it is set back to 1 before the
    // walk goes on. StepUntil counts its own steps and therefore still ends while game time stands
    // still.
    Time::SetTimeScale(0.0f);
    const Vec3 paused = agent.GetTransform().Position();
    StepUntil([] { return false; }, 1.0f);
    EXPECT_EQ(agent.GetTransform().Position(), paused);
    Time::SetTimeScale(1.0f);
    agent.SetSpeed(0.0f);
    // Gives the agent a second to lose its remaining speed before the reference position is taken.
    StepUntil([] { return false; }, 1.0f);
    const Vec3 slowed = agent.GetTransform().Position();
    StepUntil([] { return false; }, 1.0f);
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), slowed), 0.01f);
    agent.SetSpeed(3.5f);
    // At most 10 units are left, about 3 seconds at speed 3.5, so the limit of 10 seconds leaves
    // ample room.
    EXPECT_TRUE(StepUntil([&] { return FlatDistance(agent.GetTransform().Position(), {10, 0, -10}) < 0.3f; }, 10.0f));
}

TEST_F(NavAgentTest, APooledAgentComesBackRunningWhereItIsPlaced) {
    NavAgent& agent = MakeAgent("Zombie", SOUTH);
    SceneObject& object = agent.GetSceneObject();
    ASSERT_TRUE(agent.SetDestination(NORTH));
    StepUntil([] { return false; }, 1.0f);
    agent.Stop();
    object.SetActive(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination(NORTH));
    StepUntil([] { return false; }, 0.5f);

    const Vec3 spawn{15, 0, 15};
    // The object is moved while inactive, so activation has to put the agent on the mesh at the
    // new place and not where it was switched off.
    object.GetTransform().SetPosition(spawn);
    object.SetActive(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    // Neither the Stop nor the destination from before the deactivation may survive it. No step
    // has run since, so activation itself has to reset them.
    EXPECT_FALSE(agent.IsStopped());
    EXPECT_FALSE(agent.HasDestination());
    StepUntil([] { return false; }, 0.5f);
    EXPECT_LT(FlatDistance(object.GetTransform().Position(), spawn), 0.05f); // no destination: it stays
    ASSERT_TRUE(agent.SetDestination({-15, 0, 15}));
    EXPECT_TRUE(StepUntil([&] { return FlatDistance(object.GetTransform().Position(), {-15, 0, 15}) < 0.3f; }, 20.0f));

    // The component can be switched off and on the same way.
    agent.SetEnabled(false);
    object.GetTransform().SetPosition(SOUTH);
    agent.SetEnabled(true);
    ASSERT_TRUE(agent.SetDestination({5, 0, -10}));
    EXPECT_TRUE(StepUntil([&] { return FlatDistance(object.GetTransform().Position(), {5, 0, -10}) < 0.3f; }, 10.0f));
}

TEST_F(NavAgentTest, MovingTheObjectFromCodeWarpsTheAgent) {
    NavAgent& agent = MakeAgent("Walker", SOUTH);
    ASSERT_TRUE(agent.SetDestination({10, 0, -10}));
    StepUntil([] { return false; }, 0.5f);
    agent.GetTransform().SetPosition({10, 0, 12});
    // A single step is enough for the agent to accept the new position; without the warp it would
    // be pulled back to its old place on the mesh.
    engine.Step(DT);
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), {10, 0, 12}), 0.2f);
    // It keeps its destination and walks there from the new place, around the wall.
    EXPECT_TRUE(StepUntil([&] { return FlatDistance(agent.GetTransform().Position(), {10, 0, -10}) < 0.3f; }, 20.0f));
}

TEST_F(NavAgentTest, AgentsKeepApartWhenTheyMeet) {
    NavAgent& a = MakeAgent("A", {-10, 0, 10});
    NavAgent& b = MakeAgent("B", {10, 0, 10});
    ASSERT_TRUE(a.SetDestination({10, 0, 10}));
    ASSERT_TRUE(b.SetDestination({-10, 0, 10}));
    // Starts far above the initial gap of 20 units, so the first step already replaces it.
    float closest = 100.0f;
    const bool bothArrived = StepUntil(
        [&] {
            closest = std::min(closest, FlatDistance(a.GetTransform().Position(), b.GetTransform().Position()));
            return FlatDistance(a.GetTransform().Position(), {10, 0, 10}) < 0.5f &&
                   FlatDistance(b.GetTransform().Position(), {-10, 0, 10}) < 0.5f;
        },
        20.0f);
    EXPECT_TRUE(bothArrived);
    EXPECT_GT(closest, 0.8f); // two radii of 0.5, with a little give
}

TEST_F(NavAgentTest, AnAgentOffTheMeshStaysPutAndRefusesDestinations) {
    // The field ends at 20 units from the origin, so there is no mesh near this place.
    NavAgent& agent = MakeAgent("Lost", {200, 0, 200});
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination(NORTH));
    StepUntil([] { return false; }, 0.5f);
    EXPECT_EQ(agent.GetTransform().Position(), Vec3(200, 0, 200));
    // A destination far from any mesh is refused too.
    NavAgent& walker = MakeAgent("Walker", SOUTH);
    EXPECT_FALSE(walker.SetDestination({0, 50, 0}));
    EXPECT_FALSE(walker.HasDestination());
}

TEST_F(NavAgentTest, ANewMeshTakesTheWalkingAgentsAlong) {
    NavAgent& agent = MakeAgent("Walker", SOUTH);
    ASSERT_TRUE(agent.SetDestination(NORTH));
    StepUntil([] { return false; }, 0.5f);
    // Has to come before the rebuild, which leaves out inactive objects.
    engine.Find("Wall")->SetActive(false);
    ASSERT_TRUE(NavSystem::Get().BuildFromLoadedScenes());
    EXPECT_TRUE(agent.IsOnNavMesh());
    // The wall is gone: the way is now straight.
    bool strayed = false;
    EXPECT_TRUE(StepUntil(
        [&] {
            // Going round the wall would need an x beyond 8, so staying within 1 shows that the
            // old path was dropped. The destination is not set again and has to carry over to the
            // new mesh.
            strayed = strayed || std::abs(agent.GetTransform().Position().x) > 1.0f;
            return FlatDistance(agent.GetTransform().Position(), NORTH) < 0.3f;
        },
        20.0f));
    EXPECT_FALSE(strayed);
}

} // namespace
} // namespace engine
