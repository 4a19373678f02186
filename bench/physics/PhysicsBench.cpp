// Physics layer next to raw Bullet doing the same work in the same run: 200 figures of 6 hit boxes
// moving every frame, closest-hit rays through them and radius-30 sphere overlaps. Each benchmark
// times both sides alternately and reports layer_us, raw_us and ratio (layer / raw).
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::Vec3;
using Clock = std::chrono::steady_clock;

// Builds one crowd twice, through the engine's colliders and directly in Bullet, from the same
// position and yaw formulas. Each benchmark creates both scenes before the timed loop and hands
// two lambdas to Paired, which runs the layer first and the raw side second, sums their times and
// passes them to Report. The raw lambda advances the input both share (time, ray batch or figure
// index), so the ray and overlap pairs see equal input only in that order. Those two benchmarks
// leave the crowd at its time-zero pose.
constexpr int FIGURES = 200;
constexpr int PARTS = 6;
constexpr int LAYER = 9;
constexpr float DT = 1.0f / 60.0f;

struct Part {
    Vec3 offset;
    Vec3 size;
};
// Head, torso, two arms, two legs of a standing figure.
constexpr std::array<Part, PARTS> PARTS_OF_A_FIGURE = {{{{0, 1.7f, 0}, {0.3f, 0.3f, 0.3f}},
                                                       {{0, 1.2f, 0}, {0.5f, 0.7f, 0.3f}},
                                                       {{-0.35f, 1.2f, 0}, {0.15f, 0.6f, 0.15f}},
                                                       {{0.35f, 1.2f, 0}, {0.15f, 0.6f, 0.15f}},
                                                       {{-0.12f, 0.45f, 0}, {0.18f, 0.9f, 0.18f}},
                                                       {{0.12f, 0.45f, 0}, {0.18f, 0.9f, 0.18f}}}};

// Rows of 20 figures, 4 units apart: x runs from -40 to 36 and z from -20 to 16. Figure 25 is
// column 5 of row 1, so its home is (-20, 0, -16).
Vec3 FigureHome(int figure) { return {static_cast<float>(figure % 20) * 4.0f - 40.0f, 0.0f, static_cast<float>(figure / 20) * 4.0f - 20.0f}; }

// Where a figure stands at time t: walking on a small circle around its home, facing along it.
Vec3 FigurePosition(int figure, float t) {
    // The 0.37 offset per figure spreads the crowd around its circles, so the figures do not all
    // move in the same direction at once. FigureYaw repeats this expression and has to change with
    // it.
    const float phase = t + static_cast<float>(figure) * 0.37f;
    return FigureHome(figure) + Vec3(std::sin(phase), 0.0f, std::cos(phase));
}
// The direction of travel is the derivative of the circle, (cos phase, 0, -sin phase). Turning +Z
// about Y by phase plus a quarter turn gives that vector. The result is in radians, which is why
// callers convert it with glm::degrees.
float FigureYaw(int figure, float t) { return t + static_cast<float>(figure) * 0.37f + 1.5707963f; }

void Report(benchmark::State& state, double layer, double raw, double operations) {
    state.counters["layer_us"] = layer / operations;
    state.counters["raw_us"] = raw / operations;
    // Taken from the totals, since the operation count cancels out; long iterations therefore
    // weigh more than they would in a mean of per-iteration ratios.
    state.counters["ratio"] = layer / raw;
}

double Microseconds(Clock::duration duration) { return std::chrono::duration<double, std::micro>(duration).count(); }

// The figures as scene objects with box colliders.
struct LayerScene {
    engine::Engine engine;
    std::vector<engine::SceneObject*> figures;

    LayerScene() {
        for (int f = 0; f < FIGURES; ++f) {
            engine::SceneObject& figure = engine.CreateObject("Figure");
            figure.GetTransform().SetPosition(FigurePosition(f, 0.0f));
            figure.GetTransform().SetRotation(engine::QuatFromEuler({0.0f, glm::degrees(FigureYaw(f, 0.0f)), 0.0f}));
            for (const Part& part : PARTS_OF_A_FIGURE) {
                engine::SceneObject& child = figure.CreateChild("Part");
                child.SetLayer(LAYER);
                child.GetTransform().SetLocalPosition(part.offset);
                child.AddComponent<engine::BoxCollider>().SetSize(part.size);
            }
            figures.push_back(&figure);
        }
        // The ray and overlap benchmarks never call Move, so this is the only explicit
        // synchronisation their scene gets.
        engine::PhysicsWorld::Get().SyncTransforms();
    }

    // Poses only the parent objects; the parts follow through their local offsets. The clock is
    // read between the transform writes and the synchronisation so the two costs can be reported
    // apart. The first share includes computing the poses, which the raw scene's Move also does
    // inside its timed half.
    void Move(float t) {
        const auto start = Clock::now();
        for (int f = 0; f < FIGURES; ++f) {
            engine::Transform& transform = figures[static_cast<std::size_t>(f)]->GetTransform();
            transform.SetPosition(FigurePosition(f, t));
            transform.SetRotation(engine::QuatFromEuler({0.0f, glm::degrees(FigureYaw(f, t)), 0.0f}));
        }
        const auto middle = Clock::now();
        engine::PhysicsWorld::Get().SyncTransforms();
        const auto end = Clock::now();
        movingUs += std::chrono::duration<double, std::micro>(middle - start).count();
        syncUs += std::chrono::duration<double, std::micro>(end - middle).count();
    }

    // Time spent writing the figures' transforms (game work) and synchronising the colliders.
    double movingUs = 0.0;
    // Both totals grow with each Move and are never reset. A benchmark divides them by its
    // iteration count, which works because each run builds a new scene.
    double syncUs = 0.0;
};

// The same figures straight on Bullet, set up the way it is fastest: deferred pair search, and
// filter masks that pair hit boxes only with the query group (so never with each other).
struct RawScene {
    static constexpr int HIT_GROUP = 2;
    static constexpr int QUERY_GROUP = 4;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    // Built from the addresses of the three members above, which must stay declared before it
    // because members are initialised in declaration order.
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::array<btTransform, PARTS> offsets;

    // With pairSearch false, Move only refreshes the boxes in the broadphase tree, which is all
    // that ray and overlap queries need.
    explicit RawScene(bool pairSearch) : m_PairSearch(pairSearch) {
        // Without this flag the tree would look for pairs on each box update, so Move would pay
        // for a pair search even when m_PairSearch is false. Deferred, the search happens in one
        // pass inside computeOverlappingPairs.
        broadphase.m_deferedcollide = true;
        world.setForceUpdateAllAabbs(false);
        for (int p = 0; p < PARTS; ++p) {
            const Part& part = PARTS_OF_A_FIGURE[static_cast<std::size_t>(p)];
            offsets[static_cast<std::size_t>(p)] =
                btTransform(btQuaternion::getIdentity(), btVector3(part.offset.x, part.offset.y, part.offset.z));
            // btBoxShape takes half extents, hence the factor 0.5: the torso of 0.5 x 0.7 x 0.3
            // becomes 0.25, 0.35, 0.15. One shape per part serves all figures, and the collision
            // objects keep plain pointers to it.
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(part.size.x, part.size.y, part.size.z) * 0.5f));
        }
        for (int f = 0; f < FIGURES; ++f) {
            for (int p = 0; p < PARTS; ++p) {
                auto object = std::make_unique<btCollisionObject>();
                object->setCollisionShape(shapes[static_cast<std::size_t>(p)].get());
                object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
                // Bullet accepts a pair only if each side's group is in the other's mask. Two hit
                // boxes give 2 & 4 = 0, so they are rejected, while a query with group 4 and mask
                // 2 passes both tests.
                world.addCollisionObject(object.get(), HIT_GROUP, QUERY_GROUP);
                objects.push_back(std::move(object));
            }
        }
        // The objects were added at the identity pose; this puts them where LayerScene starts its
        // own figures.
        Move(0.0f);
    }

    void Move(float t) {
        for (int f = 0; f < FIGURES; ++f) {
            const Vec3 position = FigurePosition(f, t);
            const engine::Quat turn = engine::QuatFromEuler({0.0f, glm::degrees(FigureYaw(f, t)), 0.0f});
            const btTransform figure(btQuaternion(turn.x, turn.y, turn.z, turn.w),
                                     btVector3(position.x, position.y, position.z));
            for (int p = 0; p < PARTS; ++p) {
                // Objects are stored figure by figure in part order, as the constructor pushed
                // them: part 2 of figure 3 is index 20.
                btCollisionObject& object = *objects[static_cast<std::size_t>(f * PARTS + p)];
                // The offset applies first, in the figure's own space, and then the figure's pose,
                // so the arms swing round with the body as it turns.
                object.setWorldTransform(figure * offsets[static_cast<std::size_t>(p)]);
                // Setting the transform does not touch the broadphase. Without this call the tree
                // would keep the old bounds, and queries would look for the box where it used to
                // be.
                world.updateSingleAabb(&object);
            }
        }
        if (m_PairSearch) {
            world.computeOverlappingPairs();
        }
    }

private:
    bool m_PairSearch;
};

// Interleaving the two sides within each iteration exposes both to much the same clock speed and
// machine load. The time Google Benchmark prints itself covers both halves together, so the
// counters are the figures to compare.
template <typename LayerWork, typename RawWork>
void Paired(benchmark::State& state, LayerWork layerWork, RawWork rawWork, double operationsPerIteration) {
    double layer = 0.0;
    double raw = 0.0;
    double iterations = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        layerWork();
        const auto middle = Clock::now();
        rawWork();
        const auto end = Clock::now();
        layer += Microseconds(middle - start);
        raw += Microseconds(end - middle);
        iterations += 1.0;
    }
    Report(state, layer, raw, iterations * operationsPerIteration);
}

// 1,200 colliders moved per frame. Raw with its pair search (the usual set-up) ...
void BM_MovingColliders(benchmark::State& state) {
    LayerScene layerScene;
    RawScene rawScene(true);
    float t = 0.0f;
    // Only the raw lambda advances t, and it runs second: in the first iteration the layer poses
    // its figures at 0 and the raw scene at 1/60.
    Paired(
        state, [&] { layerScene.Move(t); }, [&] { rawScene.Move(t += DT); }, 1.0);
    state.counters["layer_transform_writes_us"] = layerScene.movingUs / static_cast<double>(state.iterations());
    state.counters["layer_sync_us"] = layerScene.syncUs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MovingColliders)->Unit(benchmark::kMicrosecond);

// ... and without it, which is what the layer does (triggers are found by their own tree queries).
void BM_MovingCollidersNoPairSearch(benchmark::State& state) {
    LayerScene layerScene;
    RawScene rawScene(false);
    float t = 0.0f;
    Paired(
        state, [&] { layerScene.Move(t); }, [&] { rawScene.Move(t += DT); }, 1.0);
    state.counters["layer_transform_writes_us"] = layerScene.movingUs / static_cast<double>(state.iterations());
    state.counters["layer_sync_us"] = layerScene.syncUs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MovingCollidersNoPairSearch)->Unit(benchmark::kMicrosecond);

struct RayCase {
    Vec3 origin;
    Vec3 direction;
};

std::vector<RayCase> MakeRays() {
    // The fixed seed makes repeated calls return the same rays, so successive runs of the
    // benchmark trace the same set.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::uniform_int_distribution<int> figure(0, FIGURES - 1);
    std::uniform_real_distribution<float> jitter(-0.4f, 0.4f);
    std::vector<RayCase> rays;
    for (int i = 0; i < 1024; ++i) {
        const float a = angle(random);
        // A circle of radius 60 lies outside the crowd, whose farthest figure stays within about
        // 46 units of the centre, so each ray starts in the open.
        const Vec3 origin(60.0f * std::cos(a), 1.5f, 60.0f * std::sin(a));
        // Aims near the torso, between 0.8 and 1.6 high. The sideways jitter of up to 0.4 exceeds
        // the torso's half width of 0.25, so a ray can pass beside its target.
        const Vec3 target = FigurePosition(figure(random), 0.0f) + Vec3(jitter(random), 1.2f + jitter(random), 0.0f);
        rays.push_back({origin, glm::normalize(target - origin)});
    }
    return rays;
}

// Closest-hit rays of unlimited length (the layer) and of 200 units (raw) through the crowd.
void BM_ClosestRaycast(benchmark::State& state) {
    LayerScene layerScene;
    RawScene rawScene(false);
    const std::vector<RayCase> rays = MakeRays();
    std::size_t next = 0;
    int layerHits = 0;
    int rawHits = 0;
    Paired(
        state,
        [&] {
            engine::RaycastHit hit;
            for (int i = 0; i < 64; ++i) {
                const RayCase& ray = rays[(next + static_cast<std::size_t>(i)) % rays.size()];
                layerHits += engine::Physics::Raycast(ray.origin, ray.direction, hit,
                                                      std::numeric_limits<float>::infinity(),
                                                      engine::LayerMask::Bit(LAYER))
                                 ? 1
                                 : 0;
            }
        },
        [&] {
            for (int i = 0; i < 64; ++i) {
                const RayCase& ray = rays[(next + static_cast<std::size_t>(i)) % rays.size()];
                const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
                // The direction is a unit vector, so this is 200 units away. Origin and target are
                // at most about 106 apart, so the end lies well beyond the target.
                const Vec3 end = ray.origin + ray.direction * 200.0f;
                const btVector3 to(end.x, end.y, end.z);
                btCollisionWorld::ClosestRayResultCallback callback(from, to);
                // The callback's default group is 1, which the hit boxes' mask of 4 rejects;
                // without this line no box would be tested.
                callback.m_collisionFilterGroup = RawScene::QUERY_GROUP;
                callback.m_collisionFilterMask = RawScene::HIT_GROUP;
                rawScene.world.rayTest(from, to, callback);
                rawHits += callback.hasHit() ? 1 : 0;
            }
            // Advanced only after both sides have read the same 64 rays. The 1,024 rays make 16
            // batches before the modulo wraps round. The sum is also the number of rays cast per
            // side, which the hit shares divide by.
            next += 64;
        },
        64.0);
    state.counters["layer_hit_share"] = static_cast<double>(layerHits) / static_cast<double>(next);
    state.counters["raw_hit_share"] = static_cast<double>(rawHits) / static_cast<double>(next);
}
BENCHMARK(BM_ClosestRaycast)->Unit(benchmark::kMicrosecond);

// Exact sphere test against a box of the raw scene, in the box's own space.
bool SphereTouchesBox(const btCollisionObject& object, const btVector3& center, btScalar radius) {
    const btVector3 local = object.getWorldTransform().invXform(center);
    const btVector3 half = static_cast<const btBoxShape*>(object.getCollisionShape())->getHalfExtentsWithMargin();
    const btVector3 closest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                            btClamped(local.z(), -half.z(), half.z()));
    return (local - closest).length2() <= radius * radius;
}

// Radius-30 sphere overlaps into a buffer large enough for every result, both sides.
void BM_OverlapSphere30(benchmark::State& state) {
    LayerScene layerScene;
    RawScene rawScene(false);
    std::vector<engine::Collider*> buffer(FIGURES * PARTS);
    std::vector<const btCollisionObject*> rawBuffer(FIGURES * PARTS);
    int figure = 0;
    long long layerFound = 0;
    long long rawFound = 0;
    Paired(
        state,
        [&] {
            const Vec3 center = FigurePosition(figure, 0.0f) + Vec3(0, 1, 0);
            layerFound += engine::Physics::OverlapSphereNonAlloc(center, 30.0f, buffer, engine::LayerMask::Bit(LAYER));
        },
        [&] {
            const Vec3 center = FigurePosition(figure, 0.0f) + Vec3(0, 1, 0);
            const btVector3 middle(center.x, center.y, center.z);
            const btVector3 extent(30, 30, 30);
            // A local struct cannot use the lambda's variables, so the centre and the result
            // buffer are handed over as members.
            struct Callback : btBroadphaseAabbCallback {
                btVector3 middle;
                std::vector<const btCollisionObject*>* results;
                std::size_t count = 0;
                bool process(const btBroadphaseProxy* proxy) override {
                    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                    // The tree reports boxes whose bounds meet the 60-unit cube around the sphere,
                    // including some in its corners, so the exact test has to follow. The count
                    // check comes before the write and keeps it inside the buffer.
                    if ((proxy->m_collisionFilterGroup & RawScene::HIT_GROUP) && count < results->size() &&
                        SphereTouchesBox(*object, middle, 30)) {
                        (*results)[count++] = object;
                    }
                    return true;
                }
            } callback;
            callback.middle = middle;
            callback.results = &rawBuffer;
            rawScene.broadphase.aabbTest(middle - extent, middle + extent, callback);
            rawFound += static_cast<long long>(callback.count);
            // 37 and 200 share no factor, so the centre visits all 200 figures before repeating:
            // 0, 37, 74, 111, 148, 185, 22 and so on.
            figure = (figure + 37) % FIGURES;
        },
        1.0);
    state.counters["layer_found"] = static_cast<double>(layerFound) / static_cast<double>(state.iterations());
    state.counters["raw_found"] = static_cast<double>(rawFound) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere30)->Unit(benchmark::kMicrosecond);

} // namespace
