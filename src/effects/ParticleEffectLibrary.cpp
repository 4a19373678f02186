#include "effects/ParticleEffectLibrary.h"

#include "engine/resources/JsonReader.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace bulwark {
namespace {

using Settings = engine::ParticleEmitterSettings;

constexpr int MAX_PARTICLES_LIMIT = 4096;

// One emitter of an effect file; a field left out keeps the engine's default.
struct EmitterAsset {
    Settings settings;

    static EmitterAsset FromJson(engine::JsonReader& reader) {
        const Settings d;
        Settings s;
        s.BurstCount = reader.Optional<int>("burstCount", d.BurstCount);
        s.MaxParticles = reader.Optional<int>("maxParticles", d.MaxParticles);
        s.EmissionRate = reader.Optional<float>("emissionRate", d.EmissionRate);
        s.EmissionDuration = reader.Optional<float>("emissionDuration", d.EmissionDuration);
        s.LifetimeMin = reader.Optional<float>("lifetimeMin", d.LifetimeMin);
        s.LifetimeMax = reader.Optional<float>("lifetimeMax", d.LifetimeMax);
        s.SpeedMin = reader.Optional<float>("speedMin", d.SpeedMin);
        s.SpeedMax = reader.Optional<float>("speedMax", d.SpeedMax);
        s.ConeAngle = reader.Optional<float>("coneAngle", d.ConeAngle);
        s.Gravity = reader.Optional<engine::Vec3>("gravity", d.Gravity);
        s.Drag = reader.Optional<float>("drag", d.Drag);
        s.StartRadius = reader.Optional<float>("startRadius", d.StartRadius);
        s.StartSize = reader.Optional<float>("startSize", d.StartSize);
        s.EndSize = reader.Optional<float>("endSize", d.EndSize);
        s.StartColor = reader.Optional<engine::Vec4>("startColor", d.StartColor);
        s.EndColor = reader.Optional<engine::Vec4>("endColor", d.EndColor);
        s.Seed = reader.Optional<std::uint32_t>("seed", d.Seed);

        if (s.MaxParticles < 1 || s.MaxParticles > MAX_PARTICLES_LIMIT) {
            reader.Fail("maxParticles", "must be 1.." + std::to_string(MAX_PARTICLES_LIMIT));
        }
        if (s.BurstCount < 0 || s.BurstCount > s.MaxParticles) {
            reader.Fail("burstCount", "must be 0..maxParticles (" + std::to_string(s.MaxParticles) + ")");
        }
        for (const auto& [key, value] : {std::pair{"emissionRate", s.EmissionRate},
                                         {"emissionDuration", s.EmissionDuration}, {"lifetimeMin", s.LifetimeMin},
                                         {"speedMin", s.SpeedMin}, {"startRadius", s.StartRadius},
                                         {"startSize", s.StartSize}, {"endSize", s.EndSize}}) {
            if (value < 0.0f) {
                reader.Fail(key, "must not be negative");
            }
        }
        if (s.LifetimeMax < s.LifetimeMin) {
            reader.Fail("lifetimeMax", "must not be less than lifetimeMin");
        }
        if (s.SpeedMax < s.SpeedMin) {
            reader.Fail("speedMax", "must not be less than speedMin");
        }
        if (s.ConeAngle < 0.0f || s.ConeAngle > 180.0f) {
            reader.Fail("coneAngle", "must be 0..180 degrees");
        }
        if (s.Drag < 0.0f || s.Drag > 1.0f) {
            reader.Fail("drag", "must be 0..1");
        }
        return {s};
    }
};

// A file of ParticleEffects/: the emitters played together.
struct EffectAsset {
    std::vector<Settings> emitters;

    static EffectAsset FromJson(engine::JsonReader& reader) {
        EffectAsset effect;
        for (const EmitterAsset& emitter : reader.Required<std::vector<EmitterAsset>>("emitters")) {
            effect.emitters.push_back(emitter.settings);
        }
        if (effect.emitters.empty()) {
            reader.Fail("emitters", "needs at least one emitter");
        }
        return effect;
    }
};

constexpr std::string_view FOLDER = "ParticleEffects/";

const std::vector<Settings>& LoadEffect(const std::string& path) {
    return engine::Resources::Load<EffectAsset>(std::string(FOLDER) + path).Value.emitters;
}

// Cartridges, the tracer trail and the muzzle flash are one emitter each.
Settings LoadSingleEmitter(const std::string& path) {
    const std::vector<Settings>& emitters = LoadEffect(path);
    if (emitters.size() != 1) {
        throw engine::ResourceError((engine::Resources::Root() / FOLDER / (path + ".json")).string() +
                                    ": emitters: needs exactly one emitter");
    }
    return emitters.front();
}

// Every impact kind but NO_IMPACT has its file "Impacts/<kind>.json".
std::array<std::vector<Settings>, PARTICLE_SYSTEM_COUNT> LoadImpacts() {
    std::array<std::vector<Settings>, PARTICLE_SYSTEM_COUNT> effects;
    for (int index = 0; index < PARTICLE_SYSTEM_COUNT; ++index) {
        const auto kind = static_cast<ParticleSystem>(index);
        if (kind != ParticleSystem::NO_IMPACT) {
            effects[static_cast<std::size_t>(index)] = LoadEffect("Impacts/" + std::string(engine::EnumName(kind)));
        }
    }
    return effects;
}

const std::array<std::vector<Settings>, PARTICLE_SYSTEM_COUNT>& Impacts() {
    static const auto effects = LoadImpacts();
    return effects;
}

} // namespace

std::span<const engine::ParticleEmitterSettings> ParticleEffectLibrary::Effect(ParticleSystem kind) {
    const int index = static_cast<int>(kind);
    if (index < 0 || index >= PARTICLE_SYSTEM_COUNT) {
        return {};
    }
    return Impacts()[static_cast<std::size_t>(index)];
}

const engine::ParticleEmitterSettings& ParticleEffectLibrary::Cartridge(CartridgeType type) {
    static const std::array<Settings, 3> cartridges = {
        LoadSingleEmitter("Cartridges/" + std::string(engine::EnumName(CartridgeType::PISTOL))),
        LoadSingleEmitter("Cartridges/" + std::string(engine::EnumName(CartridgeType::RIFLE))),
        LoadSingleEmitter("Cartridges/" + std::string(engine::EnumName(CartridgeType::SHOUTGUN))),
    };
    const auto index = static_cast<std::size_t>(std::clamp(static_cast<int>(type), 0, 2));
    return cartridges[index];
}

const engine::ParticleEmitterSettings& ParticleEffectLibrary::TracerTrail() {
    static const Settings trail = LoadSingleEmitter("TracerTrail");
    return trail;
}

const engine::ParticleEmitterSettings& ParticleEffectLibrary::MuzzleFlash() {
    static const Settings flash = LoadSingleEmitter("MuzzleFlash");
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
