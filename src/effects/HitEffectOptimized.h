#pragma once

#include "effects/ParticleSystem.h"
#include "core/IFrequentPoolableObject.h"

#include "engine/audio/AudioClip.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <vector>

namespace engine {
class AudioSource;
class ParticleEmitter;
class SceneObject;
} // namespace engine

namespace bulwark {

/// A pooled multi-effect: carries every effect kind (one child per `ParticleSystem` value) and shows
/// only the one asked for. A free member is parked off world with its emitters disabled; playing
/// moves it, enables one effect's emitters and restarts them, and parks it again once the effect's
/// time is over. Allocates nothing per play.
class HitEffectOptimized final : public engine::Component, public IFrequentPoolableObject {
public:
    /// Where free members wait (designer data; far below the battlefield).
    static constexpr engine::Vec3 DEFAULT_OFF_WORLD_POSITION{0.0f, -1000.0f, 0.0f};

    /// A pool member under `container` (nullptr: a root object): the object, one child per effect
    /// kind with its emitters, and an audio source. Parked at once.
    static HitEffectOptimized& Create(engine::SceneObject* container);

    /// Plays effect `particleSystemIndex` and, when given, `clipToPlay` once.
    void SetParameters(const engine::AudioClipPtr& clipToPlay, int particleSystemIndex);
    /// Plays an effect without sound.
    void PlayOne(int particleSystemIndex);

    void Activate(engine::Vec3 target) override;
    void Deactivate() override;
    [[nodiscard]] bool BeingUsed() const override;

    [[nodiscard]] int LastActiveIndex() const noexcept { return lastActiveIndex; }
    /// The emitters of effect `index` (its "renderers").
    [[nodiscard]] const std::vector<engine::Handle<engine::ParticleEmitter>>& Renderers(int index) const;

    engine::Vec3 m_OffWorldPosition = DEFAULT_OFF_WORLD_POSITION;

protected:
    void OnFrame() override;

private:
    void SetEffectEnabled(int index, bool enabled);

    engine::Handle<engine::AudioSource> m_AudioSource;
    std::array<std::vector<engine::Handle<engine::ParticleEmitter>>, PARTICLE_SYSTEM_COUNT> m_Renderers;
    int lastActiveIndex = -1;
    double m_DeactivateTime = -1.0;
};

} // namespace bulwark
