#pragma once

#include "effects/HitInfo.h"
#include "effects/ParticleSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <span>
#include <vector>

namespace bulwark {

class HitEffectOptimized;

/// Plays every impact of the game (shots, turret rays, explosions, blood, construction, dust) as a
/// pooled particle effect with a sound, facing out of the surface. Picks the effect of a surface
/// from its table keyed by layer. Registered in the manager registry.
class HitEffectsManager final : public engine::Component {
public:
    /// One row of the surface table.
    struct HitEffectParam {
        std::uint32_t mask = 0;                     ///< the one layer of this row (a single bit)
        std::vector<engine::AudioClipPtr> audioClips; ///< one is picked at random per impact
        ParticleSystem particleSystem = ParticleSystem::METAL_IMPACT;
        bool overrideHitEffect = false;             ///< the surface wins over a weapon's own effect
    };
    /// An explicit impact: where, facing what, which effect and sounds.
    struct HitPlayInfo {
        engine::Vec3 position{0.0f};
        engine::Vec3 normal{0.0f, 1.0f, 0.0f};
        std::span<const engine::AudioClipPtr> audioClips;
        ParticleSystem particleSystem = ParticleSystem::METAL_IMPACT;
    };

    /// Starts with the default surface table: one row per layer a bullet can strike.
    HitEffectsManager();

    /// The default table (designer data): flesh on "Zombie" and "BossCharacter", dirt, wood, metal
    /// and concrete on their surfaces and obstacles, concrete on "Road".
    [[nodiscard]] static std::vector<HitEffectParam> DefaultSurfaceTable();

    /// The surface effect of the layer in `hitInfo`; an invalid record is ignored. False when the
    /// layer has no row (logged as an error): the caller abandons that impact.
    bool PlayEffectOnPoint(const HitInfo& hitInfo);
    /// An explicit effect at `hitPlayInfo.position`.
    void PlayEffectOnPoint(const HitPlayInfo& hitPlayInfo);
    /// The first row whose mask is the one bit of `layer`; nullptr (with an error) when none.
    [[nodiscard]] const HitEffectParam* GetHitEffectParamOfLayer(int layer) const;

    /// The surface table (designer data).
    std::vector<HitEffectParam> m_HitEffectParams;

private:
    void Play(HitEffectOptimized& effect, engine::Vec3 position, engine::Vec3 normal,
              std::span<const engine::AudioClipPtr> clips, ParticleSystem particleSystem);
};

} // namespace bulwark
