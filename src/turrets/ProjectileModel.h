#pragma once

#include "effects/ParticleSystem.h"

#include "engine/audio/AudioClip.h"

#include <string>
#include <vector>

namespace engine {
class JsonReader;
}

namespace bulwark {

/// How a projectile flies and what its impact shows and does: a data asset of
/// `Resources/ProjectileModels/<name>.json`, named by the fire models that launch it.
///
/// The explosion's damage is this game's own rule: a guided missile's target takes the shot's full
/// damage on arrival, and every other living zombie whose body overlaps `explosionRadius` around
/// the blast takes `splashDamageFactor` times it; a swarm member has no target of its own, so with
/// factor 1 every zombie in its radius takes the swarm's damage. A bolt damages only its target.
struct ProjectileModel {
    /// World units per second, for missiles [Limit: 0 < min <= max].
    float minProjectileSpeed = 10.0f;
    float maxProjectileSpeed = 30.0f;
    /// One is played at random with each impact; resolved from the game's clip library by name.
    std::vector<engine::AudioClipPtr> impactClips;
    /// The hit effect played at impact [Limit: an effect kind, not NO_IMPACT or COUNT].
    ParticleSystem particleIndex = ParticleSystem::EXPLOSION;
    /// Radius of the blast's splash, world units; 0 for none [Limit: >= 0].
    float explosionRadius = 0.0f;
    /// Share of the shot's damage dealt to each zombie of the splash [Limit: 0..1].
    float splashDamageFactor = 0.0f;

    static ProjectileModel FromJson(engine::JsonReader& reader);

    /// The model of that name from `ProjectileModels/` (read on first use), or nullptr.
    [[nodiscard]] static const ProjectileModel* Find(const std::string& name);
    /// The names of every projectile model, in file-name order (for error messages).
    [[nodiscard]] static std::string KnownNames();
};

} // namespace bulwark
