#pragma once

#include "core/IFrequentPoolableObject.h"

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class ParticleEmitter;
class SceneObject;
} // namespace engine

namespace bulwark {

/// The visible trail of a shot that hit nothing: flies along its forward axis at its speed and
/// leaves a short streak of particles. Pooled (frequent pool): parked off world while free.
class BulletTracer final : public engine::Component, public IFrequentPoolableObject {
public:
    static constexpr engine::Vec3 DEFAULT_OFF_WORLD_POSITION{0.0f, -1000.0f, 0.0f};

    /// A pool member under `container` (nullptr: a root object), parked at once.
    static BulletTracer& Create(engine::SceneObject* container);

    /// Units per second along the forward axis.
    void SetVelocity(float speed) noexcept { m_Speed = speed; }
    [[nodiscard]] float Velocity() const noexcept { return m_Speed; }
    /// Moves to `position`, starts the trail and flies until the trail's time is over.
    void Activate(engine::Vec3 position) override;
    void Deactivate() override;
    [[nodiscard]] bool BeingUsed() const override;

    engine::Vec3 m_OffWorldPosition = DEFAULT_OFF_WORLD_POSITION;

protected:
    void OnFrame() override;

private:
    engine::Handle<engine::ParticleEmitter> m_ParticleSystem;
    float m_Speed = 50.0f;
    double m_DeactivateTime = -1.0;
};

} // namespace bulwark
