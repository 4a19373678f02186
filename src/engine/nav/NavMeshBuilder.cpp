/*
 * Gathers world-space triangles and turns them into a one-tile Detour navmesh. Boxes and scene
 * colliders all pass through AddTriangles, which keeps three flat arrays in step: three floats per
 * vertex, three indices per triangle and one walkable flag per triangle. Build only reads these
 * arrays, so the same sources can be built again with other settings until Clear. It marks the
 * ground by slope, voxelises it, traces regions into polygons and packs them for Detour, returning
 * null after a log entry when a stage fails.
 */
#include "engine/nav/NavMeshBuilder.h"

#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <array>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

// Detour's default query filter skips polygons without flags, so walkable ones need at least one
// bit.
constexpr unsigned short WALK_FLAG = 1;
// Detour's tile format takes at most six vertices per polygon.
constexpr int VERTICES_PER_POLYGON = 6;
// Search nodes of a navmesh query: enough for long paths across a large field.
constexpr int QUERY_NODES = 4096;

// The Recast objects of one build, freed on every way out.
struct BuildScratch {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polygons = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    // Declaring the deleted copy constructor suppresses the implicit default one, so it has to be
    // asked for.
    BuildScratch() = default;
    BuildScratch(const BuildScratch&) = delete;
    BuildScratch& operator=(const BuildScratch&) = delete;
    // Runs after Build has packed the polygons; the Detour tile holds copies, so the finished mesh
    // keeps no pointer into these objects.
    ~BuildScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polygons);
        rcFreePolyMeshDetail(detail);
    }
};

bool Valid(const NavMeshBuildSettings& s) {
    const auto positive = [](float value) { return std::isfinite(value) && value > 0.0f; };
    // The cell sizes must be above zero because Build divides by them. A NaN fails its comparison
    // in whichever field it appears. The slope stays below 90 degrees, where the cosine reaches
    // zero and vertical walls would pass as ground.
    return positive(s.cellSize) && positive(s.cellHeight) && positive(s.agentHeight) && s.agentRadius >= 0.0f &&
           s.agentMaxClimb >= 0.0f && s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f && s.regionMinSize >= 0 &&
           s.regionMergeSize >= 0 && s.edgeMaxLength >= 0.0f && s.edgeMaxError >= 0.0f &&
           s.detailSampleDistance >= 0.0f && s.detailSampleMaxError >= 0.0f;
}

} // namespace

bool NavMeshBuilder::AddTriangles(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices,
                                  NavigationSource kind) {
    // A source of kind NONE is a successful no-op, while an index count that does not form whole
    // triangles is refused.
    if (kind == NavigationSource::NONE || indices.size() % 3 != 0) {
        return kind == NavigationSource::NONE;
    }
    // All input is checked before the first append, so a refusal leaves the three arrays
    // unchanged.
    for (const std::uint32_t index : indices) {
        if (index >= vertices.size()) {
            Log::Error("Navmesh source: index {} is past the {} vertices", index, vertices.size());
            return false;
        }
    }
    for (const Vec3& vertex : vertices) {
        if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y) || !std::isfinite(vertex.z)) {
            Log::Error("Navmesh source: a vertex is not a finite number");
            return false;
        }
    }
    // Shifts the caller's indices past the vertices already stored: with 8 present, index 2 is
    // stored as 10.
    const int base = static_cast<int>(m_Vertices.size() / 3);
    for (const Vec3& vertex : vertices) {
        m_Vertices.insert(m_Vertices.end(), {vertex.x, vertex.y, vertex.z});
    }
    for (const std::uint32_t index : indices) {
        m_Triangles.push_back(base + static_cast<int>(index));
    }
    // One flag per triangle, so 36 indices add 12. Build takes its triangle count from this array.
    m_Areas.insert(m_Areas.end(), indices.size() / 3, kind == NavigationSource::WALKABLE);
    return true;
}

void NavMeshBuilder::AddBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, NavigationSource kind) {
    std::array<Vec3, 8> corners{};
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the side on x, y and z: corner 5 (binary 101) is +x, -y, +z.
        const Vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        // The absolute value lets a mirrored scale, which gives negative half sizes, produce the
        // same box.
        corners[static_cast<std::size_t>(i)] = center + rotation * (sign * glm::abs(halfExtents));
    }
    // Two triangles per side, in the order -z, +z, -y, +y, -x, +x. The indices rely on the bit
    // order of the corners above.
    static constexpr std::array<std::uint32_t, 36> FACES = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                                            2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    (void)AddTriangles(corners, FACES, kind);
}

int NavMeshBuilder::AddSceneSources(const Scene& scene) {
    int added = 0;
    std::vector<const SceneObject*> pending;
    for (const auto& root : scene.Roots()) {
        pending.push_back(root.get());
    }
    std::vector<Vec3> world;
    while (!pending.empty()) {
        const SceneObject* object = pending.back();
        pending.pop_back();
        // Skips the whole subtree, because children are only pushed after this test.
        if (!object->ActiveInHierarchy() || object->IsPendingDestroy()) {
            continue;
        }
        for (const auto& child : object->Children()) {
            pending.push_back(child.get());
        }
        const Transform& transform = object->GetTransform();
        for (const auto& component : object->Components()) {
            const auto* collider = dynamic_cast<const Collider*>(component.get());
            if (!collider || !collider->Enabled() || collider->GetNavigationSource() == NavigationSource::NONE) {
                continue;
            }
            // Colliders of other shapes are neither added nor counted, even when marked as a
            // source.
            if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
                // Size is the full local extent, so a side of 2 under a scale of 3 gives a half
                // size of 3.
                const Vec3 scale = transform.LossyScale();
                AddBox(transform.TransformPoint(box->Center()), 0.5f * box->Size() * scale, transform.Rotation(),
                       box->GetNavigationSource());
                ++added;
            } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(collider)) {
                const Mat4 toWorld = transform.LocalToWorldMatrix();
                world.clear();
                for (const Vec3& vertex : mesh->Vertices()) {
                    // The centre is added in local space, so it is scaled and rotated along with
                    // the vertices.
                    world.emplace_back(toWorld * Vec4(vertex + mesh->Center(), 1.0f));
                }
                if (AddTriangles(world, mesh->Indices(), mesh->GetNavigationSource())) {
                    ++added;
                }
            }
        }
    }
    return added;
}

void NavMeshBuilder::Clear() {
    m_Vertices.clear();
    m_Triangles.clear();
    m_Areas.clear();
}

std::unique_ptr<NavMesh> NavMeshBuilder::Build(const NavMeshBuildSettings& settings, double* milliseconds) const {
    const auto started = std::chrono::steady_clock::now();
    if (!Valid(settings)) {
        Log::Error("Navmesh build: the settings are out of range");
        return nullptr;
    }
    const int vertexCount = static_cast<int>(m_Vertices.size() / 3);
    const int triangleCount = static_cast<int>(m_Areas.size());
    // Everything starts as unwalkable. Obstacles keep that value, as does ground that is too
    // steep.
    std::vector<unsigned char> areas(m_Areas.size(), RC_NULL_AREA);
    // The upward part of a unit normal is the cosine of the slope. At a limit of 45 degrees
    // (0.707), a slope of 30 (0.866) passes and one of 60 (0.5) does not.
    const float walkableNormalY = std::cos(glm::radians(settings.agentMaxSlope));
    bool anyWalkable = false;
    for (int t = 0; t < triangleCount; ++t) {
        if (!m_Areas[static_cast<std::size_t>(t)]) {
            continue;
        }
        const float* a = &m_Vertices[static_cast<std::size_t>(m_Triangles[3 * t]) * 3];
        const float* b = &m_Vertices[static_cast<std::size_t>(m_Triangles[3 * t + 1]) * 3];
        const float* c = &m_Vertices[static_cast<std::size_t>(m_Triangles[3 * t + 2]) * 3];
        const Vec3 normal = glm::cross(Vec3(b[0] - a[0], b[1] - a[1], b[2] - a[2]), Vec3(c[0] - a[0], c[1] - a[1], c[2] - a[2]));
        // Zero for a triangle without area; it is left unwalkable, which also avoids dividing by
        // zero.
        const float length = glm::length(normal);
        // Either winding: our meshes do not agree on which side is up.
        if (length > 0.0f && std::abs(normal.y) / length >= walkableNormalY) {
            areas[static_cast<std::size_t>(t)] = RC_WALKABLE_AREA;
            anyWalkable = true;
        }
    }
    // Also catches an empty builder, so the bounds below have at least one vertex to start from.
    if (!anyWalkable) {
        Log::Error("Navmesh build: no walkable ground was added");
        return nullptr;
    }

    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentMaxSlope;
    // Height and radius round up and the climb rounds down, so the grid does not grant an agent
    // more than the settings allow. The defaults give 10 cells of height, 2 of climb and, from
    // 2.5, 3 of radius.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(settings.edgeMaxLength / config.cs);
    config.maxSimplificationError = settings.edgeMaxError;
    // Recast wants areas in cells, so the side lengths are squared: the defaults 8 and 20 become
    // 64 and 400.
    config.minRegionArea = settings.regionMinSize * settings.regionMinSize;
    config.mergeRegionArea = settings.regionMergeSize * settings.regionMergeSize;
    config.maxVertsPerPoly = VERTICES_PER_POLYGON;
    // Recast takes the spacing in world units, so the default of 6 cells becomes 1.2. Below 0.9
    // cells it is set to 0, which turns height sampling off.
    config.detailSampleDist = settings.detailSampleDistance < 0.9f ? 0.0f : config.cs * settings.detailSampleDistance;
    config.detailSampleMaxError = config.ch * settings.detailSampleMaxError;
    rcCalcBounds(m_Vertices.data(), vertexCount, config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    // Recast's own logging and timing are off; failures are reported through Log instead.
    rcContext context(false);
    BuildScratch scratch;
    if (!rcCreateHeightfield(&context, *scratch.solid, config.width, config.height, config.bmin, config.bmax,
                             config.cs, config.ch)) {
        Log::Error("Navmesh build: no memory for a {}x{} grid", config.width, config.height);
        return nullptr;
    }
    // Ground first, obstacles after: an obstacle's span then ends up on top of the ground it covers.
    std::vector<int> ordered;
    std::vector<unsigned char> orderedAreas;
    ordered.reserve(m_Triangles.size());
    orderedAreas.reserve(areas.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (int t = 0; t < triangleCount; ++t) {
            // Pass 0 takes the walkable sources and pass 1 the obstacles, so flags true, false,
            // true give the order 0, 2, 1. Each triangle is taken once, so triangleCount still
            // fits, and its area is pushed alongside to stay matched.
            if (m_Areas[static_cast<std::size_t>(t)] == (pass == 0)) {
                ordered.insert(ordered.end(), {m_Triangles[3 * t], m_Triangles[3 * t + 1], m_Triangles[3 * t + 2]});
                orderedAreas.push_back(areas[static_cast<std::size_t>(t)]);
            }
        }
    }
    if (!rcRasterizeTriangles(&context, m_Vertices.data(), vertexCount, ordered.data(), orderedAreas.data(),
                              triangleCount, *scratch.solid, config.walkableClimb)) {
        Log::Error("Navmesh build: rasterising failed");
        return nullptr;
    }
    // This filter can make a span walkable again when its top is within walkableClimb of the
    // walkable span beneath. It runs first so that the ledge and headroom filters also judge those
    // spans.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *scratch.solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *scratch.solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *scratch.solid);
    // Each stage reads the result of the one before, and the chain stops at the first failure.
    // Erosion has to precede the regions so that their borders already keep the agent's radius
    // from walls. Monotone regions need no distance field, so none is built.
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *scratch.solid,
                                   *scratch.compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *scratch.compact) ||
        !rcBuildRegionsMonotone(&context, *scratch.compact, 0, config.minRegionArea, config.mergeRegionArea) ||
        !rcBuildContours(&context, *scratch.compact, config.maxSimplificationError, config.maxEdgeLen,
                         *scratch.contours) ||
        !rcBuildPolyMesh(&context, *scratch.contours, config.maxVertsPerPoly, *scratch.polygons) ||
        !rcBuildPolyMeshDetail(&context, *scratch.polygons, *scratch.compact, config.detailSampleDist,
                               config.detailSampleMaxError, *scratch.detail)) {
        Log::Error("Navmesh build: a Recast stage failed (out of memory?)");
        return nullptr;
    }
    rcPolyMesh& polygons = *scratch.polygons;
    // Recast treats an empty result as success, for example when erosion has removed all the
    // ground.
    if (polygons.npolys == 0) {
        Log::Error("Navmesh build: the walkable ground is too small or too cramped for an agent");
        return nullptr;
    }
    // Detour stores vertex indices in 16 bits and would refuse such a tile; testing here allows a
    // message that tells the user what to change.
    if (polygons.nverts >= 0xffff) {
        Log::Error("Navmesh build: {} vertices do not fit one tile; raise the cell size", polygons.nverts);
        return nullptr;
    }
    // Recast leaves the flags at zero, and queries with the default filter would then find no
    // polygon.
    for (int i = 0; i < polygons.npolys; ++i) {
        polygons.flags[i] = polygons.areas[i] == RC_WALKABLE_AREA ? WALK_FLAG : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = scratch.detail->meshes;
    params.detailVerts = scratch.detail->verts;
    params.detailVertsCount = scratch.detail->nverts;
    params.detailTris = scratch.detail->tris;
    params.detailTriCount = scratch.detail->ntris;
    // Detour takes these three in world units, unlike the cell counts in config.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    // The tree lets box searches such as findNearestPoly skip most of the tile's polygons.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    // On success the packed data belongs to this function until a mesh takes it over.
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Log::Error("Navmesh build: the polygons could not be packed into a tile");
        return nullptr;
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (!mesh || !query || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        // The mesh owns the data only once init succeeded, and init is the last test above.
        dtFree(data);
        dtFreeNavMesh(mesh);
        dtFreeNavMeshQuery(query);
        Log::Error("Navmesh build: the tile could not be loaded");
        return nullptr;
    }
    // The mesh owns the tile data by now, so freeing the mesh releases it too; a separate dtFree
    // would free it twice.
    if (dtStatusFailed(query->init(mesh, QUERY_NODES))) {
        dtFreeNavMesh(mesh);
        dtFreeNavMeshQuery(query);
        Log::Error("Navmesh build: no memory for the query");
        return nullptr;
    }
    // Written only on success; a failed build leaves the caller's value alone.
    if (milliseconds) {
        *milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    }
    // The constructor is private and open to this class as a friend, which std::make_unique is
    // not. The new object takes over both the mesh and the query.
    return std::unique_ptr<NavMesh>(new NavMesh(mesh, query, polygons.npolys));
}

} // namespace engine
