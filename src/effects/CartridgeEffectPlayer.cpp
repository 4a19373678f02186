/*
 * Builds one child emitter per CartridgeType and plays them one at a time. SetParameters starts
 * the chosen effect and sets its end time, Activate only places the object, and Deactivate clears
 * the last effect and parks it. BeingUsed judges by position alone, not by whether an emitter is
 * playing.
 */
#include "effects/CartridgeEffectPlayer.h"

#include "effects/ParticleEffectLibrary.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <string>

namespace bulwark {

CartridgeEffectPlayer& CartridgeEffectPlayer::Create(engine::SceneObject* container) {
    engine::SceneObject& object = container != nullptr ? container->CreateChild("Cartridge")
                                                       : engine::Engine::Get().CreateObject("Cartridge");
    auto& player = object.AddComponent<CartridgeEffectPlayer>();
    // Children are added in enum order, so a type's value is also its place in m_ParticleSystems:
    // type 1 is the child Cartridge1.
    for (int type = 0; type < static_cast<int>(CartridgeType::COUNT); ++type) {
        engine::SceneObject& child = object.CreateChild("Cartridge" + std::to_string(type));
        auto& emitter =
            child.AddComponent<engine::ParticleEmitter>(ParticleEffectLibrary::Cartridge(static_cast<CartridgeType>(type)));
        emitter.SetEnabled(false);
        player.m_ParticleSystems.emplace_back(&child);
    }
    player.CollectRenderers();
    object.GetTransform().SetPosition(player.m_OffWorldPosition);
    return player;
}

void CartridgeEffectPlayer::SetParameters(int index) {
    // Going from effect 0 to 2 clears 0 first, while lastActiveIndex still names it. That also
    // parks the object, so Activate has to follow SetParameters or its position is lost.
    if (lastActiveIndex >= 0 && lastActiveIndex != index) {
        Deactivate();
    }
    lastActiveIndex = index;
    PlayEffect(index);
    m_DeactivateTime = engine::Time::GameTime() + EffectDuration(index);
}

void CartridgeEffectPlayer::Activate(engine::Vec3 target) { GetTransform().SetPosition(target); }

void CartridgeEffectPlayer::Deactivate() {
    m_DeactivateTime = -1.0;
    if (lastActiveIndex >= 0 && lastActiveIndex < static_cast<int>(m_Renderers.size())) {
        for (const auto& handle : m_Renderers[static_cast<std::size_t>(lastActiveIndex)]) {
            if (engine::ParticleEmitter* emitter = handle.Get()) {
                emitter->Clear();
                emitter->SetEnabled(false);
            }
        }
    }
    GetTransform().SetPosition(m_OffWorldPosition);
}

bool CartridgeEffectPlayer::BeingUsed() const { return GetTransform().Position() != m_OffWorldPosition; }

} // namespace bulwark
