#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct CameraPass;

/// What one burst of billboard particles looks like. Angles in degrees, times in seconds of game
/// time, distances in world units.
struct ParticleEmitterSettings {
    /// Particles released at once by Play [Limit: 0..MaxParticles].
    int BurstCount = 12;
    /// Particles per second released while playing, for EmissionDuration (trails, smoke) [Limit: >= 0].
    float EmissionRate = 0.0f;
    /// How long a continuous emission lasts after Play; 0 with a rate > 0 emits until Stop.
    float EmissionDuration = 0.0f;
    /// Capacity: particles alive at once; further ones are dropped [Limit: 1..4096].
    int MaxParticles = 32;
    float LifetimeMin = 0.3f;
    float LifetimeMax = 0.6f;
    float SpeedMin = 1.0f;
    float SpeedMax = 3.0f;
    /// Half-angle of the cone around the object's forward axis the particles fly in; 180 is every way.
    float ConeAngle = 35.0f;
    /// Added to the velocity each second (world space; negative y falls).
    Vec3 Gravity{0.0f, -9.81f, 0.0f};
    /// Fraction of the velocity kept per second (1 keeps it all) [Limit: 0..1].
    float Drag = 1.0f;
    /// Random offset of the start point within this radius.
    float StartRadius = 0.0f;
    float StartSize = 0.1f;
    float EndSize = 0.05f;
    /// Linear RGBA at birth and at death; the colour blends over the particle's life.
    Vec4 StartColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4 EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// Seed of the emitter's own random numbers (each emitter draws apart from the game's stream).
    std::uint32_t Seed = 1;
};

/// One corner of a camera-facing particle quad, as the backends draw it (world space).
struct ParticleVertex {
    Vec3 Position{0.0f};
    Vec2 Uv{0.0f};
    std::uint8_t Color[4] = {255, 255, 255, 255};
};

/// Bursts of camera-facing quads: each particle has a lifetime, a velocity, gravity and drag, and a
/// size and colour that blend from birth to death. Particles live in world space, so a moving
/// emitter leaves a trail. The renderer advances every live emitter by the frame's game time and
/// draws them for each camera whose culling mask holds the emitter's layer, after the meshes,
/// blended and without writing depth. A disabled emitter (or one on an inactive object) draws
/// nothing and keeps its particles frozen. Storage is reserved up front: playing allocates nothing.
class ParticleEmitter : public Component {
public:
    ParticleEmitter();
    explicit ParticleEmitter(const ParticleEmitterSettings& settings);
    ParticleEmitter(const ParticleEmitter&) = delete;
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;
    ~ParticleEmitter() override;

    [[nodiscard]] const ParticleEmitterSettings& Settings() const noexcept { return m_Settings; }
    /// Replaces the settings (out-of-range values are brought into range); live particles go.
    void SetSettings(const ParticleEmitterSettings& settings);

    /// Clears the live particles, releases the burst and starts the continuous emission.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop() noexcept;
    /// Removes every live particle and stops emitting.
    void Clear() noexcept;
    /// Releases `count` particles now, at the object's position.
    void Emit(int count);
    /// Emitting, or particles still alive.
    [[nodiscard]] bool IsAlive() const noexcept { return m_Emitting || m_Count > 0; }
    [[nodiscard]] bool IsEmitting() const noexcept { return m_Emitting; }
    [[nodiscard]] int ParticleCount() const noexcept { return m_Count; }
    /// Seconds from Play until the last particle of a burst has died (emission time + longest life).
    [[nodiscard]] float Duration() const noexcept;

    /// Moves this emitter's particles `dt` seconds on (the renderer calls it; tests may).
    void Simulate(float dt);

    /// Advances every live emitter by `dt` seconds (the renderer, once per frame).
    static void SimulateAll(float dt);
    /// Appends the quads of every live emitter a camera pass draws (`cullingMask`: bits per layer).
    static void BuildBillboards(const CameraPass& pass, std::uint32_t cullingMask, std::vector<ParticleVertex>& out);
    /// Live emitters of the running program (playing or with particles).
    [[nodiscard]] static std::span<ParticleEmitter* const> LiveEmitters() noexcept;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        Vec3 Position;
        Vec3 Velocity;
        float Age;
        float Lifetime;
    };

    void Register() noexcept;
    void Unregister() noexcept;
    [[nodiscard]] float NextRandom() noexcept;

    ParticleEmitterSettings m_Settings;
    std::vector<Particle> m_Particles;
    int m_Count = 0;
    bool m_Emitting = false;
    float m_EmitTime = 0.0f;
    float m_EmitCarry = 0.0f;
    std::uint32_t m_RandomState = 1;
    std::ptrdiff_t m_RegistryIndex = -1;
};

} // namespace engine
