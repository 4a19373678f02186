/*
 * Runs particle effects on the CPU and turns them into camera-facing quads. Each emitter owns a
 * fixed pool whose first m_Count slots are alive; Play and Emit fill it, and Simulate ages, moves
 * and compacts it. Emitters with something to show sit in one shared list that SimulateAll and
 * BuildBillboards walk, and each remembers its own slot there so it can leave quickly. The list
 * has no locking, so calls that touch it must not overlap across threads.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/render/RenderBackend.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Live emitters: registered on Play and dropped once nothing is left to draw, so idle pooled effects
// cost nothing per frame.
std::vector<ParticleEmitter*>& LiveEmitterList() {
    static std::vector<ParticleEmitter*> emitters;
    return emitters;
}

std::uint8_t ToByte(float value) noexcept {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

ParticleEmitter::ParticleEmitter() : ParticleEmitter(ParticleEmitterSettings{}) {}

ParticleEmitter::ParticleEmitter(const ParticleEmitterSettings& settings) { SetSettings(settings); }

// The shared list holds plain pointers, so an emitter must leave it before its memory goes.
ParticleEmitter::~ParticleEmitter() { Unregister(); }

void ParticleEmitter::SetSettings(const ParticleEmitterSettings& settings) {
    m_Settings = settings;
    ParticleEmitterSettings& s = m_Settings;
    // Capacity is settled first because the burst is limited by it: a burst of 50 with a capacity
    // of 32 becomes 32.
    s.MaxParticles = std::clamp(s.MaxParticles, 1, 4096);
    s.BurstCount = std::clamp(s.BurstCount, 0, s.MaxParticles);
    s.EmissionRate = std::max(0.0f, s.EmissionRate);
    s.EmissionDuration = std::max(0.0f, s.EmissionDuration);
    // Keeping lifetimes above zero is what makes the division by Lifetime in BuildBillboards
    // valid.
    s.LifetimeMin = std::max(0.01f, s.LifetimeMin);
    s.LifetimeMax = std::max(s.LifetimeMin, s.LifetimeMax);
    s.SpeedMax = std::max(s.SpeedMin, s.SpeedMax);
    s.ConeAngle = std::clamp(s.ConeAngle, 0.0f, 180.0f);
    s.Drag = std::clamp(s.Drag, 0.0f, 1.0f);
    // All slots are created here, and Emit only overwrites them, so emitting never grows the
    // vector.
    m_Particles.assign(static_cast<std::size_t>(s.MaxParticles), Particle{});
    m_Count = 0;
    m_Emitting = false;
    // A zero state would stay zero under xorshift and return 0 forever, so a zero seed becomes 1.
    m_RandomState = s.Seed != 0 ? s.Seed : 1u;
}

// The random state is not reset, so a replay continues the sequence rather than repeating the last
// burst. On a disabled emitter Register does nothing, and OnEnable adds it to the list later.
void ParticleEmitter::Play() {
    m_Count = 0;
    m_EmitTime = 0.0f;
    m_EmitCarry = 0.0f;
    m_Emitting = m_Settings.EmissionRate > 0.0f;
    Emit(m_Settings.BurstCount);
    Register();
}

void ParticleEmitter::Stop() noexcept { m_Emitting = false; }

// The emitter stays in the shared list until the next SimulateAll finds it has nothing left.
void ParticleEmitter::Clear() noexcept {
    m_Count = 0;
    m_Emitting = false;
}

float ParticleEmitter::Duration() const noexcept { return m_Settings.EmissionDuration + m_Settings.LifetimeMax; }

float ParticleEmitter::NextRandom() noexcept {
    // xorshift32: cheap, deterministic per emitter.
    std::uint32_t x = m_RandomState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    m_RandomState = x;
    // The top 24 bits fit a float exactly, so the result lies in 0..1 and never reaches 1; the
    // largest is 16777215 / 16777216.
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

void ParticleEmitter::Emit(int count) {
    if (count <= 0) {
        return;
    }
    const Transform& transform = GetTransform();
    const Vec3 origin = transform.Position();
    const Quat rotation = transform.Rotation();
    // Equal steps in z cover equal areas of a sphere, so a uniform z between this cosine and 1
    // spreads directions evenly. At 90 degrees z spans 0..1, a half sphere; at 180 degrees it
    // spans -1..1, every direction.
    const float cosCone = std::cos(glm::radians(m_Settings.ConeAngle));
    for (int i = 0; i < count && m_Count < m_Settings.MaxParticles; ++i) {
        // A direction uniform over the spherical cap around +Z, turned to the object's forward.
        const float z = 1.0f - NextRandom() * (1.0f - cosCone);
        const float angle = NextRandom() * 6.2831853f;
        // The max guards against rounding that would put a tiny negative number under the root.
        const float radius = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const Vec3 direction = rotation * Vec3(radius * std::cos(angle), radius * std::sin(angle), z);
        Particle& p = m_Particles[static_cast<std::size_t>(m_Count++)];
        Vec3 offset{0.0f};
        if (m_Settings.StartRadius > 0.0f) {
            offset = Vec3(NextRandom() - 0.5f, NextRandom() - 0.5f, NextRandom() - 0.5f) * (2.0f * m_Settings.StartRadius);
        }
        p.Position = origin + offset;
        p.Velocity = direction * (m_Settings.SpeedMin + NextRandom() * (m_Settings.SpeedMax - m_Settings.SpeedMin));
        p.Age = 0.0f;
        p.Lifetime = m_Settings.LifetimeMin + NextRandom() * (m_Settings.LifetimeMax - m_Settings.LifetimeMin);
    }
}

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    if (m_Emitting) {
        m_EmitTime += dt;
        // The fraction left over is carried to the next step, so low rates still emit at short
        // frame times. At 10 per second and steps of 0.25 s, the first step releases 2 and keeps
        // 0.5, and the second releases 3.
        m_EmitCarry += m_Settings.EmissionRate * dt;
        const int whole = static_cast<int>(m_EmitCarry);
        m_EmitCarry -= static_cast<float>(whole);
        Emit(whole);
        if (m_Settings.EmissionDuration > 0.0f && m_EmitTime >= m_Settings.EmissionDuration) {
            m_Emitting = false;
        }
    }
    // The power makes drag independent of the frame rate: with Drag 0.25, one step of 0.5 s keeps
    // half the velocity, and two such steps keep a quarter, as one full second does.
    const float keep = std::pow(m_Settings.Drag, dt);
    int alive = 0;
    for (int i = 0; i < m_Count; ++i) {
        // Survivors are moved down over expired particles in the same pass. The write slot never
        // passes the read slot, so nothing unread is overwritten, and the order is kept.
        Particle p = m_Particles[static_cast<std::size_t>(i)];
        p.Age += dt;
        if (p.Age >= p.Lifetime) {
            continue;
        }
        p.Velocity = (p.Velocity + m_Settings.Gravity * dt) * keep;
        p.Position += p.Velocity * dt;
        m_Particles[static_cast<std::size_t>(alive++)] = p;
    }
    m_Count = alive;
}

void ParticleEmitter::OnEnable() {
    // Particles frozen by a disable resume here; an emitter with nothing left stays out of the
    // list.
    if (IsAlive()) {
        Register();
    }
}

void ParticleEmitter::OnDisable() { Unregister(); }

void ParticleEmitter::Register() noexcept {
    // A second call must not add the emitter twice, because it stores only one slot.
    if (m_RegistryIndex >= 0 || !IsActiveAndEnabled()) {
        return;
    }
    auto& registry = LiveEmitterList();
    m_RegistryIndex = static_cast<std::ptrdiff_t>(registry.size());
    registry.push_back(this);
}

void ParticleEmitter::Unregister() noexcept {
    if (m_RegistryIndex < 0) {
        return;
    }
    auto& registry = LiveEmitterList();
    const auto index = static_cast<std::size_t>(m_RegistryIndex);
    // The last emitter fills the gap, so removal takes constant time: taking A out of A, B, C
    // leaves C, B, with C now at index 0. If this emitter is itself the last, these lines write
    // back its own values, so the reset to -1 has to come after them.
    registry[index] = registry.back();
    registry[index]->m_RegistryIndex = m_RegistryIndex;
    registry.pop_back();
    m_RegistryIndex = -1;
}

// The span views the list directly, so an emitter joining or leaving can invalidate it.
std::span<ParticleEmitter* const> ParticleEmitter::LiveEmitters() noexcept { return LiveEmitterList(); }

void ParticleEmitter::SimulateAll(float dt) {
    auto& registry = LiveEmitterList();
    // Walk backwards: an emitter that has nothing left leaves the registry in its own slot.
    for (std::size_t i = registry.size(); i-- > 0;) {
        ParticleEmitter* emitter = registry[i];
        emitter->Simulate(dt);
        // Leaving pulls the last entry into this slot, and the backward walk has already advanced
        // that one, so none is skipped or simulated twice.
        if (!emitter->IsAlive()) {
            emitter->Unregister();
        }
    }
}

void ParticleEmitter::BuildBillboards(const CameraPass& pass, std::uint32_t cullingMask,
                                      std::vector<ParticleVertex>& out) {
    // The pass's right and up span the view; scaled to unit length they face every quad to the camera.
    const Vec3 right = glm::normalize(pass.Right);
    const Vec3 up = glm::normalize(pass.Up);
    for (const ParticleEmitter* emitter : LiveEmitterList()) {
        const int layer = emitter->GetSceneObject().Layer();
        // The range test must come before the shift, since shifting a 32-bit mask by 32 or more is
        // undefined.
        if (layer < 0 || layer >= 32 || ((cullingMask >> layer) & 1u) == 0) {
            continue;
        }
        const ParticleEmitterSettings& s = emitter->m_Settings;
        for (int i = 0; i < emitter->m_Count; ++i) {
            const Particle& p = emitter->m_Particles[static_cast<std::size_t>(i)];
            // Runs from 0 at birth towards 1 at death. With the default sizes, halfway through
            // life the size is 0.075 and half is 0.0375.
            const float t = p.Age / p.Lifetime;
            const float half = 0.5f * (s.StartSize + (s.EndSize - s.StartSize) * t);
            const Vec4 color = s.StartColor + (s.EndColor - s.StartColor) * t;
            const std::uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
            const Vec3 r = right * half;
            const Vec3 u = up * half;
            // Corners run bottom-left, bottom-right, top-right, top-left, and UVS must keep the
            // same order.
            const Vec3 corners[4] = {p.Position - r - u, p.Position + r - u, p.Position + r + u, p.Position - r + u};
            static constexpr Vec2 UVS[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
            for (int c = 0; c < 4; ++c) {
                ParticleVertex& v = out.emplace_back();
                v.Position = corners[c];
                v.Uv = UVS[c];
                std::copy(std::begin(rgba), std::end(rgba), std::begin(v.Color));
            }
        }
    }
}

} // namespace engine
