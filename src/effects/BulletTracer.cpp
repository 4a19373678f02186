/*
 * Runs a pooled streak of particles whose position doubles as its in-use flag. Create attaches a
 * disabled emitter and parks the object; Activate moves it into the world and sets a game-time
 * deadline; OnFrame flies it forward until that deadline, then has Deactivate park it again.
 */
#include "effects/BulletTracer.h"

#include "effects/ParticleEffectLibrary.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace bulwark {

BulletTracer& BulletTracer::Create(engine::SceneObject* container) {
    engine::SceneObject& object = container != nullptr ? container->CreateChild("BulletTracer")
                                                       : engine::Engine::Get().CreateObject("BulletTracer");
    auto& tracer = object.AddComponent<BulletTracer>();
    auto& trail = object.AddComponent<engine::ParticleEmitter>(ParticleEffectLibrary::TracerTrail());
    trail.SetEnabled(false);
    tracer.m_ParticleSystem = &trail;
    object.GetTransform().SetPosition(tracer.m_OffWorldPosition);
    return tracer;
}

void BulletTracer::Activate(engine::Vec3 position) {
    GetTransform().SetPosition(position);
    if (engine::ParticleEmitter* trail = m_ParticleSystem.Get()) {
        trail->SetEnabled(true);
        trail->Play();
        m_DeactivateTime = engine::Time::GameTime() + trail->Duration();
    } else {
        // Without an emitter the deadline is now, so the next OnFrame parks the tracer instead of
        // leaving it in use.
        m_DeactivateTime = engine::Time::GameTime();
    }
}

void BulletTracer::Deactivate() {
    if (engine::ParticleEmitter* trail = m_ParticleSystem.Get()) {
        trail->Clear();
        trail->SetEnabled(false);
    }
    m_DeactivateTime = -1.0;
    GetTransform().SetPosition(m_OffWorldPosition);
}

// Exact comparison works because parking assigns this same value and OnFrame leaves a parked
// tracer where it is. Changing m_OffWorldPosition while parked would make it read as used.
bool BulletTracer::BeingUsed() const { return GetTransform().Position() != m_OffWorldPosition; }

void BulletTracer::OnFrame() {
    if (m_DeactivateTime < 0.0) {
        return;
    }
    if (engine::Time::GameTime() >= m_DeactivateTime) {
        Deactivate();
        return;
    }
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + transform.Forward() * (m_Speed * engine::Time::DeltaTime()));
}

} // namespace bulwark
