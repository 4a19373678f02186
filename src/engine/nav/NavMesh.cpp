/*
 * Answers nearest-point and path queries on a finished Detour navmesh and unpacks its triangles.
 * Both queries first snap their input to a polygon and then work from the snapped point. They
 * share one dtNavMeshQuery, which holds working memory for its searches, so calls on the same mesh
 * must not overlap even though the methods are const.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>

namespace engine {
namespace {
constexpr int MAX_PATH_POLYGONS = 256;
} // namespace

NavMesh::~NavMesh() {
    // The query points into the mesh, so it goes first.
    dtFreeNavMeshQuery(m_Query);
    dtFreeNavMesh(m_Mesh);
}

bool NavMesh::SamplePosition(const Vec3& position, const Vec3& searchExtents, Vec3& nearest) const {
    // The default filter passes only polygons with at least one flag set, which NavMeshBuilder
    // gives to walkable ones.
    const dtQueryFilter filter;
    dtPolyRef reference = 0;
    float point[3];
    const dtStatus status = m_Query->findNearestPoly(&position.x, &searchExtents.x, &filter, &reference, point);
    if (dtStatusFailed(status) || reference == 0) {
        return false;
    }
    // Detour answers for any polygon whose bounds reach the box; the point itself must lie in it.
    const Vec3 found(point[0], point[1], point[2]);
    // With extents of 1 on each axis, a point 1.5 away along x is refused. The small margin
    // absorbs rounding, and `nearest` is untouched on failure.
    if (glm::any(glm::greaterThan(glm::abs(found - position), glm::abs(searchExtents) + Vec3(1e-4f)))) {
        return false;
    }
    nearest = found;
    return true;
}

bool NavMesh::FindPath(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners,
                       const Vec3& searchExtents) const {
    // Cleared before any test, so a false result leaves the list empty.
    corners.clear();
    const dtQueryFilter filter;
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    float startPoint[3];
    float endPoint[3];
    if (dtStatusFailed(m_Query->findNearestPoly(&start.x, &searchExtents.x, &filter, &startRef, startPoint)) ||
        dtStatusFailed(m_Query->findNearestPoly(&end.x, &searchExtents.x, &filter, &endRef, endPoint)) ||
        startRef == 0 || endRef == 0) {
        return false;
    }
    std::array<dtPolyRef, MAX_PATH_POLYGONS> path{};
    int pathCount = 0;
    // A route through more than MAX_PATH_POLYGONS polygons is cut to its first ones and still
    // counts as success; the corners then end on the last polygon kept.
    if (dtStatusFailed(m_Query->findPath(startRef, endRef, startPoint, endPoint, &filter, path.data(), &pathCount,
                                         MAX_PATH_POLYGONS)) ||
        pathCount == 0) {
        return false;
    }
    std::array<float, MAX_PATH_POLYGONS * 3> straight{};
    int straightCount = 0;
    if (dtStatusFailed(m_Query->findStraightPath(startPoint, endPoint, path.data(), pathCount, straight.data(),
                                                 nullptr, nullptr, &straightCount, MAX_PATH_POLYGONS))) {
        return false;
    }
    for (int i = 0; i < straightCount; ++i) {
        corners.emplace_back(straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]);
    }
    return !corners.empty();
}

void NavMesh::CollectTriangles(std::vector<Vec3>& triangles) const {
    triangles.clear();
    const dtNavMesh& mesh = *m_Mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // Unused tile slots have no header.
        if (!tile || !tile->header) {
            continue;
        }
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections have no detail mesh to read.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
                continue;
            }
            const dtPolyDetail& detail = tile->detailMeshes[p];
            for (unsigned int j = 0; j < detail.triCount; ++j) {
                // Detail triangles take four bytes each: three vertex indices and one byte of edge
                // flags.
                const unsigned char* triangle = &tile->detailTris[(detail.triBase + j) * 4];
                for (int k = 0; k < 3; ++k) {
                    // Indices below vertCount name the polygon's own vertices, the rest its extra
                    // detail vertices. With 5 vertices, index 6 reads detail vertex vertBase + 1.
                    const float* v = triangle[k] < poly.vertCount
                                         ? &tile->verts[poly.verts[triangle[k]] * 3]
                                         : &tile->detailVerts[(detail.vertBase + triangle[k] - poly.vertCount) * 3];
                    triangles.emplace_back(v[0], v[1], v[2]);
                }
            }
        }
    }
}

} // namespace engine
