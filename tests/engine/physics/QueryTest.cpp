/*
 * Tests raycasts and sphere overlaps against box, sphere, capsule and mesh colliders. Most tests
 * place shapes at round coordinates, so the expected distances follow from centre minus half the
 * size, then query straight away without stepping the engine. That makes them also a check that
 * changes to transforms, layers, sizes and active state reach the queries at once. Separate tests
 * cover bad input, full buffers and a physics world that comes into being in the middle of an
 * engine step.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <memory>
#include <set>
#include <vector>

namespace engine {
namespace {

// Layer numbers used directly through LayerMask::Bit, so no layer names have to be registered.
constexpr int ZOMBIE = 9;
constexpr int DIRT = 10;
constexpr int METAL = 12;

class QueryTest : public test::PhysicsFixture {};

// A closed unit cube as a triangle mesh around the origin.
void SetCubeMesh(MeshCollider& mesh) {
    const std::array<Vec3, 8> vertices = {{{-0.5f, -0.5f, -0.5f},
                                           {0.5f, -0.5f, -0.5f},
                                           {0.5f, 0.5f, -0.5f},
                                           {-0.5f, 0.5f, -0.5f},
                                           {-0.5f, -0.5f, 0.5f},
                                           {0.5f, -0.5f, 0.5f},
                                           {0.5f, 0.5f, 0.5f},
                                           {-0.5f, 0.5f, 0.5f}}};
    // Twelve triangles, two for each face. The first six indices split the face at z = -0.5,
    // vertices 0 to 3, along the diagonal from 0 to 2.
    const std::array<std::uint32_t, 36> indices = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                                                   3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(mesh.SetMesh(vertices, indices));
}

TEST_F(QueryTest, RaycastHitsTheClosestColliderOnTheMask) {
    BoxCollider& zombie = MakeBox("Zombie", {0, 0, 5}, Vec3(1.0f), ZOMBIE);
    BoxCollider& dirt = MakeBox("Dirt", {0, 0, 10}, Vec3(1.0f), DIRT);
    struct Case {
        std::uint32_t mask;
        Collider* expected;
        float distance;
    };
    // The near faces lie at 5 - 0.5 = 4.5 and 10 - 0.5 = 9.5. A mask without ZOMBIE must let the
    // ray pass through the nearer box, and METAL matches neither.
    const Case cases[] = {
        {LayerMask::ALL, &zombie, 4.5f},
        {LayerMask::Bit(DIRT), &dirt, 9.5f},
        {LayerMask::Bit(DIRT) | LayerMask::Bit(ZOMBIE), &zombie, 4.5f},
        {LayerMask::Bit(METAL), nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool struck = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, c.mask);
        ASSERT_EQ(struck, c.expected != nullptr) << "mask " << c.mask;
        if (struck) {
            EXPECT_EQ(hit.collider, c.expected);
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
            // The ray starts at the origin and runs along z, so the hit's z equals its distance.
            EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
            EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        }
    }
}

TEST_F(QueryTest, RaycastSeesTriggersUnlessAskedNotTo) {
    BoxCollider& trigger = MakeBox("Border", {0, 0, 3}, {4, 4, 0.2f}, 0, true);
    BoxCollider& wall = MakeBox("Wall", {0, 0, 8}, Vec3(1.0f));
    RaycastHit hit;
    // With no trigger argument, triggers count as hits.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &trigger);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerMask::ALL, TriggerQuery::IGNORE));
    EXPECT_EQ(hit.collider, &wall);
}

TEST_F(QueryTest, RaycastLengthIsUnlimitedByDefault) {
    BoxCollider& far = MakeBox("Far", {0, 5000, 0}, Vec3(2.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 3, 0}, hit)); // direction need not be unit length
    EXPECT_EQ(hit.collider, &far);
    // The near face is at 5000 - 1 = 4999. Distance is in world units, not multiples of the
    // direction vector, which would give about 1666 here.
    EXPECT_NEAR(hit.distance, 4999.0f, 0.05f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit, 100.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, -1, 0}, hit));
}

TEST_F(QueryTest, BadRayInputHitsNothing) {
    // Stands in the path of a valid ray along z, so a miss with a bad length is down to the
    // length.
    MakeBox("Box", {0, 0, 5}, Vec3(1.0f));
    RaycastHit hit;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, nan}, hit));
    // NaN compares false with every number, so a plain check for a negative length would not catch
    // it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, nan));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, -1.0f));
    // None of the refused rays may leave a collider in hit.
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(QueryTest, RaycastAllReturnsEveryBodyOnceNearestFirst) {
    // Made out of order; the mesh cube is crossed through two faces but counts once.
    BoxCollider& third = MakeBox("Third", {0, 0, 30}, Vec3(1.0f), ZOMBIE);
    SceneObject& meshObject = engine.CreateObject("Mesh");
    meshObject.GetTransform().SetPosition({0, 0, 10});
    auto& mesh = meshObject.AddComponent<MeshCollider>();
    SetCubeMesh(mesh);
    auto& capsuleObject = engine.CreateObject("Capsule");
    capsuleObject.GetTransform().SetPosition({0, 0, 20});
    auto& capsule = capsuleObject.AddComponent<CapsuleCollider>();
    MakeBox("Aside", {5, 0, 15}, Vec3(1.0f));

    std::vector<RaycastHit> hits;
    // The mesh comes first at 10 - 0.5, then the capsule at 20 - 0.5 and the box at 30 - 0.5;
    // Aside lies 5 off the ray. The count is asserted because the lines below index into hits.
    ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits), 3);
    EXPECT_EQ(hits[0].collider, &mesh);
    EXPECT_NEAR(hits[0].distance, 9.5f, 1e-3f);
    EXPECT_EQ(hits[1].collider, &capsule);
    EXPECT_NEAR(hits[1].distance, 19.5f, 1e-2f);
    EXPECT_EQ(hits[2].collider, &third);
    EXPECT_NEAR(hits[2].distance, 29.5f, 1e-3f);
    // The mesh face's normal faces the ray even though the ray enters through a face wound either way.
    EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-3f);

    // The same vector is passed again. Finding the box at index 0 shows that old results are
    // replaced, not appended to.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits, 100.0f, LayerMask::Bit(ZOMBIE)), 1);
    EXPECT_EQ(hits[0].collider, &third);
}

TEST_F(QueryTest, CollidersFollowTheirObjectsWithoutAStep) {
    SceneObject& parent = engine.CreateObject("Parent");
    SceneObject& child = parent.CreateChild("Part");
    child.GetTransform().SetLocalPosition({0, 0, 2});
    auto& box = child.AddComponent<BoxCollider>();
    box.SetCenter({0, 0.5f, 0});
    // Turned a quarter about Y and scaled twice: the part sits at x = 4, its box 2 high around y = 1.
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale(Vec3(2.0f));
    RaycastHit hit;
    // The local offset of 2 along z doubles to 4 and turns onto the x axis. The box centre rises
    // to 0.5 * 2 = 1 and its height becomes 2, so the top is at y = 2.
    ASSERT_TRUE(Physics::Raycast({4, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    // This is where the part would be if the parent's turn were ignored.
    EXPECT_FALSE(Physics::Raycast({0, 10, 4}, {0, -1, 0}, hit));

    parent.GetTransform().SetPosition({100, 0, 0});
    EXPECT_FALSE(Physics::Raycast({4, 10, 0}, {0, -1, 0}, hit));
    ASSERT_TRUE(Physics::Raycast({104, 10, 0}, {0, -1, 0}, hit));
    box.SetSize(Vec3(3.0f));
    ASSERT_TRUE(Physics::Raycast({104, 10, 0}, {0, -1, 0}, hit));
    // Size 3 doubles to 6, so the top is 3 above the centre at y = 1.
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);
}

TEST_F(QueryTest, LayerTriggerAndSizeChangesReachQueriesAtOnce) {
    // Two boxes of one size share their shape; resizing one must leave the other as it was.
    BoxCollider& near = MakeBox("Near", {0, 0, 5}, Vec3(1.0f), ZOMBIE);
    BoxCollider& far = MakeBox("Far", {0, 0, 10}, Vec3(1.0f), ZOMBIE);
    RaycastHit hit;
    near.GetSceneObject().SetLayer(DIRT);
    // Near has left the ZOMBIE layer, so the ray passes through it and reaches Far.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerMask::Bit(ZOMBIE)));
    EXPECT_EQ(hit.collider, &far);
    near.SetTrigger(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerMask::ALL, TriggerQuery::IGNORE));
    EXPECT_EQ(hit.collider, &far);
    near.SetTrigger(false);
    near.SetSize(Vec3(3.0f));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerMask::ALL, TriggerQuery::IGNORE));
    EXPECT_EQ(hit.collider, &near);
    // The face moves out to 5 - 1.5 = 3.5.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerMask::Bit(ZOMBIE)));
    // Near is still on DIRT and is masked out here. Far's face must remain at 9.5; 8.5 would mean
    // that the resize had reached it through the shared shape.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // Shrinking takes effect at once too: a ray just outside the smaller box misses it.
    near.SetSize(Vec3(1.0f));
    // At y = 1.2 the ray would cross a box of size 3, which reaches 1.5, but not one of size 1,
    // which reaches 0.5.
    EXPECT_TRUE(Physics::Raycast({0, 1.2f, 0}, {0, 0, 1}, hit) == false || hit.collider != &near);
}

TEST_F(QueryTest, InactiveAndDisabledCollidersAreNotHit) {
    BoxCollider& box = MakeBox("Box", {0, 0, 5}, Vec3(1.0f));
    std::array<Collider*, 4> buffer{};
    RaycastHit hit;
    // Asks by ray and by overlap and requires both to agree, so a collider can't drop out of one
    // kind of query and stay in the other.
    const auto seen = [&] {
        const bool ray = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit);
        const int overlaps = Physics::OverlapSphereNonAlloc({0, 0, 5}, 1.0f, buffer);
        EXPECT_EQ(ray, overlaps == 1);
        return ray;
    };
    EXPECT_TRUE(seen());
    box.GetSceneObject().SetActive(false);
    EXPECT_FALSE(seen());
    box.GetSceneObject().SetActive(true);
    EXPECT_TRUE(seen());
    // Switches off the component alone, where SetActive above switched off the whole object; each
    // must hide the collider by itself.
    box.SetEnabled(false);
    EXPECT_FALSE(seen());
    box.SetEnabled(true);
    EXPECT_TRUE(seen());

    // A collider added to an inactive object stays out until the object is activated.
    SceneObject& sleeper = engine.CreateObject("Sleeper");
    // Must come before AddComponent, since the case under test is a collider that is added while
    // its object is inactive.
    sleeper.SetActive(false);
    sleeper.GetTransform().SetPosition({0, 0, 2});
    auto& late = sleeper.AddComponent<SphereCollider>();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The sleeper at z = 2 is nearer than the box, so hitting the box proves that the sleeper is
    // not yet in the world.
    EXPECT_EQ(hit.collider, &box);
    sleeper.SetActive(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &late);

    engine.Destroy(sleeper);
    StepFrames(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &box);
}

TEST_F(QueryTest, OverlapFillsTheCallersBufferAndStopsWhenFull) {
    std::set<Collider*> made;
    for (int i = 0; i < 10; ++i) {
        // The centres run from x = -5 to 4, all within the query radius of 6.
        made.insert(&MakeSphere("Near" + std::to_string(i), {static_cast<float>(i) - 5.0f, 0, 0}, 0.3f, ZOMBIE));
    }
    MakeSphere("OtherLayer", {0, 1, 0}, 0.3f, DIRT);
    MakeSphere("TooFar", {0, 0, 20}, 0.3f, ZOMBIE);

    std::array<Collider*, 4> small{};
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 6.0f, small, LayerMask::Bit(ZOMBIE)), 4);
    // Which four are returned is left open. The set only shows that they are distinct, and the
    // loop that they are among the matching spheres.
    std::set<Collider*> seen(small.begin(), small.end());
    EXPECT_EQ(seen.size(), 4u);
    for (Collider* collider : small) {
        EXPECT_TRUE(made.count(collider));
    }

    std::array<Collider*, 32> large{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 6.0f, large, LayerMask::Bit(ZOMBIE)), 10);
    // Without a mask the sphere on DIRT counts too, which makes 11; TooFar remains out of reach.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 6.0f, large), 11);
    // The result counts entries written, not matches found, so an empty buffer gives 0.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 6.0f, std::span<Collider*>{}), 0);
}

TEST_F(QueryTest, OverlapIsExactNotJustBounds) {
    // Every shape sits inside the query sphere's bounding box; only some touch the sphere itself.
    struct Case {
        const char* name;
        Vec3 position;
        bool touches;
    };
    // The corner box comes no nearer than (2.4, 2.4), about 3.39 from the origin and outside
    // radius 3. The other box has its near face at 2.9.
    const Case boxes[] = {{"BoxInCorner", {2.9f, 2.9f, 0}, false}, {"BoxAtEdge", {3.4f, 0, 0}, true}};
    // The corner sphere's centre is about 4.33 away, which leaves 3.83 after its radius of 0.5.
    // The close one reaches in to 2.9.
    const Case spheres[] = {{"SphereInCorner", {2.5f, 2.5f, 2.5f}, false}, {"SphereClose", {0, 0, -3.4f}, true}};
    std::vector<std::pair<Collider*, bool>> expected;
    for (const Case& c : boxes) {
        expected.emplace_back(&MakeBox(c.name, c.position, Vec3(1.0f)), c.touches);
    }
    for (const Case& c : spheres) {
        expected.emplace_back(&MakeSphere(c.name, c.position, 0.5f), c.touches);
    }
    // A capsule lying along X with its end cap near the corner, and a mesh triangle across a corner.
    SceneObject& capsuleObject = engine.CreateObject("Capsule");
    capsuleObject.GetTransform().SetPosition({0, 2.8f, 2.8f});
    auto& capsule = capsuleObject.AddComponent<CapsuleCollider>();
    // The axis passes about 3.96 from the origin, so with radius 0.2 the surface stays about 3.76
    // away.
    capsule.SetDirection(CapsuleCollider::Axis::X);
    capsule.SetRadius(0.2f);
    capsule.SetHeight(4.0f);
    expected.emplace_back(&capsule, false);
    SceneObject& meshObject = engine.CreateObject("Triangle");
    auto& mesh = meshObject.AddComponent<MeshCollider>();
    // The nearest edge joins the last two vertices and passes about 3.46 from the origin, so the
    // triangle misses the sphere.
    const std::array<Vec3, 3> corner = {{{2.9f, -2.9f, 0.0f}, {2.9f, -2.0f, 0.0f}, {2.0f, -2.9f, 0.0f}}};
    const std::array<std::uint32_t, 3> triangle = {0, 1, 2};
    ASSERT_TRUE(mesh.SetMesh(corner, triangle));
    expected.emplace_back(&mesh, false);

    std::array<Collider*, 16> buffer{};
    const int count = Physics::OverlapSphereNonAlloc({0, 0, 0}, 3.0f, buffer);
    // Only the first count entries were filled by the query; the rest are still null.
    const std::set<Collider*> found(buffer.begin(), buffer.begin() + count);
    for (const auto& [collider, touches] : expected) {
        EXPECT_EQ(found.count(collider) == 1, touches) << collider->GetSceneObject().Name();
    }
    // Moving the mesh's triangle closer makes it touch.
    meshObject.GetTransform().SetPosition({-1.0f, 1.0f, 0.0f});
    // The move brings the nearest edge to about 2.05. The buffer still holds entries from the
    // first query, so the count below stops at after.
    const int after = Physics::OverlapSphereNonAlloc({0, 0, 0}, 3.0f, buffer);
    EXPECT_EQ(std::count(buffer.begin(), buffer.begin() + after, &mesh), 1);
}

// Makes the first collider of the run from inside its own hook, so the physics world is created
// (and added to the engine) while the engine walks its systems.
class SpawningSystem : public EngineSystem {
public:
    void OnTweens() override {
        // Spawns once per instance, so later steps add no further objects.
        if (!spawned) {
            spawned = true;
            SceneObject& object = Engine::Get().CreateObject("Spawned");
            object.GetTransform().SetPosition({0, 0, 5});
            object.AddComponent<BoxCollider>();
        }
    }
    bool spawned = false;
};

TEST(PhysicsWorldCreationTest, AColliderMayFirstAppearInsideAnotherSystemsHook) {
    Engine engine;
    std::vector<std::unique_ptr<SpawningSystem>> systems;
    for (int i = 0; i < 3; ++i) { // a full list grows, and moves, when the world joins it
        // Held by pointer so that each system keeps its address while this vector grows; AddSystem
        // is given a reference to it.
        systems.push_back(std::make_unique<SpawningSystem>());
        engine.AddSystem(*systems.back());
    }
    engine.Step(1.0f / 60.0f);
    // The first step creates the world while the systems are being walked; the second walks the
    // list with the world already in it.
    engine.Step(1.0f / 60.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetSceneObject().Name(), "Spawned");
    for (const auto& system : systems) {
        // The systems are declared after the engine and so are destroyed before it. They must be
        // taken out first, or the engine would outlive objects it still lists.
        engine.RemoveSystem(*system);
    }
}

TEST_F(QueryTest, MeshColliderRefusesIndicesPastItsVertices) {
    auto& mesh = engine.CreateObject("Mesh").AddComponent<MeshCollider>();
    const std::array<Vec3, 3> vertices = {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}};
    // With three vertices the valid indices are 0 to 2, so 3 is the first one out of range.
    const std::array<std::uint32_t, 3> bad = {0, 1, 3};
    // Two indices do not make a whole triangle.
    const std::array<std::uint32_t, 2> partial = {0, 1};
    EXPECT_FALSE(mesh.SetMesh(vertices, bad));
    EXPECT_FALSE(mesh.SetMesh(vertices, partial));
    EXPECT_TRUE(mesh.Indices().empty());
    RaycastHit hit;
    // The point (0.2, 0.2) lies inside the triangle that the vertices would form, so a miss shows
    // that nothing of the refused mesh can be hit.
    EXPECT_FALSE(Physics::Raycast({0.2f, 5, 0.2f}, {0, -1, 0}, hit));
}

} // namespace
} // namespace engine
