#pragma once

#include "effects/ParticleEffectPlayer.h"
#include "core/IFrequentPoolableObject.h"

#include "engine/math/Math.h"

namespace bulwark {

/// An ejected cartridge: one effect per `CartridgeType` (0 pistol, 1 rifle, 2 shotgun). Pooled
/// (frequent pool): it stays active and is parked off world while free.
class CartridgeEffectPlayer final : public ParticleEffectPlayer, public IFrequentPoolableObject {
public:
    static constexpr engine::Vec3 DEFAULT_OFF_WORLD_POSITION{0.0f, -1000.0f, 0.0f};

    /// A pool member under `container` (nullptr: a root object), parked at once.
    static CartridgeEffectPlayer& Create(engine::SceneObject* container);

    /// Restarts effect `index` (a `CartridgeType`) and parks again after its duration.
    void SetParameters(int index) override;
    void Activate(engine::Vec3 target) override;
    /// Disables the last effect's emitters and parks off world.
    void Deactivate() override;
    [[nodiscard]] bool BeingUsed() const override;

    engine::Vec3 m_OffWorldPosition = DEFAULT_OFF_WORLD_POSITION;
};

} // namespace bulwark
