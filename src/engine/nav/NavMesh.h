#pragma once

#include "engine/math/Math.h"

#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

/// A navigation mesh built by NavMeshBuilder: the walkable surface agents move on, with queries.
class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// The point of the mesh nearest to `position` within `searchExtents` (half sizes of a box around
    /// it, world units). False when no polygon is that close.
    [[nodiscard]] bool SamplePosition(const Vec3& position, const Vec3& searchExtents, Vec3& nearest) const;
    /// The corners of the shortest path from `start` to `end` (both snapped to the mesh within
    /// `searchExtents`), start and end included, into `corners`. False when either end is off the mesh;
    /// a partial path (end unreachable) ends at the reachable point nearest to `end`.
    bool FindPath(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners,
                  const Vec3& searchExtents = Vec3(2.0f, 4.0f, 2.0f)) const;
    /// Polygons of the mesh.
    [[nodiscard]] int PolygonCount() const noexcept { return m_PolygonCount; }
    /// The mesh's triangles, three world points each, for debug drawing.
    void CollectTriangles(std::vector<Vec3>& triangles) const;

    [[nodiscard]] dtNavMesh& Detour() const noexcept { return *m_Mesh; }
    [[nodiscard]] dtNavMeshQuery& Query() const noexcept { return *m_Query; }

private:
    friend class NavMeshBuilder;
    NavMesh(dtNavMesh* mesh, dtNavMeshQuery* query, int polygonCount)
        : m_Mesh(mesh), m_Query(query), m_PolygonCount(polygonCount) {}

    dtNavMesh* m_Mesh;
    dtNavMeshQuery* m_Query;
    int m_PolygonCount;
};

} // namespace engine
