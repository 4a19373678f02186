/*
 * Checks the navigation mesh itself, without agents: where it has ground, where it has holes and
 * which input it refuses. The first test queries the mesh that the fixture built from the scene.
 * The others fill a builder by hand or from the scene, build a mesh and sample points on it. A
 * builder keeps its sources after a build, so Clear separates one set from the next.
 */
#include "NavFixture.h"

#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/MeshCollider.h"

#include <array>
#include <vector>

namespace engine {
namespace {

class NavMeshBuilderTest : public test::NavFixture {};

float PathLength(const std::vector<Vec3>& corners) {
    float length = 0.0f;
    // Starting at 1 makes an empty list or a single corner give 0.
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += glm::length(corners[i] - corners[i - 1]);
    }
    return length;
}

TEST_F(NavMeshBuilderTest, SceneSourcesMakeGroundWithAHoleWhereTheObstacleStands) {
    const NavMesh* mesh = NavSystem::Get().GetNavMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->PolygonCount(), 0);
    Vec3 nearest;
    // Narrow sideways, so a sample cannot slip to ground beside the point, but tall enough to
    // allow for height differences.
    const Vec3 tight(0.1f, 3.0f, 0.1f);
    ASSERT_TRUE(mesh->SamplePosition({5, 0, 5}, tight, nearest));
    EXPECT_NEAR(nearest.y, 0.0f, 0.25f);
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, tight, nearest));   // under the wall
    EXPECT_FALSE(mesh->SamplePosition({0, 2.1f, 0}, tight, nearest)); // nor on top of it
    // The wall's face is at z = 0.5, so this point is only 0.2 away from it, less than the radius
    // of 0.5.
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 0.7f}, tight, nearest)); // within an agent radius of it
    EXPECT_FALSE(mesh->SamplePosition({30, 0, 0}, tight, nearest));   // off the field

    std::vector<Vec3> corners;
    ASSERT_TRUE(mesh->FindPath({0, 0, -5}, {0, 0, 5}, corners));
    // Start, end and at least one bend; a straight path would have two corners.
    EXPECT_GE(corners.size(), 3u);
    // The path has to pass x = 8.5, the wall's end plus the radius: 2 * hypot(8.5, 5) is about
    // 19.7, against 10 straight through. The 0.5 allows for the cell size.
    EXPECT_GT(PathLength(corners), 2.0f * std::hypot(8.5f, 5.0f) - 0.5f); // around an end of the wall
    EXPECT_NEAR(FlatDistance(corners.back(), {0, 0, 5}), 0.0f, 0.05f);
}

TEST_F(NavMeshBuilderTest, TrianglesOfEitherWindingAreWalkableAndBadInputIsRefused) {
    NavMeshBuilder builder;
    const std::array<Vec3, 4> quad = {{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}};
    const std::array<std::uint32_t, 6> clockwise = {0, 2, 1, 0, 3, 2};
    const std::array<std::uint32_t, 6> counterClockwise = {0, 1, 2, 0, 2, 3};
    for (const auto& indices : {clockwise, counterClockwise}) {
        // Without this the second winding would be tested on top of the first one's triangles.
        builder.Clear();
        ASSERT_TRUE(builder.AddTriangles(quad, indices, NavigationSource::WALKABLE));
        const auto mesh = builder.Build();
        ASSERT_NE(mesh, nullptr);
        Vec3 nearest;
        EXPECT_TRUE(mesh->SamplePosition({5, 0, 5}, {0.1f, 1, 0.1f}, nearest));
    }
    // Four vertices allow the indices 0 to 3, so 4 is one too far.
    const std::array<std::uint32_t, 3> pastTheEnd = {0, 1, 4};
    EXPECT_FALSE(builder.AddTriangles(quad, pastTheEnd, NavigationSource::WALKABLE));
    // Still the two triangles of the last pass: a refused call adds nothing.
    EXPECT_EQ(builder.TriangleCount(), 2u);

    NavMeshBuilder obstaclesOnly;
    obstaclesOnly.AddBox({0, 0, 0}, Vec3(5.0f), Quat(1, 0, 0, 0), NavigationSource::OBSTACLE);
    EXPECT_EQ(obstaclesOnly.Build(), nullptr);
    NavMeshBuildSettings bad;
    bad.cellSize = 0.0f;
    // The builder still holds its valid quad, so the cell size alone causes the refusal.
    EXPECT_EQ(builder.Build(bad), nullptr);
}

TEST_F(NavMeshBuilderTest, MeshCollidersAndInactiveSourcesAreCollectedAsMarked) {
    NavMeshBuilder builder;
    SceneObject& object = engine.CreateObject("Ramp");
    // Far outside the field, so ground found here can come only from this mesh.
    object.GetTransform().SetPosition({100, 0, 0});
    auto& mesh = object.AddComponent<MeshCollider>();
    const std::array<Vec3, 4> quad = {{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}};
    const std::array<std::uint32_t, 6> indices = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(mesh.SetMesh(quad, indices));
    EXPECT_EQ(builder.AddSceneSources(engine.RootScene()), 2); // ground and wall; the mesh is unmarked
    // Drops the wall collected above, which would otherwise still cut its hole.
    builder.Clear();
    mesh.SetNavigationSource(NavigationSource::WALKABLE);
    engine.Find("Wall")->SetActive(false);
    EXPECT_EQ(builder.AddSceneSources(engine.RootScene()), 2); // ground and mesh
    const auto built = builder.Build();
    ASSERT_NE(built, nullptr);
    Vec3 nearest;
    // This is (5, 0, 5) in the quad's own coordinates, moved by the object's 100 units in x.
    EXPECT_TRUE(built->SamplePosition({105, 0, 5}, {0.1f, 1, 0.1f}, nearest)); // placed at its world pose
    EXPECT_TRUE(built->SamplePosition({0, 0, 0}, {0.1f, 1, 0.1f}, nearest));   // no wall any more
}

} // namespace
} // namespace engine
