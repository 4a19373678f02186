#pragma once

#include "engine/math/Math.h"
#include "engine/render/GpuResource.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// One mesh vertex: position and unit normal in the mesh's local space, texture coordinates.
struct MeshVertex {
    Vec3 Position{0.0f};
    Vec3 Normal{0.0f, 1.0f, 0.0f};
    Vec2 Uv{0.0f};
};

/// Triangles over shared vertices, in the mesh's local space. Front faces wind so that
/// cross(b - a, c - a) points along the outward normal. Uploaded once by the renderer, again after
/// SetData. Procedural shapes are centred on the origin, Y up, in world units.
class Mesh : public GpuResource {
public:
    Mesh() : GpuResource(GpuResourceKind::Mesh) {}
    Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    [[nodiscard]] const std::vector<MeshVertex>& Vertices() const noexcept { return m_Vertices; }
    [[nodiscard]] const std::vector<std::uint32_t>& Indices() const noexcept { return m_Indices; }
    /// Replaces the contents; every index must name a vertex (asserted) and the count be a multiple of 3.
    void SetData(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    /// Centre and radius of a sphere around every vertex (local space), for view culling.
    [[nodiscard]] const Vec3& BoundsCenter() const noexcept { return m_BoundsCenter; }
    [[nodiscard]] float BoundsRadius() const noexcept { return m_BoundsRadius; }

    /// A box of `size` (full extents, > 0), hard edges.
    [[nodiscard]] static std::shared_ptr<Mesh> Box(const Vec3& size = Vec3(1.0f));
    /// A sphere; segments around [Limit: >= 3], rings from pole to pole [Limit: >= 2].
    [[nodiscard]] static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 12);
    /// A capsule along Y: `height` is the full height tip to tip [Limit: >= 2 × radius].
    [[nodiscard]] static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16,
                                                       int capRings = 4);
    /// A closed cylinder along Y with flat caps.
    [[nodiscard]] static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    /// A flat rectangle in the XZ plane facing +Y, `subdivisions` cells per side [Limit: >= 1].
    [[nodiscard]] static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
    /// A flat band between two radii in the XZ plane, facing up: the whole ring, or an arc of
    /// `arcDegrees` centred on +Z (positive angles toward +X).
    [[nodiscard]] static std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, float arcDegrees = 360.0f,
                                                    int segments = 64);

private:
    void ComputeBounds();

    std::vector<MeshVertex> m_Vertices;
    std::vector<std::uint32_t> m_Indices;
    Vec3 m_BoundsCenter{0.0f};
    float m_BoundsRadius = 0.0f;
};

} // namespace engine
