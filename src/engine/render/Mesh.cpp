/*
 * Stores triangle meshes with their bounding sphere and generates the procedural shapes. Each
 * shape factory fills a vertex and an index list and passes them to the constructor, which goes
 * through SetData, so bounds and revision are handled in one place. Sphere, capsule and cylinder
 * wall describe a profile from top to bottom and let Revolve sweep it around Y; the other shapes
 * lay out their vertices directly. Index order matters throughout, since it decides which side of
 * a triangle is the front.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// One latitude row of a surface of revolution around Y: radius and height, the outward normal in
// the (radial, y) plane, and the v texture coordinate. A zero radius is a pole.
struct ProfileRow {
    float Radius;
    float Y;
    // Kept apart from Radius because a pole has radius 0 yet still needs a normal, (0, 1) at the
    // top of a sphere.
    float NormalRadial;
    float NormalY;
    float V;
};

// Revolves rows (top to bottom) into triangles; the seam column is duplicated for the texture.
void Revolve(const std::vector<ProfileRow>& rows, int segments, std::vector<MeshVertex>& vertices,
             std::vector<std::uint32_t>& indices) {
    // Indices are offset by what the list already holds, so several parts can share one vertex
    // list.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (const ProfileRow& row : rows) {
        // Runs to `segments` inclusive: the last column repeats the position of the first but
        // carries u = 1 instead of 0, so the texture does not run backwards across the last
        // segment.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float theta = u * 2.0f * std::numbers::pi_v<float>;
            const float c = std::cos(theta);
            const float sn = std::sin(theta);
            vertices.push_back({Vec3(row.Radius * c, row.Y, row.Radius * sn),
                                glm::normalize(Vec3(row.NormalRadial * c, row.NormalY, row.NormalRadial * sn)),
                                Vec2(u, row.V)});
        }
    }
    // Written as r + 1 < size so that an empty list does not wrap the unsigned subtraction.
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        const bool topIsPole = rows[r].Radius == 0.0f;
        const bool bottomIsPole = rows[r + 1].Radius == 0.0f;
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // Corners of one quad: a and d lie on the upper row, b and c below them, with d and c
            // one column further round. With 24 segments a row has 25 vertices, so b is a + 25.
            const std::uint32_t a = base + static_cast<std::uint32_t>(r) * columns + s;
            const std::uint32_t b = a + columns;
            const std::uint32_t c = b + 1;
            const std::uint32_t d = a + 1;
            // Skip the triangles that collapse at a pole.
            if (!topIsPole) {
                // At a top pole a and d are the same point, so this triangle would have no area.
                // The order a, d, c faces outward because theta turns from +X toward +Z.
                indices.insert(indices.end(), {a, d, c});
            }
            if (!bottomIsPole) {
                // At a bottom pole b and c coincide, so only the other triangle of the quad
                // remains.
                indices.insert(indices.end(), {a, c, b});
            }
        }
    }
}

// A flat disc at height y facing up (+Y) or down.
void Cap(float radius, float y, bool up, int segments, std::vector<MeshVertex>& vertices,
         std::vector<std::uint32_t>& indices) {
    // The cap gets its own centre and rim vertices rather than sharing the wall's, because its
    // normals point along Y; this keeps the edge hard.
    const auto center = static_cast<std::uint32_t>(vertices.size());
    const Vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
    vertices.push_back({Vec3(0.0f, y, 0.0f), normal, Vec2(0.5f)});
    for (int s = 0; s < segments; ++s) {
        const float theta = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * std::numbers::pi_v<float>;
        const float c = std::cos(theta);
        const float sn = std::sin(theta);
        vertices.push_back({Vec3(radius * c, y, radius * sn), normal, Vec2(0.5f + 0.5f * c, 0.5f + 0.5f * sn)});
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t p0 = center + 1 + static_cast<std::uint32_t>(s);
        // The modulo closes the fan: with 24 segments, slice 23 joins rim vertex 23 to rim vertex
        // 0. No seam column is needed because the disc's texture coordinates are planar.
        const std::uint32_t p1 = center + 1 + static_cast<std::uint32_t>((s + 1) % segments);
        if (up) {
            // Rim points advance from +X toward +Z, which is clockwise seen from above, so the
            // upward cap takes them in reverse to face +Y.
            indices.insert(indices.end(), {center, p1, p0});
        } else {
            indices.insert(indices.end(), {center, p0, p1});
        }
    }
}

// Rows of a hemisphere-capped profile: `capRings` rows from the pole (excluded when asked) to the
// equator, at heights offset by `yOffset`, top (sign +1) or bottom (sign -1).
void AppendCapRows(std::vector<ProfileRow>& rows, float radius, float yOffset, float sign, int capRings,
                   float vStart, float vEnd) {
    // Yields capRings + 1 rows, pole and equator included, in top to bottom order for either sign,
    // as Revolve expects.
    for (int i = 0; i <= capRings; ++i) {
        // Top cap runs pole → equator, bottom cap equator → pole.
        const float t = static_cast<float>(sign > 0.0f ? i : capRings - i) / static_cast<float>(capRings);
        const float phi = t * 0.5f * std::numbers::pi_v<float>; // 0 at the pole
        // The pole gets an exact 0 because Revolve recognises poles by comparing the radius with
        // 0. With capRings = 4, row 2 has phi = 45 degrees and a radius of about 0.707 x `radius`.
        const float r = i == (sign > 0.0f ? 0 : capRings) ? 0.0f : radius * std::sin(phi);
        const float ny = std::cos(phi) * sign;
        // v follows the row index rather than phi, so it moves steadily from vStart to vEnd in
        // both caps.
        const float v = vStart + (vEnd - vStart) * static_cast<float>(i) / static_cast<float>(capRings);
        rows.push_back({r, yOffset + radius * ny, std::sin(phi), ny, v});
    }
}

} // namespace

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) : Mesh() {
    SetData(std::move(vertices), std::move(indices));
}

void Mesh::SetData(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    assert(indices.size() % 3 == 0 && "a mesh holds whole triangles");
    // Must run before the moves below, while the parameters still hold the data.
    assert(std::all_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i < vertices.size(); }) &&
           "mesh index out of range");
    m_Vertices = std::move(vertices);
    m_Indices = std::move(indices);
    // Bounds are derived from m_Vertices, so this has to follow the move. Marking the change then
    // lets the backend see a new revision and upload again.
    ComputeBounds();
    MarkChanged();
}

// Takes the middle of the axis-aligned box around the vertices as centre, then the distance to the
// farthest vertex as radius. The sphere holds every vertex but need not be the smallest one. A
// unit box gives centre 0 and radius sqrt(0.75), about 0.866. An empty mesh gets a zero sphere, as
// there is no front() to start from.
void Mesh::ComputeBounds() {
    if (m_Vertices.empty()) {
        m_BoundsCenter = Vec3(0.0f);
        m_BoundsRadius = 0.0f;
        return;
    }
    Vec3 low = m_Vertices.front().Position;
    Vec3 high = low;
    for (const MeshVertex& vertex : m_Vertices) {
        low = glm::min(low, vertex.Position);
        high = glm::max(high, vertex.Position);
    }
    m_BoundsCenter = (low + high) * 0.5f;
    float radiusSquared = 0.0f;
    for (const MeshVertex& vertex : m_Vertices) {
        const Vec3 offset = vertex.Position - m_BoundsCenter;
        // Compares squared distances so that a single square root at the end is enough.
        radiusSquared = std::max(radiusSquared, glm::dot(offset, offset));
    }
    m_BoundsRadius = std::sqrt(radiusSquared);
}

std::shared_ptr<Mesh> Mesh::Box(const Vec3& size) {
    assert(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f && "box sides must be positive");
    const Vec3 half = size * 0.5f;
    // Each face: normal n and in-plane axes u, v with cross(u, v) == n.
    struct Face {
        Vec3 N, U, V;
    };
    static constexpr Face FACES[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Six faces with 4 vertices and 6 indices each. Corners are not shared between faces, since
    // every face needs its own normal.
    vertices.reserve(24);
    indices.reserve(36);
    for (const Face& face : FACES) {
        const auto first = static_cast<std::uint32_t>(vertices.size());
        static constexpr float CORNERS[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& corner : CORNERS) {
            // A corner of the cube from -1 to 1, scaled by the half size afterwards. For size (2,
            // 4, 6), the first corner of the +X face is (1, -1, -1) and becomes (1, -2, -3).
            const Vec3 p = face.N + face.U * corner[0] + face.V * corner[1];
            vertices.push_back({p * half, face.N, Vec2(corner[0] * 0.5f + 0.5f, corner[1] * 0.5f + 0.5f)});
        }
        // Walks the corners from U toward V, so with cross(U, V) == N both triangles face along N.
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    assert(radius > 0.0f && segments >= 3 && rings >= 2 && "bad sphere parameters");
    std::vector<ProfileRow> rows;
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        const float phi = t * std::numbers::pi_v<float>;
        // sin(pi) in float is not exactly 0, so both poles are set by row index; otherwise Revolve
        // would miss the bottom one and emit collapsed triangles.
        const bool pole = r == 0 || r == rings;
        rows.push_back({pole ? 0.0f : radius * std::sin(phi), radius * std::cos(phi), std::sin(phi), std::cos(phi),
                        1.0f - t});
    }
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    Revolve(rows, segments, vertices, indices);
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int capRings) {
    assert(radius > 0.0f && segments >= 3 && capRings >= 1 && "bad capsule parameters");
    // Half the straight part: radius 0.5 and height 2 give 0.5, putting the tips at 0.5 + 0.5 = 1.
    // A height below twice the radius clamps to 0 and yields a sphere of the given radius.
    const float halfCylinder = std::max(0.0f, height * 0.5f - radius);
    std::vector<ProfileRow> rows;
    // The top cap takes v from 1 to 0.55 and the bottom cap 0.45 to 0; the straight wall between
    // the two equator rows spans the gap.
    AppendCapRows(rows, radius, halfCylinder, 1.0f, capRings, 1.0f, 0.55f);
    std::vector<ProfileRow> bottom;
    AppendCapRows(bottom, radius, -halfCylinder, -1.0f, capRings, 0.45f, 0.0f);
    // With no straight part the two equator rows coincide: keep one so no triangle is flat.
    const auto skip = halfCylinder > 0.0f ? bottom.begin() : bottom.begin() + 1;
    rows.insert(rows.end(), skip, bottom.end());
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    Revolve(rows, segments, vertices, indices);
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    assert(radius > 0.0f && height > 0.0f && segments >= 3 && "bad cylinder parameters");
    const float half = height * 0.5f;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Two rows make one band of quads, with purely radial normals for a smooth wall. Revolve runs
    // first, and each Cap then appends after the vertices already there.
    Revolve({{radius, half, 1.0f, 0.0f, 1.0f}, {radius, -half, 1.0f, 0.0f, 0.0f}}, segments, vertices, indices);
    Cap(radius, half, true, segments, vertices, indices);
    Cap(radius, -half, false, segments, vertices, indices);
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int subdivisions) {
    assert(width > 0.0f && depth > 0.0f && subdivisions >= 1 && "bad plane parameters");
    const int n = subdivisions;
    const auto columns = static_cast<std::uint32_t>(n + 1);
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n);
            const float v = static_cast<float>(j) / static_cast<float>(n);
            // Subtracting 0.5 centres the grid on the origin: width 10 spans x from -5 to 5.
            vertices.push_back({Vec3((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth), VEC3_UP, Vec2(u, v)});
        }
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(n); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
            const std::uint32_t a = j * columns + i;
            const std::uint32_t b = a + 1;
            const std::uint32_t d = a + columns;
            const std::uint32_t c = d + 1;
            // b lies toward +X and d toward +Z, so a, c, b and a, d, c both face +Y. Two
            // subdivisions give 9 vertices and 8 triangles.
            indices.insert(indices.end(), {a, c, b, a, d, c});
        }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::Ring(float innerRadius, float outerRadius, float arcDegrees, int segments) {
    assert(innerRadius >= 0.0f && outerRadius > innerRadius && arcDegrees > 0.0f && arcDegrees <= 360.0f &&
           segments >= 3 && "bad ring parameters");
    const float arc = glm::radians(arcDegrees);
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        // Centres the arc on angle 0: 90 degrees runs from -45 to +45. Sine on x and cosine on z
        // place angle 0 at +Z.
        const float angle = (u - 0.5f) * arc;
        const Vec3 direction(std::sin(angle), 0.0f, std::cos(angle));
        vertices.push_back({direction * innerRadius, VEC3_UP, Vec2(u, 0.0f)});
        vertices.push_back({direction * outerRadius, VEC3_UP, Vec2(u, 1.0f)});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        // Vertices alternate inner, outer for each step, so step i starts at 2 * i and the next
        // pair follows directly. A full ring still has segments + 1 pairs; the last one meets the
        // first at -Z with u = 1.
        const std::uint32_t inner = 2 * i;
        const std::uint32_t outer = inner + 1;
        const std::uint32_t nextInner = inner + 2;
        const std::uint32_t nextOuter = inner + 3;
        indices.insert(indices.end(), {inner, outer, nextOuter, inner, nextOuter, nextInner});
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

} // namespace engine
