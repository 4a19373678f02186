#include "effects/ParticleEffectLibrary.h"

#include <algorithm>
#include <array>
#include <vector>

namespace bulwark {
namespace {

using Settings = engine::ParticleEmitterSettings;
using engine::Vec3;
using engine::Vec4;

// Impacts are seen from tens of metres away: every spray and puff is drawn this much larger.
constexpr float IMPACT_SCALE = 2.0f;

// A spray of chips or drops out of the surface.
Settings Spray(Vec4 color, int count, float speed, float size, float life, std::uint32_t seed) {
    size *= IMPACT_SCALE;
    Settings s;
    s.BurstCount = count;
    s.MaxParticles = count;
    s.SpeedMin = speed * 0.4f;
    s.SpeedMax = speed;
    s.ConeAngle = 45.0f;
    s.StartSize = size;
    s.EndSize = size * 0.5f;
    s.LifetimeMin = life * 0.5f;
    s.LifetimeMax = life;
    s.StartColor = color;
    s.EndColor = Vec4(Vec3(color) * 0.6f, 0.0f);
    s.Seed = seed;
    return s;
}

// A slow puff that grows and fades.
Settings Puff(Vec4 color, int count, float size, float life, std::uint32_t seed) {
    size *= IMPACT_SCALE;
    Settings s;
    s.BurstCount = count;
    s.MaxParticles = count;
    s.SpeedMin = 0.2f;
    s.SpeedMax = 0.9f;
    s.ConeAngle = 70.0f;
    s.Gravity = Vec3(0.0f, 0.3f, 0.0f);
    s.Drag = 0.2f;
    s.StartSize = size * 0.5f;
    s.EndSize = size * 1.6f;
    s.LifetimeMin = life * 0.6f;
    s.LifetimeMax = life;
    s.StartColor = color;
    s.EndColor = Vec4(Vec3(color), 0.0f);
    s.Seed = seed;
    return s;
}

// A bright energy flash with sparks.
Settings Flash(Vec4 color, float size, std::uint32_t seed) {
    Settings s = Spray(color, 16, 6.0f, size * 0.3f, 0.35f, seed);
    s.Gravity = Vec3(0.0f);
    s.ConeAngle = 90.0f;
    s.EndColor = Vec4(1.0f, 1.0f, 1.0f, 0.0f);
    return s;
}

struct Effect {
    std::vector<Settings> emitters;
};

std::array<Effect, PARTICLE_SYSTEM_COUNT> BuildEffects() {
    std::array<Effect, PARTICLE_SYSTEM_COUNT> effects;
    const auto set = [&](ParticleSystem kind, std::vector<Settings> emitters) {
        effects[static_cast<std::size_t>(kind)].emitters = std::move(emitters);
    };
    const Vec4 blood{0.55f, 0.02f, 0.02f, 1.0f};
    const Vec4 dirt{0.42f, 0.32f, 0.2f, 1.0f};
    const Vec4 wood{0.6f, 0.45f, 0.25f, 1.0f};
    const Vec4 concrete{0.65f, 0.65f, 0.62f, 1.0f};
    const Vec4 spark{1.0f, 0.85f, 0.4f, 1.0f};
    const Vec4 smoke{0.35f, 0.33f, 0.3f, 0.6f};
    set(ParticleSystem::SOFT_BODY, {Spray(blood, 14, 3.5f, 0.09f, 0.5f, 11), Puff(Vec4(0.4f, 0.0f, 0.0f, 0.5f), 4, 0.25f, 0.5f, 12)});
    set(ParticleSystem::DIRT_IMPACT, {Spray(dirt, 14, 4.0f, 0.08f, 0.6f, 21), Puff(Vec4(0.5f, 0.42f, 0.3f, 0.5f), 5, 0.4f, 0.9f, 22)});
    set(ParticleSystem::WOOD_IMPACT, {Spray(wood, 12, 4.5f, 0.07f, 0.6f, 31), Puff(Vec4(0.55f, 0.45f, 0.3f, 0.4f), 3, 0.3f, 0.7f, 32)});
    Settings sparks = Spray(spark, 16, 7.0f, 0.04f, 0.35f, 41);
    sparks.EndColor = Vec4(1.0f, 0.4f, 0.1f, 0.0f);
    set(ParticleSystem::METAL_IMPACT, {sparks, Puff(smoke, 3, 0.25f, 0.5f, 42)});
    Settings fire = Puff(Vec4(1.0f, 0.6f, 0.15f, 1.0f), 24, 1.2f, 0.6f, 51);
    fire.SpeedMax = 4.0f;
    fire.ConeAngle = 180.0f;
    fire.EndColor = Vec4(0.6f, 0.1f, 0.0f, 0.0f);
    Settings explosionSmoke = Puff(Vec4(0.2f, 0.2f, 0.2f, 0.7f), 16, 2.0f, 1.6f, 52);
    explosionSmoke.ConeAngle = 180.0f;
    explosionSmoke.SpeedMax = 2.0f;
    Settings debris = Spray(Vec4(0.3f, 0.25f, 0.2f, 1.0f), 20, 9.0f, 0.12f, 1.0f, 53);
    debris.ConeAngle = 80.0f;
    set(ParticleSystem::EXPLOSION, {fire, explosionSmoke, debris});
    Settings build = Puff(Vec4(0.8f, 0.75f, 0.6f, 0.7f), 20, 0.8f, 1.2f, 61);
    build.ConeAngle = 180.0f;
    Settings buildSparks = Flash(Vec4(0.4f, 0.9f, 1.0f, 1.0f), 0.6f, 62);
    set(ParticleSystem::CONSTRUCTION, {build, buildSparks});
    set(ParticleSystem::AUTOMATIC_GUN_V1_IMPACT, {Spray(spark, 10, 6.0f, 0.05f, 0.3f, 71), Puff(smoke, 3, 0.3f, 0.5f, 72)});
    set(ParticleSystem::AUTOMATIC_GUN_V2_IMPACT, {Spray(Vec4(1.0f, 0.6f, 0.2f, 1.0f), 14, 7.0f, 0.06f, 0.35f, 81), Puff(smoke, 4, 0.35f, 0.6f, 82)});
    Settings cannon = fire;
    cannon.BurstCount = cannon.MaxParticles = 16;
    cannon.StartSize = 0.4f;
    cannon.EndSize = 1.2f;
    set(ParticleSystem::TANK_CANNON_V1_IMPACT, {cannon, Puff(smoke, 8, 1.0f, 1.2f, 92)});
    Settings cannon2 = cannon;
    cannon2.StartColor = Vec4(1.0f, 0.85f, 0.3f, 1.0f);
    set(ParticleSystem::TANK_CANNON_V2_IMPACT, {cannon2, Puff(smoke, 10, 1.2f, 1.4f, 102)});
    set(ParticleSystem::GAUSS_V1_IMPACT, {Flash(Vec4(0.5f, 0.8f, 1.0f, 1.0f), 0.6f, 111), Puff(Vec4(0.6f, 0.85f, 1.0f, 0.6f), 4, 0.4f, 0.4f, 112)});
    set(ParticleSystem::BLUE_SMALL_PLASMA_V1_IMPACT, {Flash(Vec4(0.3f, 0.5f, 1.0f, 1.0f), 0.4f, 121)});
    set(ParticleSystem::BLUE_BIG_PLASMA_V1_IMPACT, {Flash(Vec4(0.3f, 0.5f, 1.0f, 1.0f), 1.0f, 131), Puff(Vec4(0.3f, 0.5f, 1.0f, 0.6f), 6, 0.8f, 0.6f, 132)});
    set(ParticleSystem::RED_MIDDLE_PLASMA_V1_IMPACT, {Flash(Vec4(1.0f, 0.25f, 0.2f, 1.0f), 0.7f, 141)});
    set(ParticleSystem::VIOLET_BIG_PLASMA_V1_IMPACT, {Flash(Vec4(0.7f, 0.3f, 1.0f, 1.0f), 1.0f, 151), Puff(Vec4(0.7f, 0.3f, 1.0f, 0.6f), 6, 0.8f, 0.6f, 152)});
    set(ParticleSystem::EPC_V1_IMPACT, {Flash(Vec4(0.4f, 1.0f, 0.5f, 1.0f), 0.7f, 161)});
    set(ParticleSystem::CONCRETE_IMPACT, {Spray(concrete, 14, 4.5f, 0.07f, 0.55f, 171), Puff(Vec4(0.7f, 0.7f, 0.68f, 0.5f), 5, 0.4f, 0.9f, 172)});
    Settings dust = Puff(Vec4(0.7f, 0.62f, 0.5f, 0.65f), 24, 2.0f, 1.8f, 181);
    dust.ConeAngle = 180.0f;
    dust.SpeedMax = 2.5f;
    set(ParticleSystem::DUST_EXPLOSION, {dust});
    Settings scatter = Spray(blood, 24, 4.0f, 0.12f, 0.8f, 191);
    scatter.ConeAngle = 180.0f;
    set(ParticleSystem::BLOOD_SCATTER, {scatter, Puff(Vec4(0.45f, 0.0f, 0.0f, 0.5f), 6, 0.5f, 0.7f, 192)});
    Settings smallDust = dust;
    smallDust.BurstCount = smallDust.MaxParticles = 10;
    smallDust.StartSize = 0.4f;
    smallDust.EndSize = 1.0f;
    smallDust.Seed = 201;
    set(ParticleSystem::SMALL_DUST_EXPLOSION, {smallDust});
    return effects;
}

const std::array<Effect, PARTICLE_SYSTEM_COUNT>& Effects() {
    static const auto effects = BuildEffects();
    return effects;
}

Settings CartridgeSettings(float size, Vec4 color, std::uint32_t seed) {
    Settings s;
    s.BurstCount = 1;
    s.MaxParticles = 1;
    s.SpeedMin = 1.5f;
    s.SpeedMax = 2.0f;
    s.ConeAngle = 15.0f;
    s.Gravity = Vec3(0.0f, -9.81f, 0.0f);
    s.StartSize = size;
    s.EndSize = size;
    s.LifetimeMin = 0.6f;
    s.LifetimeMax = 0.6f;
    s.StartColor = color;
    s.EndColor = Vec4(Vec3(color), 0.6f);
    s.Seed = seed;
    return s;
}

} // namespace

std::span<const engine::ParticleEmitterSettings> ParticleEffectLibrary::Effect(ParticleSystem kind) {
    const int index = static_cast<int>(kind);
    if (index < 0 || index >= PARTICLE_SYSTEM_COUNT) {
        return {};
    }
    return Effects()[static_cast<std::size_t>(index)].emitters;
}

const engine::ParticleEmitterSettings& ParticleEffectLibrary::Cartridge(CartridgeType type) {
    static const std::array<Settings, 3> cartridges = {
        CartridgeSettings(0.012f, Vec4(0.85f, 0.65f, 0.25f, 1.0f), 301),
        CartridgeSettings(0.016f, Vec4(0.9f, 0.7f, 0.3f, 1.0f), 302),
        CartridgeSettings(0.022f, Vec4(0.75f, 0.1f, 0.1f, 1.0f), 303),
    };
    const auto index = static_cast<std::size_t>(std::clamp(static_cast<int>(type), 0, 2));
    return cartridges[index];
}

const engine::ParticleEmitterSettings& ParticleEffectLibrary::TracerTrail() {
    static const Settings trail = [] {
        Settings s;
        s.BurstCount = 1;
        s.MaxParticles = 48;
        s.EmissionRate = 240.0f;
        s.EmissionDuration = 0.6f;
        s.SpeedMin = 0.0f;
        s.SpeedMax = 0.0f;
        s.Gravity = Vec3(0.0f);
        s.StartSize = 0.06f;
        s.EndSize = 0.01f;
        s.LifetimeMin = 0.12f;
        s.LifetimeMax = 0.12f;
        s.StartColor = Vec4(1.0f, 0.9f, 0.55f, 0.9f);
        s.EndColor = Vec4(1.0f, 0.6f, 0.2f, 0.0f);
        s.Seed = 401;
        return s;
    }();
    return trail;
}

const engine::ParticleEmitterSettings& ParticleEffectLibrary::MuzzleFlash() {
    static const Settings flash = [] {
        Settings s;
        s.BurstCount = 6;
        s.MaxParticles = 6;
        s.SpeedMin = 0.2f;
        s.SpeedMax = 0.8f;
        s.ConeAngle = 25.0f;
        s.Gravity = Vec3(0.0f);
        s.StartSize = 0.05f;
        s.EndSize = 0.02f;
        s.LifetimeMin = 0.04f;
        s.LifetimeMax = 0.06f;
        s.StartColor = Vec4(1.0f, 0.85f, 0.45f, 1.0f);
        s.EndColor = Vec4(1.0f, 0.45f, 0.1f, 0.0f);
        s.Seed = 501;
        return s;
    }();
    return flash;
}

float ParticleEffectLibrary::Duration(ParticleSystem kind) {
    float duration = 0.0f;
    for (const Settings& s : Effect(kind)) {
        duration = std::max(duration, s.EmissionDuration + s.LifetimeMax);
    }
    return duration;
}

} // namespace bulwark
