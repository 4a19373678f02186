/*
 * Resolves a shot by tracing camera rays, dealing damage at once and holding the visible effects
 * back until the casting is done. ShootThrough opens a ShotScope and calls ShootRay, which calls
 * itself again when a ray passes through a body. Each segment queues its effects with Defer, and
 * FlushEffects plays them when the outermost scope closes. The queue belongs to the mode object,
 * while the damage handler is one pointer shared by all modes.
 */
#include "weapons/ShootModeBase.h"

#include "effects/BulletTracer.h"
#include "effects/CombatSounds.h"
#include "effects/HitEffectsManager.h"
#include "weapons/HorizontalMultiShoot.h"
#include "weapons/MultiShootMode.h"
#include "effects/ParticleSystem.h"
#include "weapons/RandomizedMultiShoot.h"
#include "weapons/ScopeShootMode.h"
#include "weapons/SingleShootMode.h"
#include "weapons/Weapon.h"
#include "core/LayerIDs.h"
#include "core/Layers.h"
#include "core/Managers.h"
#include "core/ObjectManager.h"
#include "enemies/ZombiePart.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace bulwark {
namespace {

std::pair<bool, std::int32_t> PropagateToPart(ZombiePart& part, std::int32_t damage, const engine::Vec3& hitPoint) {
    // The player's shot: the zombie's damage rule applies the player weapon's head-shot factor.
    return part.PropagateDamage(damage, hitPoint, true);
}

// Not null at any time, because SetDamageHandler swaps a null for the default; ShootRay therefore
// calls it unchecked.
ShootModeBase::DamageHandler g_DamageHandler = &PropagateToPart;

} // namespace

std::unique_ptr<ShootModeBase> ShootModeBase::Create(const ShootModeData& data) {
    switch (data.type) {
    case ShootModeType::SINGLE: return std::make_unique<SingleShootMode>(data);
    case ShootModeType::MULTI: return std::make_unique<MultiShootMode>(data);
    case ShootModeType::RANDOMIZED_MULTI: return std::make_unique<RandomizedMultiShoot>(data);
    case ShootModeType::HORIZONTAL_MULTI: return std::make_unique<HorizontalMultiShoot>(data);
    case ShootModeType::SCOPE: return std::make_unique<ScopeShootMode>(data);
    }
    // Reached only when `type` holds a value outside the enumerators; such data fires as a single
    // ray.
    return std::make_unique<SingleShootMode>(data);
}

void ShootModeBase::SetDamageHandler(DamageHandler handler) noexcept {
    g_DamageHandler = handler != nullptr ? handler : &PropagateToPart;
}

// With a multiplier of 0.5 the factor is 1 at distance 0, 0.5 at 50 and 0.25 at 100.
float ShootModeBase::DamageFallOf(float distance, float falloffMultiplier) {
    return std::pow(falloffMultiplier, distance / FALLOFF_DISTANCE_UNIT);
}

int ShootModeBase::PenetrationFallOf(float distance) { return static_cast<int>(distance); }

int ShootModeBase::StartDamage(const Weapon& weapon) { return static_cast<int>(weapon.BulletDamage()); }

void ShootModeBase::Defer(const PendingEffect& effect) {
    // A full queue is played early instead of dropping an entry, which also keeps the index below
    // inside the array.
    if (m_PendingCount == MAX_PENDING_EFFECTS) {
        FlushEffects();
    }
    m_Pending[m_PendingCount++] = effect;
    if (m_ShotDepth == 0) {
        FlushEffects(); // a segment traced on its own shows its effects at once
    }
}

// Entries whose manager is absent are skipped, yet the count still returns to zero, so they are
// not replayed by a later shot.
void ShootModeBase::FlushEffects() {
    HitEffectsManager* effects = Managers::HitEffectsManager.Get();
    ObjectManager* objects = Managers::ObjectManager.Get();
    for (std::size_t i = 0; i < m_PendingCount; ++i) {
        const PendingEffect& pending = m_Pending[i];
        switch (pending.kind) {
        case PendingEffect::Kind::SURFACE:
            if (effects != nullptr) {
                (void)effects->PlayEffectOnPoint(pending.hit);
            }
            break;
        case PendingEffect::Kind::WEAPON:
            if (effects != nullptr) {
                HitEffectsManager::HitPlayInfo info;
                info.position = pending.hit.hitPoint;
                info.normal = pending.hit.surfaceNormal;
                info.audioClips = CombatSounds::ImpactClips(pending.weapon->WeaponID(), pending.weapon->WeaponHitEffectSounds());
                // For WEAPON entries hitMask carries the particle system that ShootRay stored
                // there, not a layer.
                info.particleSystem = static_cast<ParticleSystem>(pending.hit.hitMask);
                effects->PlayEffectOnPoint(info);
            }
            break;
        case PendingEffect::Kind::TRACER:
            if (objects != nullptr) {
                BulletTracer& tracer = objects->Available<BulletTracer>();
                engine::Transform& transform = tracer.GetTransform();
                transform.SetPosition(pending.hit.hitPoint);
                // TRACER entries keep their flight direction in surfaceNormal, so this looks one
                // unit ahead along the path.
                transform.LookAt(pending.hit.hitPoint + pending.hit.surfaceNormal);
                tracer.SetVelocity(TRACER_SPEED);
                tracer.Activate(pending.hit.hitPoint);
            }
            break;
        }
    }
    m_PendingCount = 0;
}

// The ray starts at the camera; the muzzle position matters only for the tracer of a miss.
void ShootModeBase::ShootThrough(const engine::Camera& camera, Weapon& weapon, engine::Vec3 screenPoint,
                                 engine::Vec3 muzzle) {
    const ShotScope scope(*this);
    const engine::Ray ray = camera.ScreenPointToRay(screenPoint);
    ShootRay(weapon, ray, StartDamage(weapon), weapon.Peneration(), muzzle, 0);
}

void ShootModeBase::ShootRay(Weapon& weapon, engine::Ray ray, int damage, float penetration,
                             engine::Vec3 muzzlePosition, int reflect) {
    // Depths 0, 1 and 2 are traced; the call with depth 3 ends here.
    if (reflect > MAX_SEGMENT_DEPTH) {
        return;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.Origin, ray.Direction, hit, std::numeric_limits<float>::infinity(),
                                  Layers::BULLET_COLLISION_LAYER, engine::TriggerQuery::HIT)) {
        // Only a shot that struck nothing at all gets a tracer; a ray that leaves a body and then
        // misses shows none.
        if (reflect == 0) {
            const engine::Vec3 toward = ray.Origin + TRACER_REACH * ray.Direction - muzzlePosition;
            // The tracer heads from the muzzle to a point on the camera ray. If the two nearly
            // coincide, normalising would divide by almost zero, so the ray's own direction is
            // used.
            const engine::Vec3 direction = glm::dot(toward, toward) > 1e-12f ? glm::normalize(toward) : ray.Direction;
            Defer({PendingEffect::Kind::TRACER, HitInfo{0, muzzlePosition + direction, direction, true}, &weapon});
        }
        return;
    }

    const int layer = hit.collider->GetSceneObject().Layer();
    const engine::Vec3 point = hit.point;
    const engine::Vec3 normal = hit.normal;
    HitEffectsManager* effects = Managers::HitEffectsManager.Get();
    const bool zombieLayer = LayerMask(layer) == Layers::ZOMBIE_LAYER;
    ZombiePart* part = zombieLayer ? hit.collider->GetSceneObject().GetComponent<ZombiePart>() : nullptr;
    int fallOffDamage = 0;
    if (part != nullptr) {
        // Truncated to whole points: damage 45 with multiplier 0.5 at distance 50 gives 22.5,
        // hence 22.
        fallOffDamage = std::max(0, static_cast<int>(DamageFallOf(hit.distance, weapon.FallOffMultiplier()) *
                                                     static_cast<float>(damage)));
        const auto [killed, dealt] = g_DamageHandler(*part, fallOffDamage, point);
        (void)killed;
        // A hit that deals nothing (absorbed, or a dying zombie) shows metal, not flesh.
        const int shown = dealt != 0 ? layer : LayerIDs::METAL_LAYER;
        // Without an effects manager only the visuals are skipped; damage and pass-through still
        // work. The damage above is already dealt when a missing row ends the trace.
        if (effects != nullptr) {
            if (effects->GetHitEffectParamOfLayer(shown) == nullptr) {
                return; // a layer without a row abandons the rest of this shot
            }
            Defer({PendingEffect::Kind::SURFACE, HitInfo{static_cast<std::uint32_t>(shown), point, normal, true}, &weapon});
        }
        // Penetration 40 after a hit at distance 10 becomes 28 - 10 = 18.
        penetration = std::max(0.0f, PENETRATION_KEEP_FACTOR * penetration - static_cast<float>(PenetrationFallOf(hit.distance)));
    } else if (zombieLayer) {
        engine::Log::ErrorWithStack("ShootModeBase: a collider on the zombie layer has no ZombiePart");
    }

    // The weapon's own impact effect, unless the weapon has none or the surface overrides it.
    if (effects != nullptr) {
        // Looks up the real layer, not `shown`, so a hit displayed as metal still follows the
        // zombie layer's override setting.
        const HitEffectsManager::HitEffectParam* surface = effects->GetHitEffectParamOfLayer(layer);
        if (surface == nullptr) {
            return; // a layer without a row abandons the rest of this shot
        }
        const ParticleSystem own = weapon.HitParticleSystem();
        if (own == ParticleSystem::NO_IMPACT || surface->overrideHitEffect) {
            // A body part has already queued its surface effect above, and a second entry would
            // play it twice.
            if (!zombieLayer) {
                Defer({PendingEffect::Kind::SURFACE, HitInfo{static_cast<std::uint32_t>(layer), point, normal, true}, &weapon});
            }
        } else {
            Defer({PendingEffect::Kind::WEAPON, HitInfo{static_cast<std::uint32_t>(own), point, normal, true}, &weapon});
        }
    }

    // Only a body part that took at least one point of fall-off damage lets the ray continue;
    // other surfaces stop it.
    if (part == nullptr || fallOffDamage < 1 || penetration <= 0.0f) {
        return;
    }
    // Penetration 18 gives 0.45 - 0.25 = 0.2, so 52 damage carries on as 10. From penetration 50
    // upwards the share is capped at 1.
    const float carried = std::min(PASS_THROUGH_PER_PENETRATION * penetration - PASS_THROUGH_OFFSET, 1.0f);
    if (carried <= 0.0f) {
        return;
    }
    engine::Ray next = ray;
    // Starting beyond the hit point keeps the ray from striking the same spot again. The next
    // segment's fall-off and penetration loss are measured from this new origin.
    next.Origin = point + SKIP_AHEAD_DISTANCE * ray.Direction;
    ShootRay(weapon, next, static_cast<int>(carried * static_cast<float>(fallOffDamage)), penetration, muzzlePosition,
             reflect + 1);
}

} // namespace bulwark
