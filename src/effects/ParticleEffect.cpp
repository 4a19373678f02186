/*
 * Reads an effect's emitter list from JSON and checks it field by field. Each list element is read
 * as an EmitterAsset, whose FromJson fills the engine settings and reports values outside their
 * limits through the reader. ParticleEffect::FromJson then unwraps the settings into a plain list
 * in file order, so later users handle engine types only.
 */
#include "effects/ParticleEffect.h"

#include "engine/resources/JsonReader.h"

#include <string>
#include <utility>

namespace bulwark {
namespace {

using Settings = engine::ParticleEmitterSettings;

// Upper limit for maxParticles, and through it for burstCount as well.
constexpr int MAX_PARTICLES_LIMIT = 4096;

// One emitter of an effect file; a field left out keeps the engine's default.
struct EmitterAsset {
    // The wrapper exists to give the engine's settings type a FromJson of its own for reading list
    // elements.
    Settings settings;

    static EmitterAsset FromJson(engine::JsonReader& reader) {
        // A default-constructed object supplies the fallbacks, so a changed engine default reaches
        // the files that leave the field out.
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

        // Checked before burstCount because it is the upper bound there: with maxParticles 100 a
        // burst of 100 passes and 101 fails.
        if (s.MaxParticles < 1 || s.MaxParticles > MAX_PARTICLES_LIMIT) {
            reader.Fail("maxParticles", "must be 1.." + std::to_string(MAX_PARTICLES_LIMIT));
        }
        if (s.BurstCount < 0 || s.BurstCount > s.MaxParticles) {
            reader.Fail("burstCount", "must be 0..maxParticles (" + std::to_string(s.MaxParticles) + ")");
        }
        // Each key is paired with its value so the error can name the field. lifetimeMax and
        // speedMax are absent because the checks below hold them at or above minimums that are
        // tested here.
        for (const auto& [key, value] : {std::pair{"emissionRate", s.EmissionRate},
                                         {"emissionDuration", s.EmissionDuration}, {"lifetimeMin", s.LifetimeMin},
                                         {"speedMin", s.SpeedMin}, {"startRadius", s.StartRadius},
                                         {"startSize", s.StartSize}, {"endSize", s.EndSize}}) {
            if (value < 0.0f) {
                reader.Fail(key, "must not be negative");
            }
        }
        // Equal values are allowed and give each particle the same lifetime; the speed check below
        // works the same way.
        if (s.LifetimeMax < s.LifetimeMin) {
            reader.Fail("lifetimeMax", "must not be less than lifetimeMin");
        }
        if (s.SpeedMax < s.SpeedMin) {
            reader.Fail("speedMax", "must not be less than speedMin");
        }
        if (s.ConeAngle < 0.0f || s.ConeAngle > 180.0f) {
            reader.Fail("coneAngle", "must be 0..180 degrees");
        }
        // Both ends are accepted, so 0 and 1 are valid values.
        if (s.Drag < 0.0f || s.Drag > 1.0f) {
            reader.Fail("drag", "must be 0..1");
        }
        return {s};
    }
};

} // namespace

ParticleEffect ParticleEffect::FromJson(engine::JsonReader& reader) {
    ParticleEffect effect;
    for (const EmitterAsset& emitter : reader.Required<std::vector<EmitterAsset>>("emitters")) {
        effect.emitters.push_back(emitter.settings);
    }
    // Required asks for the key, but a list that is present can still be empty, so that case is
    // checked separately.
    if (effect.emitters.empty()) {
        reader.Fail("emitters", "needs at least one emitter");
    }
    return effect;
}

} // namespace bulwark
