#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class ParticleEmitter;
class SceneObject;
} // namespace engine

namespace bulwark {

/// Base of the small multi-effect players: a list of effect objects of which one plays at a time.
/// `SetParameters` restarts one and schedules `Deactivate` after its duration.
class ParticleEffectPlayer : public engine::Component {
public:
    /// Stops effect `particleSystemIndex`, activates its object, plays it, and deactivates after it.
    virtual void SetParameters(int particleSystemIndex);
    /// Deactivates the last effect's object and the player's own object.
    virtual void Deactivate();

    [[nodiscard]] int LastActiveIndex() const noexcept { return lastActiveIndex; }

    /// The effect objects, indexed by effect number; each carries its emitters.
    std::vector<engine::Handle<engine::SceneObject>> m_ParticleSystems;

protected:
    void OnFrame() override;
    /// Seconds effect `index` takes (its longest emitter).
    [[nodiscard]] float EffectDuration(int index) const;
    /// Restarts every emitter of effect `index`.
    void PlayEffect(int index);

    /// Collects the emitters of every effect object once (the effects' "renderers").
    void CollectRenderers();

    std::vector<std::vector<engine::Handle<engine::ParticleEmitter>>> m_Renderers;
    int lastActiveIndex = -1;
    double m_DeactivateTime = -1.0;
};

} // namespace bulwark
