/*
 * Checks generated meshes by geometry instead of against stored vertex lists. Closed solids come
 * from a table and go through one test that welds corners by position, counts directed edges, then
 * compares normals, extents and bounding radius. The flat shapes are measured by summing triangle
 * areas and checking that their faces point along +Y. The area and facing checks rest on one cross
 * product per triangle, so index order matters as much as vertex position.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace engine {
namespace {

// Positions welded on a fine grid, so seams and hard edges count as one surface.
using Key = std::tuple<long, long, long>;
// Rounds each coordinate to a step of 0.0001, so 0.50001 and 0.5 both give 5000. Vertices that
// share a place but differ in normal or texture coordinate get the same key, and without that a
// box would look open along its hard edges.
Key Weld(const Vec3& p) {
    constexpr float GRID = 1e4f;
    return {std::lround(p.x * GRID), std::lround(p.y * GRID), std::lround(p.z * GRID)};
}

// Returns the cross product unnormalised. Its direction follows the winding of the three indices,
// and its length is twice the triangle's area, which the callers use to find degenerate triangles
// and to add up areas.
Vec3 FaceNormal(const Mesh& mesh, std::size_t triangle) {
    const auto& v = mesh.Vertices();
    const auto& i = mesh.Indices();
    const Vec3 a = v[i[triangle * 3]].Position;
    const Vec3 b = v[i[triangle * 3 + 1]].Position;
    const Vec3 c = v[i[triangle * 3 + 2]].Position;
    return glm::cross(b - a, c - a);
}

struct SolidCase {
    const char* Name;
    std::function<std::shared_ptr<Mesh>()> Make;
    // A zero vector switches the extent check off for that solid.
    Vec3 HalfExtents;
};

const SolidCase SOLIDS[] = {
    {"box", [] { return Mesh::Box({2, 3, 4}); }, {1, 1.5f, 2}},
    {"sphere", [] { return Mesh::Sphere(0.5f, 24, 12); }, {0.5f, 0.5f, 0.5f}},
    {"coarse sphere", [] { return Mesh::Sphere(2.0f, 3, 2); }, {0, 0, 0}}, // extents not on the axes
    {"capsule", [] { return Mesh::Capsule(0.5f, 2.0f, 16, 4); }, {0.5f, 1.0f, 0.5f}},
    {"capsule without straight part", [] { return Mesh::Capsule(0.5f, 1.0f, 8, 2); }, {0.5f, 0.5f, 0.5f}},
    {"cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f, 24); }, {0.5f, 1.0f, 0.5f}},
};

TEST(MeshTest, SolidsAreClosedOutwardFacingWithUnitNormals) {
    for (const SolidCase& solid : SOLIDS) {
        SCOPED_TRACE(solid.Name);
        const std::shared_ptr<Mesh> mesh = solid.Make();
        ASSERT_FALSE(mesh->Indices().empty());
        ASSERT_EQ(mesh->Indices().size() % 3, 0u);
        const std::size_t triangles = mesh->Indices().size() / 3;

        // Closed and consistently wound: every directed edge appears once, matched by its reverse.
        std::map<std::pair<Key, Key>, int> edges;
        for (std::size_t t = 0; t < triangles; ++t) {
            const Vec3 normal = FaceNormal(*mesh, t);
            // This has to pass before the normal is normalised further down, because a zero-length
            // vector has no direction. ASSERT leaves the whole test, so later solids are not
            // checked after a failure here.
            ASSERT_GT(glm::length(normal), 1e-8f) << "degenerate triangle " << t;
            for (int e = 0; e < 3; ++e) {
                const Key from = Weld(mesh->Vertices()[mesh->Indices()[t * 3 + e]].Position);
                // The modulo closes the triangle: e = 0, 1, 2 gives the edges 0-1, 1-2 and 2-0.
                const Key to = Weld(mesh->Vertices()[mesh->Indices()[t * 3 + (e + 1) % 3]].Position);
                ++edges[{from, to}];
            }
        }
        for (const auto& [edge, count] : edges) {
            ASSERT_EQ(count, 1) << "edge used twice in the same direction";
            ASSERT_EQ(edges.count({edge.second, edge.first}), 1u) << "open edge";
        }

        // Convex and centred: every face points away from the centre, and so does every vertex normal
        // of its corners.
        for (std::size_t t = 0; t < triangles; ++t) {
            const Vec3 face = glm::normalize(FaceNormal(*mesh, t));
            const Vec3 corner = mesh->Vertices()[mesh->Indices()[t * 3]].Position;
            // The solids are centred on the origin, so a corner's position is also the vector from
            // the centre to it. The dot product is then the signed distance of the face's plane
            // from the centre, and one corner per face is enough.
            EXPECT_GT(glm::dot(face, corner), 0.0f) << "triangle " << t << " faces inwards";
            for (int c = 0; c < 3; ++c) {
                EXPECT_GT(glm::dot(mesh->Vertices()[mesh->Indices()[t * 3 + c]].Normal, face), 0.0f);
            }
        }
        Vec3 high(0.0f);
        float farthest = 0.0f;
        for (const MeshVertex& vertex : mesh->Vertices()) {
            EXPECT_NEAR(glm::length(vertex.Normal), 1.0f, 1e-5f);
            // Keeps the largest absolute coordinate on each axis, which equals the half extent for
            // a solid centred on the origin.
            high = glm::max(high, glm::abs(vertex.Position));
            farthest = std::max(farthest, glm::distance(vertex.Position, mesh->BoundsCenter()));
        }
        if (solid.HalfExtents != Vec3(0.0f)) {
            EXPECT_NEAR(high.x, solid.HalfExtents.x, 1e-5f);
            EXPECT_NEAR(high.y, solid.HalfExtents.y, 1e-5f);
            EXPECT_NEAR(high.z, solid.HalfExtents.z, 1e-5f);
        }
        // The radius has to be tight: reaching the farthest vertex from the bounds centre and no
        // farther.
        EXPECT_NEAR(mesh->BoundsRadius(), farthest, 1e-5f);
    }
}

TEST(MeshTest, PlaneFacesUpAndCoversItsSize) {
    const auto plane = Mesh::Plane(10.0f, 4.0f, 3);
    float area = 0.0f;
    for (std::size_t t = 0; t < plane->Indices().size() / 3; ++t) {
        const Vec3 normal = FaceNormal(*plane, t);
        EXPECT_GT(normal.y, 0.0f);
        area += glm::length(normal) * 0.5f;
    }
    EXPECT_NEAR(area, 40.0f, 1e-3f);
    // Three subdivisions per side need 4 × 4 = 16 shared vertices.
    EXPECT_EQ(plane->Vertices().size(), 16u);
    for (const MeshVertex& vertex : plane->Vertices()) {
        EXPECT_EQ(vertex.Normal, VEC3_UP);
    }
}

TEST(MeshTest, RingFacesUpAndCoversItsBandOrItsArc) {
    struct Case {
        float arcDegrees;
        float expectedArea;
    };
    // The full band between radii 2 and 3 has area π · (9 − 4), about 15.71, and a 90 degree arc
    // has a quarter of that, about 3.93.
    for (const Case c : {Case{360.0f, glm::pi<float>() * (9.0f - 4.0f)}, Case{90.0f, glm::pi<float>() * 5.0f / 4.0f}}) {
        SCOPED_TRACE(c.arcDegrees);
        const auto ring = Mesh::Ring(2.0f, 3.0f, c.arcDegrees, 256);
        float area = 0.0f;
        for (std::size_t t = 0; t < ring->Indices().size() / 3; ++t) {
            const Vec3 normal = FaceNormal(*ring, t);
            EXPECT_GT(normal.y, 0.0f);
            area += glm::length(normal) * 0.5f;
        }
        // Straight segments cut slightly inside or outside the true curve, so the tolerance grows
        // with the area.
        EXPECT_NEAR(area, c.expectedArea, 1e-3f * c.expectedArea + 1e-3f);
        for (const MeshVertex& vertex : ring->Vertices()) {
            const float radius = glm::length(vertex.Position);
            EXPECT_TRUE(std::abs(radius - 2.0f) < 1e-4f || std::abs(radius - 3.0f) < 1e-4f);
            // The arc is centred on +Z.
            EXPECT_GE(vertex.Position.z, std::cos(glm::radians(c.arcDegrees * 0.5f)) * radius - 1e-4f);
        }
    }
}

TEST(MeshTest, SetDataMovesTheRevisionSoTheBackendUploadsAgain) {
    Mesh mesh;
    const auto before = mesh.Revision();
    // The order 0, 2, 1 makes the triangle face +Y, in line with its normals.
    mesh.SetData({{Vec3(0), VEC3_UP, Vec2(0)}, {Vec3(1, 0, 0), VEC3_UP, Vec2(0)}, {Vec3(0, 0, 1), VEC3_UP, Vec2(0)}},
                 {0, 2, 1});
    EXPECT_NE(mesh.Revision(), before);
    // Measured from the middle of the bounding box, (0.5, 0, 0.5), each corner is √(0.25 + 0.25)
    // away.
    EXPECT_NEAR(mesh.BoundsRadius(), std::sqrt(0.5f), 1e-5f);
}

} // namespace
} // namespace engine
