/*
 * Builds a reusable effect object once and replays it by switching emitters on and off. Create
 * makes the emitters of each kind in advance, SetParameters swaps the visible kind and sets an end
 * time, and OnFrame calls Deactivate when that time is reached. The object's position doubles as
 * its in-use flag, so a player has to move it away from the parking position as well as start it.
 */
#include "effects/HitEffectOptimized.h"

#include "effects/ParticleEffectLibrary.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <cassert>
#include <string>

namespace bulwark {

HitEffectOptimized& HitEffectOptimized::Create(engine::SceneObject* container) {
    engine::SceneObject& object = container != nullptr ? container->CreateChild("HitEffect")
                                                       : engine::Engine::Get().CreateObject("HitEffect");
    auto& effect = object.AddComponent<HitEffectOptimized>();
    effect.m_AudioSource = &object.AddComponent<engine::AudioSource>();
    for (int kind = 0; kind < PARTICLE_SYSTEM_COUNT; ++kind) {
        const auto templates = ParticleEffectLibrary::Effect(static_cast<ParticleSystem>(kind));
        // A kind without emitters, such as NO_IMPACT, gets no child, but its slot in m_Renderers
        // stays as an empty list so the other indices still match the enum values.
        if (templates.empty()) {
            continue;
        }
        engine::SceneObject& child = object.CreateChild("Effect" + std::to_string(kind));
        for (const engine::ParticleEmitterSettings& settings : templates) {
            auto& emitter = child.AddComponent<engine::ParticleEmitter>(settings);
            emitter.SetEnabled(false);
            effect.m_Renderers[static_cast<std::size_t>(kind)].emplace_back(&emitter);
        }
    }
    // Parking at exactly m_OffWorldPosition is what makes BeingUsed report the new member as free.
    object.GetTransform().SetPosition(effect.m_OffWorldPosition);
    return effect;
}

const std::vector<engine::Handle<engine::ParticleEmitter>>& HitEffectOptimized::Renderers(int index) const {
    assert(index >= 0 && index < PARTICLE_SYSTEM_COUNT && "effect index out of range");
    return m_Renderers[static_cast<std::size_t>(index)];
}

void HitEffectOptimized::SetEffectEnabled(int index, bool enabled) {
    // Deactivate passes lastActiveIndex unchecked, and that is -1 until something has played; the
    // call then does nothing.
    if (index < 0 || index >= PARTICLE_SYSTEM_COUNT) {
        return;
    }
    for (const auto& handle : m_Renderers[static_cast<std::size_t>(index)]) {
        if (engine::ParticleEmitter* emitter = handle.Get()) {
            if (!enabled) {
                emitter->Clear();
            }
            emitter->SetEnabled(enabled);
        }
    }
}

void HitEffectOptimized::SetParameters(const engine::AudioClipPtr& clipToPlay, int particleSystemIndex) {
    assert(particleSystemIndex >= 0 && particleSystemIndex < PARTICLE_SYSTEM_COUNT && "effect index out of range");
    // Replaying the same kind skips this, so its emitters are restarted without being cleared
    // first.
    if (lastActiveIndex >= 0 && lastActiveIndex != particleSystemIndex) {
        SetEffectEnabled(lastActiveIndex, false);
    }
    lastActiveIndex = particleSystemIndex;
    SetEffectEnabled(particleSystemIndex, true);
    for (const auto& handle : m_Renderers[static_cast<std::size_t>(particleSystemIndex)]) {
        if (engine::ParticleEmitter* emitter = handle.Get()) {
            emitter->Play();
        }
    }
    if (clipToPlay) {
        if (engine::AudioSource* source = m_AudioSource.Get()) {
            source->PlayOneShot(clipToPlay);
        }
    }
    // At game time 12.0 an effect of 0.8 seconds ends at 12.8. Another play before then overwrites
    // the time, so the member stays out for the newer effect's full duration.
    m_DeactivateTime =
        engine::Time::GameTime() + ParticleEffectLibrary::Duration(static_cast<ParticleSystem>(particleSystemIndex));
}

void HitEffectOptimized::PlayOne(int particleSystemIndex) { SetParameters(nullptr, particleSystemIndex); }

void HitEffectOptimized::Activate(engine::Vec3 target) { GetTransform().SetPosition(target); }

void HitEffectOptimized::Deactivate() {
    SetEffectEnabled(lastActiveIndex, false);
    m_DeactivateTime = -1.0;
    GetTransform().SetPosition(m_OffWorldPosition);
}

// The comparison is exact, so changing m_OffWorldPosition while a member is parked makes it count
// as used until Deactivate moves it to the new place.
bool HitEffectOptimized::BeingUsed() const { return GetTransform().Position() != m_OffWorldPosition; }

void HitEffectOptimized::OnFrame() {
    // A negative time means that nothing is scheduled, which keeps a parked member from being
    // deactivated again every frame.
    if (m_DeactivateTime >= 0.0 && engine::Time::GameTime() >= m_DeactivateTime) {
        Deactivate();
    }
}

} // namespace bulwark
