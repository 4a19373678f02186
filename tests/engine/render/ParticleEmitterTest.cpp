/*
 * Drives particle emitters by hand-picked time steps and checks counts, the shared list of live
 * emitters and what a renderer draws. The first two tests simulate directly, while the last one
 * goes through a whole engine frame with a backend that only records. The live list is static, so
 * its size covers every emitter in the process.
 */
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Equal minimum and maximum make lifetime and speed exact, so results do not depend on random
// values. The capacity equals the burst size, so a caller that passes 0 must raise MaxParticles
// itself.
ParticleEmitterSettings Burst(int count, float life) {
    ParticleEmitterSettings s;
    s.BurstCount = count;
    s.MaxParticles = count;
    s.LifetimeMin = life;
    s.LifetimeMax = life;
    s.Gravity = Vec3(0.0f, -10.0f, 0.0f);
    s.SpeedMin = s.SpeedMax = 0.0f;
    return s;
}

TEST(ParticleEmitter, ABurstLivesItsLifetimeFallsWithGravityAndLeavesTheLiveList) {
    Engine engine;
    auto& emitter = engine.CreateObject("Effect").AddComponent<ParticleEmitter>(Burst(8, 0.5f));
    EXPECT_FALSE(emitter.IsAlive());
    emitter.Play();
    EXPECT_EQ(emitter.ParticleCount(), 8);
    EXPECT_EQ(ParticleEmitter::LiveEmitters().size(), 1u);
    ParticleEmitter::SimulateAll(0.25f);
    EXPECT_EQ(emitter.ParticleCount(), 8);
    // The total is now 0.55 s, past the 0.5 s lifetime.
    ParticleEmitter::SimulateAll(0.3f);
    EXPECT_EQ(emitter.ParticleCount(), 0);
    EXPECT_TRUE(ParticleEmitter::LiveEmitters().empty()) << "an idle emitter costs nothing per frame";
    EXPECT_FLOAT_EQ(emitter.Duration(), 0.5f);
}

TEST(ParticleEmitter, AContinuousEmissionStopsAfterItsDurationAndCapacityBoundsTheCount) {
    Engine engine;
    ParticleEmitterSettings s = Burst(0, 10.0f);
    s.MaxParticles = 20;
    s.EmissionRate = 100.0f;
    s.EmissionDuration = 1.0f;
    auto& emitter = engine.CreateObject("Trail").AddComponent<ParticleEmitter>(s);
    emitter.Play();
    // Sixty steps make two seconds, past the one second of emission. A rate of 100 would give
    // about 100 particles, and none expires within its ten seconds, so only the capacity can hold
    // the count at 20.
    for (int i = 0; i < 60; ++i) {
        emitter.Simulate(1.0f / 30.0f);
    }
    EXPECT_EQ(emitter.ParticleCount(), 20);
    EXPECT_FALSE(emitter.IsEmitting());
}

TEST(ParticleEmitter, TheRendererDrawsQuadsOnlyForCamerasThatSeeTheEmittersLayer) {
    Engine engine;
    auto backend = std::make_unique<NullBackend>();
    // Ownership moves to the renderer on the next line, so the plain pointer is taken first and is
    // valid only while the renderer lives.
    NullBackend* null = backend.get();
    Renderer renderer(std::move(backend));
    engine.AddSystem(renderer);
    SceneObject& view = engine.CreateObject("View");
    auto& world = view.AddComponent<Camera>();
    // The two masks are exact complements on layer 19, so an object on another layer shows in the
    // first camera alone.
    world.SetCullingMask(~(1u << 19));
    auto& weapon = view.CreateChild("Weapon").AddComponent<Camera>();
    weapon.SetDepth(1.0f);
    weapon.SetCullingMask(1u << 19);
    SceneObject& effect = engine.CreateObject("Effect");
    effect.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    auto& emitter = effect.AddComponent<ParticleEmitter>(Burst(6, 1.0f));
    emitter.Play();
    engine.Step(1.0f / 60.0f);
    ASSERT_EQ(null->LastPasses().size(), 2u);
    EXPECT_EQ(null->LastPasses()[0].ParticleQuads, 6u);
    EXPECT_EQ(null->LastPasses()[1].ParticleQuads, 0u);
    emitter.SetEnabled(false);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(null->LastPasses()[0].ParticleQuads, 0u) << "a disabled emitter draws nothing";
    // The renderer was declared after the engine and is destroyed before it, so it has to be
    // unregistered here.
    engine.RemoveSystem(renderer);
}

} // namespace
} // namespace engine
