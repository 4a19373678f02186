#pragma once

#include "effects/ParticleSystem.h"
#include "core/WeaponEnums.h"

#include "engine/render/ParticleEmitter.h"

#include <span>

namespace bulwark {

/// The look of every effect kind as billboard particle bursts, read from the data files of
/// `Resources/ParticleEffects/` on first use (impacts by kind under "Impacts/", cartridges by type
/// under "Cartridges/", "TracerTrail", "MuzzleFlash", "TurretMuzzleFlash"). An effect is one or more emitters played
/// together. Bad data throws a `ResourceError` naming file and field.
class ParticleEffectLibrary {
public:
    ParticleEffectLibrary() = delete;

    /// Reads every effect file now (at start-up, so bad data stops the start); later calls find them read.
    static void Load();

    /// The emitters of effect `kind` (empty for NO_IMPACT and COUNT).
    [[nodiscard]] static std::span<const engine::ParticleEmitterSettings> Effect(ParticleSystem kind);
    /// The burst of an ejected cartridge of `type`.
    [[nodiscard]] static const engine::ParticleEmitterSettings& Cartridge(CartridgeType type);
    /// The trail of a missing shot's tracer.
    [[nodiscard]] static const engine::ParticleEmitterSettings& TracerTrail();
    /// The muzzle flash of the gun in view.
    [[nodiscard]] static const engine::ParticleEmitterSettings& MuzzleFlash();
    /// A turret's muzzle flash: larger and brighter, to read from the pause camera and across the field.
    [[nodiscard]] static const engine::ParticleEmitterSettings& TurretMuzzleFlash();
    /// Seconds until every emitter of `kind` has finished (0 for none).
    [[nodiscard]] static float Duration(ParticleSystem kind);
};

} // namespace bulwark
