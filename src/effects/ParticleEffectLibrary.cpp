/*
 * Loads the particle settings from the resource folder and hands out views of them. Each group
 * sits in a function-local static, so the first access reads its files and later ones return the
 * same objects, which keeps the returned spans and references valid while the program runs. Load
 * only touches each group once to bring that reading, and its errors, forward. Impacts may have
 * several emitters, while the other groups go through LoadSingleEmitter and must have exactly one.
 */
#include "effects/ParticleEffectLibrary.h"

#include "effects/ParticleEffect.h"

#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace bulwark {
namespace {

using Settings = engine::ParticleEmitterSettings;

constexpr std::string_view FOLDER = "ParticleEffects/";

// The reference points into the loaded resource; the callers here copy from it into their own
// statics instead of keeping it.
const std::vector<Settings>& LoadEffect(const std::string& path) {
    return engine::Resources::Load<ParticleEffect>(std::string(FOLDER) + path).Value.emitters;
}

// Cartridges, the tracer trail and the muzzle flashes are one emitter each.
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
        // The skipped kind keeps an empty list at its index, so the enum value can still be used
        // directly as the array position.
        if (kind != ParticleSystem::NO_IMPACT) {
            effects[static_cast<std::size_t>(index)] = LoadEffect("Impacts/" + std::string(engine::EnumName(kind)));
        }
    }
    return effects;
}

const std::array<std::vector<Settings>, PARTICLE_SYSTEM_COUNT>& Impacts() {
    // Initialised once, even with several threads calling. If loading throws, the static stays
    // uninitialised and the next call tries again.
    static const auto effects = LoadImpacts();
    return effects;
}

} // namespace

void ParticleEffectLibrary::Load() {
    static_cast<void>(Impacts());
    // One type is enough, because the first call fills the array for all three cartridge types.
    static_cast<void>(Cartridge(CartridgeType::PISTOL));
    static_cast<void>(TracerTrail());
    static_cast<void>(MuzzleFlash());
    static_cast<void>(TurretMuzzleFlash());
}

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
    // An out-of-range type falls back to the nearest slot, so 7 becomes 2 and -1 becomes 0. The
    // array order above has to follow the enum values for this index to fit.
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

const engine::ParticleEmitterSettings& ParticleEffectLibrary::TurretMuzzleFlash() {
    static const Settings flash = LoadSingleEmitter("TurretMuzzleFlash");
    return flash;
}

float ParticleEffectLibrary::Duration(ParticleSystem kind) {
    float duration = 0.0f;
    for (const Settings& s : Effect(kind)) {
        // A particle emitted at the last moment may live for the longest lifetime, so both are
        // added. Emitters with 0.2 + 0.5 and 0 + 1.0 seconds run together and give 1.0, not 1.7.
        duration = std::max(duration, s.EmissionDuration + s.LifetimeMax);
    }
    return duration;
}

} // namespace bulwark
