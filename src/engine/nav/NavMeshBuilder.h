#pragma once

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class NavMesh;
class Scene;

/// How a navmesh is built; the defaults favour build speed (monotone regions) for agents about
/// the size of a person.
struct NavMeshBuildSettings {
    /// Horizontal cell size in world units; smaller is finer and slower (build time grows with its square).
    float cellSize = 0.2f;
    /// Vertical cell size in world units.
    float cellHeight = 0.2f;
    /// Clearance an agent needs above the ground, world units.
    float agentHeight = 2.0f;
    /// Agents keep this far from walls and obstacles, world units.
    float agentRadius = 0.5f;
    /// Highest step an agent walks up, world units.
    float agentMaxClimb = 0.4f;
    /// Steepest walkable slope, degrees.
    float agentMaxSlope = 45.0f;
    /// Islands smaller than this many cells squared are dropped.
    int regionMinSize = 8;
    /// Regions smaller than this many cells squared merge into neighbours.
    int regionMergeSize = 20;
    /// Longest polygon edge along a wall, world units.
    float edgeMaxLength = 12.0f;
    /// How far a simplified wall outline may stray from the cells, in cells.
    float edgeMaxError = 1.3f;
    /// Height detail sample spacing in cells (0 leaves the detail flat).
    float detailSampleDistance = 6.0f;
    /// Largest height error of the detail mesh, in cell heights.
    float detailSampleMaxError = 1.0f;
};

/// Collects walkable geometry and obstacles and builds a NavMesh from them with Recast.
/// Walkable triangles count from either side; obstacle triangles block whatever they cover.
class NavMeshBuilder {
public:
    /// Adds world-space triangles (three indices each) as walkable ground or as an obstacle.
    /// Returns false (adding nothing) when an index is past the vertices or a vertex is not finite.
    bool AddTriangles(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices,
                      NavigationSource kind);
    /// Adds an oriented box (half sizes `halfExtents` > 0) as walkable ground or an obstacle.
    void AddBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, NavigationSource kind);
    /// Adds every box and mesh collider of the scene's active objects marked as a navigation source,
    /// at its world pose. Returns how many colliders were added.
    int AddSceneSources(const Scene& scene);
    void Clear();
    [[nodiscard]] std::size_t TriangleCount() const noexcept { return m_Areas.size(); }

    /// Builds the mesh; nullptr (with the reason in the log) when there is no walkable ground or the
    /// mesh would be too large for one tile. `milliseconds` (optional) receives the build time.
    [[nodiscard]] std::unique_ptr<NavMesh> Build(const NavMeshBuildSettings& settings = {},
                                                 double* milliseconds = nullptr) const;

private:
    std::vector<float> m_Vertices;
    std::vector<int> m_Triangles;
    // Per triangle: true for walkable sources, false for obstacles.
    std::vector<bool> m_Areas;
};

} // namespace engine
