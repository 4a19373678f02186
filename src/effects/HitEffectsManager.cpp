/*
 * Turns a hit record or an explicit request into a played effect. A hit record goes through the
 * surface table first, where its layer number selects the row with the sounds and the particle
 * kind; an explicit request brings both itself. The two paths then take a member from the object
 * manager and meet in Play, which places, turns and starts it. Nothing here hands the member back,
 * since it parks itself when its time is over.
 */
#include "effects/HitEffectsManager.h"

#include "effects/CombatSounds.h"
#include "effects/HitEffectOptimized.h"
#include "core/LayerIDs.h"
#include "core/Layers.h"
#include "core/Managers.h"
#include "core/ObjectManager.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace bulwark {

HitEffectsManager::HitEffectsManager() : m_HitEffectParams(DefaultSurfaceTable()) {}

std::vector<HitEffectsManager::HitEffectParam> HitEffectsManager::DefaultSurfaceTable() {
    const engine::ClipLibrary& clips = CombatSounds::Library();
    const auto row = [&](int layer, engine::ImpactSurface surface, ParticleSystem effect) {
        return HitEffectParam{LayerMask(layer), clips.Impacts(surface), effect, false};
    };
    using S = engine::ImpactSurface;
    // Rows are matched by equal masks, so the obstacle layers need rows of their own even where
    // they repeat the sounds and effect of the plain surface.
    return {
        row(LayerIDs::ZOMBIE_LAYER, S::Flesh, ParticleSystem::SOFT_BODY),
        row(LayerIDs::DIRT_LAYER, S::Dirt, ParticleSystem::DIRT_IMPACT),
        row(LayerIDs::WOOD_LAYER, S::Wood, ParticleSystem::WOOD_IMPACT),
        row(LayerIDs::METAL_LAYER, S::Metal, ParticleSystem::METAL_IMPACT),
        row(LayerIDs::CONCRETE_LAYER, S::Concrete, ParticleSystem::CONCRETE_IMPACT),
        row(LayerIDs::ROAD_LAYER, S::Concrete, ParticleSystem::CONCRETE_IMPACT),
        row(LayerIDs::CONCRETE_OBSTACLE_LAYER, S::Concrete, ParticleSystem::CONCRETE_IMPACT),
        row(LayerIDs::METAL_OBSTACLE_LAYER, S::Metal, ParticleSystem::METAL_IMPACT),
        row(LayerIDs::WOOD_OBSTACLE_LAYER, S::Wood, ParticleSystem::WOOD_IMPACT),
        row(LayerIDs::BOSS_LAYER, S::Flesh, ParticleSystem::SOFT_BODY),
    };
}

const HitEffectsManager::HitEffectParam* HitEffectsManager::GetHitEffectParamOfLayer(int layer) const {
    // A mask has 32 bits, so only layers 0 to 31 can have a row; anything else goes straight to
    // the error below.
    if (layer >= 0 && layer < 32) {
        const std::uint32_t mask = LayerMask(layer);
        for (const HitEffectParam& param : m_HitEffectParams) {
            // This is equality, not a bit test: layer 3 finds a row with mask 8, while a row with
            // mask 24 (layers 3 and 4) would match neither layer.
            if (param.mask == mask) {
                return &param;
            }
        }
    }
    engine::Log::ErrorWithStack("HitEffectsManager: no surface effect for layer {}", layer);
    return nullptr;
}

bool HitEffectsManager::PlayEffectOnPoint(const HitInfo& hitInfo) {
    // True although nothing plays, because false is reserved for a layer without a row.
    if (!hitInfo.isValid) {
        return true;
    }
    const HitEffectParam* param = GetHitEffectParamOfLayer(static_cast<int>(hitInfo.hitMask));
    if (param == nullptr) {
        return false;
    }
    if (ObjectManager* objects = Managers::ObjectManager.Get()) {
        Play(objects->Available<HitEffectOptimized>(), hitInfo.hitPoint, hitInfo.surfaceNormal,
             param->audioClips, param->particleSystem);
    }
    return true;
}

void HitEffectsManager::PlayEffectOnPoint(const HitPlayInfo& hitPlayInfo) {
    if (ObjectManager* objects = Managers::ObjectManager.Get()) {
        Play(objects->Available<HitEffectOptimized>(), hitPlayInfo.position, hitPlayInfo.normal,
             hitPlayInfo.audioClips, hitPlayInfo.particleSystem);
    }
}

void HitEffectsManager::Play(HitEffectOptimized& effect, engine::Vec3 position, engine::Vec3 normal,
                             std::span<const engine::AudioClipPtr> clips, ParticleSystem particleSystem) {
    const int index = static_cast<int>(particleSystem);
    // Leaving before the member is moved keeps it where it was, so an unplayable kind does not
    // mark a parked member as used.
    if (index < 0 || index >= PARTICLE_SYSTEM_COUNT || particleSystem == ParticleSystem::NO_IMPACT) {
        return;
    }
    engine::Transform& transform = effect.GetTransform();
    transform.SetPosition(position);
    // A normal shorter than about 0.0001 gives no direction, and the member then keeps the
    // rotation of its previous use. The vertical test scales with the length, so the normal need
    // not be a unit vector: (0, 2, 0) compares 2 with 1.98 and counts as vertical.
    if (glm::dot(normal, normal) > 1e-8f) {
        // Facing along the normal; a vertical normal needs another up than the world's.
        const bool vertical = std::abs(normal.y) > 0.99f * glm::length(normal);
        transform.LookAt(position + normal, vertical ? engine::VEC3_FORWARD : engine::VEC3_UP);
    }
    // An empty list gives a null clip, which SetParameters takes as an effect without sound.
    const engine::AudioClipPtr clip =
        clips.empty() ? nullptr : clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    effect.SetParameters(clip, index);
}

} // namespace bulwark
