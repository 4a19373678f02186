// Navigation layer next to raw Recast/Detour doing the same work in the same run: building the
// navmesh of a 200 x 200 field with 20 obstacles, and 200 crowd agents walking (spread out) or
// packed around one point. Each benchmark times both sides alternately and reports layer_us (or
// layer_ms), raw_us (raw_ms) and ratio (layer / raw).
#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavSystem.h"
#include "engine/scene/SceneObject.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::Vec3;
using Clock = std::chrono::steady_clock;

constexpr int AGENTS = 200;
constexpr float DT = 1.0f / 60.0f;

// Half extents: the box reaches from center - half to center + half on each axis.
struct Box {
    Vec3 center;
    Vec3 half;
};

// The ground and 20 obstacles, the same for every run.
std::vector<Box> Obstacles() {
    // The generator is created anew with a fixed seed on each call. The layer's builder and the
    // raw geometry call this separately and rely on getting identical boxes.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-85.0f, 85.0f);
    std::uniform_real_distribution<float> size(2.0f, 5.0f);
    std::vector<Box> boxes;
    while (boxes.size() < 20) {
        // A centre height of 1.5 with a half height of 1.5 makes the box stand on the ground, from
        // y = 0 to y = 3.
        const Vec3 center(place(random), 1.5f, place(random));
        // The distance is taken to the centre, not to the edge. A box with half sizes of 5 centred
        // 15 away on a diagonal still reaches to about 7.9 from the middle.
        if (glm::length(Vec3(center.x, 0, center.z)) < 15.0f) {
            continue; // keep the middle free for the packed crowd
        }
        boxes.push_back({center, {size(random), 1.5f, size(random)}});
    }
    return boxes;
}

// Spans -100 to 100 in x and z, with its top face at y = 0.
const Box GROUND{{0.0f, -0.5f, 0.0f}, {100.0f, 0.5f, 100.0f}};

void AddToBuilder(engine::NavMeshBuilder& builder) {
    const engine::Quat identity(1, 0, 0, 0);
    builder.AddBox(GROUND.center, GROUND.half, identity, engine::NavigationSource::WALKABLE);
    for (const Box& box : Obstacles()) {
        builder.AddBox(box.center, box.half, identity, engine::NavigationSource::OBSTACLE);
    }
}

// The same geometry as flat arrays for raw Recast: ground triangles first, then obstacles.
struct RawGeometry {
    // Three floats per vertex, three indices per triangle and one area per triangle. BuildRaw
    // derives its counts from the first two arrays, so areas must keep pace with triangles.
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;

    void Add(const Box& box, bool walkable) {
        // Read before the new corners are appended, so it is the index of this box's first corner:
        // 0 for the first box, 8 for the second.
        const int base = static_cast<int>(vertices.size() / 3);
        // The bits of i choose the corner: bit 0 the x side, bit 1 the y side, bit 2 the z side.
        // Corner 5 is therefore +x, -y, +z.
        for (int i = 0; i < 8; ++i) {
            vertices.push_back(box.center.x + ((i & 1) ? box.half.x : -box.half.x));
            vertices.push_back(box.center.y + ((i & 2) ? box.half.y : -box.half.y));
            vertices.push_back(box.center.z + ((i & 4) ? box.half.z : -box.half.z));
        }
        // Two triangles per side, indexed by the corner numbering above. The order matters,
        // because the loop below finds the bottom (triangles 4 and 5) and the top (6 and 7) by
        // position.
        static constexpr std::array<int, 36> FACES = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                                      2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
        for (int index : FACES) {
            triangles.push_back(base + index);
        }
        // Faces 4..7 are the bottom and the top: walkable on the ground (either side counts, as in
        // the layer); every face of an obstacle blocks.
        for (int t = 0; t < 12; ++t) {
            // BuildRaw hands these areas straight to rasterisation without a slope test, so this
            // choice alone decides which surfaces start out walkable.
            areas.push_back(walkable && t >= 4 && t < 8 ? RC_WALKABLE_AREA : RC_NULL_AREA);
        }
    }
};

RawGeometry MakeRawGeometry() {
    RawGeometry geometry;
    geometry.Add(GROUND, true);
    for (const Box& box : Obstacles()) {
        geometry.Add(box, false);
    }
    return geometry;
}

// The raw Recast and Detour pipeline with the layer's default settings; returns a mesh or nullptr.
dtNavMesh* BuildRaw(const RawGeometry& geometry, int& polygonCount) {
    const engine::NavMeshBuildSettings s;
    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.agentMaxSlope;
    // Recast wants these limits in whole cells. Height and radius round up and climb rounds down,
    // so the agent is never taken for smaller or more able than it is: a height of 2.0 in cells of
    // 0.3 would become 7, a climb of 0.4 would become 1.
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(s.edgeMaxLength / config.cs);
    config.maxSimplificationError = s.edgeMaxError;
    // The settings give a region's side length in cells while Recast expects an area, hence the
    // square: a size of 8 would mean 64 cells.
    config.minRegionArea = s.regionMinSize * s.regionMinSize;
    config.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = config.cs * s.detailSampleDistance;
    config.detailSampleMaxError = config.ch * s.detailSampleMaxError;
    const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
    const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
    // The grid size is computed from the bounds, so the bounds come first. Obstacles reach at most
    // 90 from the middle, so the ground sets the horizontal bounds.
    rcCalcBounds(geometry.vertices.data(), vertexCount, config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    rcContext context(false);
    const std::vector<unsigned char>& areas = geometry.areas;
    // The intermediate objects are all allocated before the first stage, so the single block of
    // frees at the end serves success and failure at whichever stage.
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polygons = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    dtNavMesh* mesh = nullptr;
    // The stages are chained with &&, each using the result of the one before. The first failure
    // skips the rest and leaves mesh null.
    if (rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                            config.ch) &&
        rcRasterizeTriangles(&context, geometry.vertices.data(), vertexCount, geometry.triangles.data(), areas.data(),
                             triangleCount, *solid, config.walkableClimb)) {
        // The filters change which spans of the solid heightfield count as walkable. They must run
        // before the compact heightfield, which is built from those marks.
        rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
        rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);
        if (rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact) &&
            rcErodeWalkableArea(&context, config.walkableRadius, *compact) &&
            rcBuildRegionsMonotone(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea) &&
            rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours) &&
            rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons) &&
            rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist, config.detailSampleMaxError,
                                  *detail)) {
            for (int i = 0; i < polygons->npolys; ++i) {
                // Recast leaves the polygon flags for the caller to fill. Detour's default filter
                // accepts a polygon when it shares a flag with the filter, so one left at 0 could
                // not be walked on.
                polygons->flags[i] = 1;
            }
            // Written as soon as the polygon stages succeed, even if creating the Detour mesh then
            // fails. After an earlier failure the caller's value stays untouched.
            polygonCount = polygons->npolys;
            dtNavMeshCreateParams params{};
            params.verts = polygons->verts;
            params.vertCount = polygons->nverts;
            params.polys = polygons->polys;
            params.polyAreas = polygons->areas;
            params.polyFlags = polygons->flags;
            params.polyCount = polygons->npolys;
            params.nvp = polygons->nvp;
            params.detailMeshes = detail->meshes;
            params.detailVerts = detail->verts;
            params.detailVertsCount = detail->nverts;
            params.detailTris = detail->tris;
            params.detailTriCount = detail->ntris;
            // World units here, unlike the cell counts in config.
            params.walkableHeight = s.agentHeight;
            params.walkableRadius = s.agentRadius;
            params.walkableClimb = s.agentMaxClimb;
            rcVcopy(params.bmin, polygons->bmin);
            rcVcopy(params.bmax, polygons->bmax);
            params.cs = config.cs;
            params.ch = config.ch;
            params.buildBvTree = true;
            unsigned char* data = nullptr;
            int size = 0;
            if (dtCreateNavMeshData(&params, &data, &size)) {
                mesh = dtAllocNavMesh();
                // With DT_TILE_FREE_DATA a successful init passes ownership of data to the mesh.
                // After a failed one the buffer still belongs to this function, so it is freed by
                // hand together with the mesh.
                if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
                    dtFree(data);
                    dtFreeNavMesh(mesh);
                    mesh = nullptr;
                }
            }
        }
    }
    // The Detour tile is a packed copy, so the Recast intermediates can go even when a mesh is
    // returned.
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polygons);
    rcFreePolyMeshDetail(detail);
    return mesh;
}

double Microseconds(Clock::duration duration) { return std::chrono::duration<double, std::micro>(duration).count(); }

void BM_NavMeshBuild200x200(benchmark::State& state) {
    // Both inputs are prepared before the loop, so the two timed sections cover building the mesh
    // and not generating boxes.
    engine::NavMeshBuilder builder;
    AddToBuilder(builder);
    const RawGeometry geometry = MakeRawGeometry();
    double layer = 0.0;
    double raw = 0.0;
    int polygons = 0;
    int rawPolygons = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto mesh = builder.Build();
        // One reading ends the layer's section and starts the raw one. Freeing the raw mesh comes
        // after the last reading and counts for neither side.
        const auto middle = Clock::now();
        dtNavMesh* rawMesh = BuildRaw(geometry, rawPolygons);
        const auto end = Clock::now();
        benchmark::DoNotOptimize(rawMesh);
        // -1 marks a failed layer build, which a count of 0 would not tell apart from an empty
        // mesh.
        polygons = mesh ? mesh->PolygonCount() : -1;
        dtFreeNavMesh(rawMesh);
        layer += Microseconds(middle - start);
        raw += Microseconds(end - middle);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["layer_ms"] = layer / n / 1000.0;
    state.counters["raw_ms"] = raw / n / 1000.0;
    state.counters["ratio"] = layer / raw;
    state.counters["polygons"] = polygons;
    state.counters["raw_polygons"] = rawPolygons;
}
BENCHMARK(BM_NavMeshBuild200x200)->Unit(benchmark::kMillisecond)->Iterations(8);

// 200 agents on both sides: scene objects with NavAgent in an Engine, and a bare dtCrowd with the
// same parameters on the same mesh.
struct Crowds {
    // Index i means the same agent in agents, in targets and in the raw crowd. The raw crowd is
    // owned here and freed in the destructor, but the mesh it walks on is borrowed from the
    // navigation system.
    engine::Engine engine;
    std::vector<engine::NavAgent*> agents;
    dtCrowd* raw = dtAllocCrowd();
    std::vector<Vec3> targets;
    std::mt19937 random{5};

    Crowds() {
        engine::NavMeshBuilder builder;
        AddToBuilder(builder);
        engine::NavSystem& navigation = engine::NavSystem::Get();
        navigation.SetNavMesh(builder.Build());
        const engine::NavMesh& mesh = *navigation.GetNavMesh();
        // Both crowds use the same Detour mesh, so differences in time don't come from differing
        // polygons. The init has to precede the loop below, which starts from the avoidance
        // defaults that init fills in.
        raw->init(engine::NavSystem::MAX_AGENTS, engine::NavSystem::MAX_AGENT_RADIUS, &mesh.Detour());
        // Same avoidance presets as the layer, best quality (3) for all.
        for (int quality = 0; quality < 4; ++quality) {
            dtObstacleAvoidanceParams params = *raw->getObstacleAvoidanceParams(quality);
            const unsigned char presets[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
            params.velBias = 0.5f;
            params.adaptiveDivs = presets[quality][0];
            params.adaptiveRings = presets[quality][1];
            params.adaptiveDepth = presets[quality][2];
            raw->setObstacleAvoidanceParams(quality, &params);
        }
        for (int i = 0; i < AGENTS; ++i) {
            const Vec3 start = RandomPoint(mesh);
            engine::SceneObject& object = engine.CreateObject("Agent");
            object.GetTransform().SetPosition(start);
            agents.push_back(&object.AddComponent<engine::NavAgent>());
            dtCrowdAgentParams params{};
            params.radius = 0.5f;
            params.height = 2.0f;
            params.maxAcceleration = 8.0f;
            params.maxSpeed = 3.5f;
            params.collisionQueryRange = 6.0f;
            params.pathOptimizationRange = 15.0f;
            params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                                 DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
            params.obstacleAvoidanceType = 3;
            params.separationWeight = 2.0f;
            // A fresh dtCrowd hands out its lowest free slot, so the i-th agent gets index i;
            // SendTo and Retarget depend on that. Passing &start.x relies on the three floats of
            // Vec3 lying next to each other.
            raw->addAgent(&start.x, &params);
            targets.push_back(start);
        }
    }
    ~Crowds() { dtFreeCrowd(raw); }
    Crowds(const Crowds&) = delete;
    Crowds& operator=(const Crowds&) = delete;

    // Draws until a point lands close enough to the mesh, so a draw deep inside an obstacle is
    // repeated. It has no retry limit and needs a mesh with reachable area inside the 90-unit
    // range.
    Vec3 RandomPoint(const engine::NavMesh& mesh) {
        std::uniform_real_distribution<float> place(-90.0f, 90.0f);
        for (;;) {
            Vec3 nearest;
            if (mesh.SamplePosition({place(random), 0.0f, place(random)}, {1.0f, 2.0f, 1.0f}, nearest)) {
                return nearest;
            }
        }
    }

    // Gives both sides the same goal. The raw crowd needs a polygon as well as a position, so the
    // target is first snapped to the nearest polygon within the given half extents.
    void SendTo(int i, const Vec3& target) {
        targets[static_cast<std::size_t>(i)] = target;
        (void)agents[static_cast<std::size_t>(i)]->SetDestination(target);
        const dtQueryFilter* filter = raw->getFilter(0);
        const float extents[3] = {4.0f, 8.0f, 4.0f};
        dtPolyRef reference = 0;
        float point[3];
        raw->getNavMeshQuery()->findNearestPoly(&target.x, extents, filter, &reference, point);
        raw->requestMoveTarget(i, reference, point);
    }

    // Walking: a new far destination whenever an agent gets close to its own.
    void Retarget() {
        const engine::NavMesh& mesh = *engine::NavSystem::Get().GetNavMesh();
        for (int i = 0; i < AGENTS; ++i) {
            // The raw crowd's position decides for both sides. They get new goals on the same
            // frame even if the layer's agent is elsewhere, which keeps their workloads aligned.
            const dtCrowdAgent* agent = raw->getAgent(i);
            const Vec3 at(agent->npos[0], agent->npos[1], agent->npos[2]);
            if (glm::length(at - targets[static_cast<std::size_t>(i)]) < 2.0f) {
                SendTo(i, RandomPoint(mesh));
            }
        }
    }
};

// The setup callable runs once, before timing. The crowds then carry their state from one
// iteration to the next, so each iteration measures the following frame of one continuous
// simulation.
template <typename Setup>
void CrowdBenchmark(benchmark::State& state, Setup setup, bool walking) {
    Crowds crowds;
    setup(crowds);
    double layer = 0.0;
    double raw = 0.0;
    for (auto _ : state) {
        if (walking) {
            // Choosing goals happens outside both clock sections. The path searching that the raw
            // crowd does for them runs inside its update and is still measured.
            state.PauseTiming();
            crowds.Retarget();
            state.ResumeTiming();
        }
        const auto start = Clock::now();
        // The layer's share is a full engine frame with its scene objects, while the raw share is
        // the crowd update alone.
        crowds.engine.Step(DT);
        const auto middle = Clock::now();
        crowds.raw->update(DT, nullptr);
        const auto end = Clock::now();
        layer += Microseconds(middle - start);
        raw += Microseconds(end - middle);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["layer_us"] = layer / n;
    state.counters["raw_us"] = raw / n;
    state.counters["ratio"] = layer / raw;
}

void BM_Crowd200Walking(benchmark::State& state) {
    CrowdBenchmark(
        state,
        [](Crowds& crowds) {
            const engine::NavMesh& mesh = *engine::NavSystem::Get().GetNavMesh();
            for (int i = 0; i < AGENTS; ++i) {
                // Sends the agents off before the first timed frame; without this they would still
                // have their start points as targets.
                crowds.SendTo(i, crowds.RandomPoint(mesh));
            }
        },
        true);
}
BENCHMARK(BM_Crowd200Walking)->Unit(benchmark::kMicrosecond);

void BM_Crowd200PackedAroundAPoint(benchmark::State& state) {
    CrowdBenchmark(
        state,
        [](Crowds& crowds) {
            for (int i = 0; i < AGENTS; ++i) {
                crowds.SendTo(i, Vec3(0.0f));
            }
            // Let them gather first: 40 s of walking.
            for (int frame = 0; frame < 2400; ++frame) {
                // Both crowds advance in step and untimed, so the measurement begins with each
                // already gathered. With walking false nobody is sent away again.
                crowds.engine.Step(DT);
                crowds.raw->update(DT, nullptr);
            }
        },
        false);
}
BENCHMARK(BM_Crowd200PackedAroundAPoint)->Unit(benchmark::kMicrosecond);

} // namespace
