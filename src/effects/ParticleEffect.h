#pragma once

#include "engine/render/ParticleEmitter.h"

#include <vector>

namespace engine {
class JsonReader;
}

namespace bulwark {

/// One effect: a data file of `Resources/ParticleEffects/` holding the emitters played together
/// ({"emitters": [...]}). An emitter's field names are the engine settings' names in camelCase
/// ("burstCount", "startColor"); a field left out keeps the engine's default. Values out of their
/// limits are errors naming the field.
struct ParticleEffect {
    /// At least one.
    std::vector<engine::ParticleEmitterSettings> emitters;

    static ParticleEffect FromJson(engine::JsonReader& reader);
};

} // namespace bulwark
