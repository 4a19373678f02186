/*
 * Plays one of several effect objects and switches it off when its time is over. SetParameters
 * activates the chosen object, restarts its emitters and stores an end time, which OnFrame
 * compares with the game time before calling Deactivate. The emitter handles are collected on the
 * first play and shared by playing and by the duration lookup.
 */
#include "effects/ParticleEffectPlayer.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace bulwark {

void ParticleEffectPlayer::CollectRenderers() {
    // Equal sizes mean the lists are already collected; adding or removing effect objects changes
    // the count and causes a new collection.
    if (m_Renderers.size() == m_ParticleSystems.size()) {
        return;
    }
    m_Renderers.clear();
    for (const auto& handle : m_ParticleSystems) {
        // Added even when the object is gone, so that list positions keep matching the effect
        // numbers.
        auto& list = m_Renderers.emplace_back();
        if (const engine::SceneObject* object = handle.Get()) {
            for (engine::ParticleEmitter* emitter : object->GetComponents<engine::ParticleEmitter>()) {
                list.emplace_back(emitter);
            }
        }
    }
}

// Reads the collected lists without filling them, so PlayEffect has to run first; before that the
// result is 0.
float ParticleEffectPlayer::EffectDuration(int index) const {
    float duration = 0.0f;
    if (index < 0 || index >= static_cast<int>(m_Renderers.size())) {
        return duration;
    }
    for (const auto& handle : m_Renderers[static_cast<std::size_t>(index)]) {
        if (const engine::ParticleEmitter* emitter = handle.Get()) {
            duration = std::max(duration, emitter->Duration());
        }
    }
    return duration;
}

void ParticleEffectPlayer::PlayEffect(int index) {
    CollectRenderers();
    if (index < 0 || index >= static_cast<int>(m_Renderers.size())) {
        return;
    }
    for (const auto& handle : m_Renderers[static_cast<std::size_t>(index)]) {
        if (engine::ParticleEmitter* emitter = handle.Get()) {
            emitter->SetEnabled(true);
            emitter->Play();
        }
    }
}

void ParticleEffectPlayer::SetParameters(int particleSystemIndex) {
    lastActiveIndex = particleSystemIndex;
    if (particleSystemIndex >= 0 && particleSystemIndex < static_cast<int>(m_ParticleSystems.size())) {
        if (engine::SceneObject* object = m_ParticleSystems[static_cast<std::size_t>(particleSystemIndex)].Get()) {
            object->SetActive(true);
        }
    }
    PlayEffect(particleSystemIndex);
    // An index without emitters has duration 0, so the player is deactivated at its next OnFrame.
    m_DeactivateTime = engine::Time::GameTime() + EffectDuration(particleSystemIndex);
}

void ParticleEffectPlayer::Deactivate() {
    // Clearing the time first keeps OnFrame from ending the same play twice if the object is
    // activated again.
    m_DeactivateTime = -1.0;
    if (lastActiveIndex >= 0 && lastActiveIndex < static_cast<int>(m_ParticleSystems.size())) {
        if (engine::SceneObject* object = m_ParticleSystems[static_cast<std::size_t>(lastActiveIndex)].Get()) {
            object->SetActive(false);
        }
    }
    GetSceneObject().SetActive(false);
}

void ParticleEffectPlayer::OnFrame() {
    if (m_DeactivateTime >= 0.0 && engine::Time::GameTime() >= m_DeactivateTime) {
        Deactivate();
    }
}

} // namespace bulwark
