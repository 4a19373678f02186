#pragma once

#include "engine/physics/Collider.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

/// A static triangle mesh in the object's local space (ground, walls, props). Meant for objects
/// that do not move; moving one works but re-poses its whole mesh.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    /// Replaces the mesh: `vertices` in local space, `indices` three per triangle, each < vertex count.
    /// Returns false (and keeps the old mesh) when the indices do not fit the vertices.
    bool SetMesh(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices);
    [[nodiscard]] const std::vector<Vec3>& Vertices() const noexcept { return m_Vertices; }
    [[nodiscard]] const std::vector<std::uint32_t>& Indices() const noexcept { return m_Indices; }

protected:
    [[nodiscard]] btCollisionShape* CreateShape(const Vec3& scale) override;

private:
    struct MeshData;

    std::vector<Vec3> m_Vertices;
    std::vector<std::uint32_t> m_Indices;
    // Bullet reads the triangles in place and builds its tree once per mesh.
    std::unique_ptr<MeshData> m_Data;
    // The mesh replaced by SetMesh, kept until the shape that still reads it has been rebuilt.
    std::unique_ptr<MeshData> m_Retired;
};

} // namespace engine
