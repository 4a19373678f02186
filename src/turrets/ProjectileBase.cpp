/*
 * Carries the steps that the projectiles share: starting a flight, showing and dealing the impact,
 * and returning to the pool. Init stores the shot's data and starts the subclass's AttackRoutine,
 * which calls back into the helpers here for its effects, its blast and the delayed deactivation.
 * What is shown and what is dealt are separate calls, so a subclass decides where and when each
 * happens. `damage` isn't a parameter of Init and has to be set by the launcher beforehand.
 */
#include "turrets/ProjectileBase.h"

#include "turrets/ProjectileModel.h"

#include "effects/HitEffectOptimized.h"
#include "effects/ParticleEffect.h"
#include "enemies/Mob.h"
#include "enemies/ZombieHitInfo.h"

#include "core/Layers.h"
#include "core/Managers.h"
#include "core/ObjectManager.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <cmath>
#include <string>

namespace bulwark {
namespace {

// Enough for a dense crowd around one blast; a body beyond it escapes the splash.
constexpr std::size_t SPLASH_BUFFER_SIZE = 32;

const ParticleEffect& Effect(std::string_view name) {
    return engine::Resources::Load<ParticleEffect>("ParticleEffects/Projectiles/" + std::string(name)).Value;
}

} // namespace

// Both fields are stored before the routine starts, because the flight reads them. Only the
// model's address is kept, so the model must outlive the flight.
void ProjectileBase::Init(const ProjectileModel& projectileModel, Mob& targetMob) {
    data = &projectileModel;
    target = &targetMob;
    StartRoutine(AttackRoutine(target));
}

void ProjectileBase::Deactivate() { GetSceneObject().SetActive(false); }

void ProjectileBase::ExplodeAtPoint(engine::Vec3 impactPoint) const {
    ObjectManager* objects = Managers::ObjectManager.Get();
    if (objects == nullptr || data == nullptr) {
        return;
    }
    HitEffectOptimized& effect = objects->Available<HitEffectOptimized>();
    effect.Activate(impactPoint);
    effect.GetTransform().SetRotation(GetTransform().Rotation());
    const auto& clips = data->impactClips;
    // An empty clip list gives a null clip, so the index is drawn only when there is something to
    // pick from.
    const engine::AudioClipPtr clip =
        clips.empty() ? nullptr : clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    effect.SetParameters(clip, static_cast<int>(data->particleIndex));
}

void ProjectileBase::DealExplosionDamage(engine::Vec3 center, Mob* directHit) const {
    // The direct hit is settled before the splash checks, so a model without a blast still deals
    // its full damage to the target.
    if (directHit != nullptr && directHit->IsAlive()) {
        (void)directHit->TakeDamage(ZombieHitInfo(damage, BodyPart::LOWER_BODY, directHit->ZombieAimCenter(), false));
    }
    // Splash needs both a radius and a factor; with either at zero the physics query is skipped.
    if (data == nullptr || data->explosionRadius <= 0.0f || data->splashDamageFactor <= 0.0f) {
        return;
    }
    // Rounded to the nearest whole number, halves away from zero: a damage of 25 with factor 0.5
    // gives 12.5 and deals 13.
    const auto splash = static_cast<std::int32_t>(std::lround(data->splashDamageFactor * static_cast<float>(damage)));
    std::array<engine::Collider*, SPLASH_BUFFER_SIZE> bodies{};
    const int count =
        engine::Physics::OverlapSphereNonAlloc(center, data->explosionRadius, bodies, Layers::ZOMBIE_CHARACTER_LAYER);
    // Only the first `count` entries were filled by the query; the rest of the array is still
    // null.
    for (int i = 0; i < count; ++i) {
        Mob* mob = bodies[static_cast<std::size_t>(i)]->GetSceneObject().GetComponent<Mob>();
        // The direct hit usually lies inside the radius too and is left out here, or it would take
        // the splash on top of the full damage.
        if (mob != nullptr && mob != directHit && mob->IsAlive()) {
            // The zombie places the hit by the height of its aim centre, like a bolt's.
            (void)mob->TakeDamage(ZombieHitInfo(splash, BodyPart::LOWER_BODY, mob->ZombieAimCenter(), false));
        }
    }
}

engine::Routine ProjectileBase::DeactivateLater() {
    co_await engine::WaitForSeconds(DEACTIVATE_DELAY);
    Deactivate();
}

// The returned look is dropped on purpose: the call is made for the loading alone, so that a bad
// file shows up before the first shot.
void ProjectileBase::LoadEffect(std::string_view name) { static_cast<void>(Effect(name)); }

std::vector<engine::Handle<engine::ParticleEmitter>> ProjectileBase::AddEffect(engine::SceneObject& object,
                                                                              std::string_view name) {
    std::vector<engine::Handle<engine::ParticleEmitter>> emitters;
    for (const engine::ParticleEmitterSettings& settings : Effect(name).emitters) {
        auto& emitter = object.AddComponent<engine::ParticleEmitter>(settings);
        // Emitters start disabled so that a fresh pool member shows nothing until SetEffectPlaying
        // turns them on.
        emitter.SetEnabled(false);
        emitters.emplace_back(&emitter);
    }
    return emitters;
}

void ProjectileBase::SetEffectPlaying(const std::vector<engine::Handle<engine::ParticleEmitter>>& emitters,
                                      bool playing) {
    for (const auto& handle : emitters) {
        if (engine::ParticleEmitter* emitter = handle.Get()) {
            if (playing) {
                // AddEffect leaves the emitters disabled, so they are enabled before Play.
                // Stopping does not disable them again.
                emitter->SetEnabled(true);
                emitter->Play();
            } else {
                emitter->Stop();
            }
        }
    }
}

// Draws points in the cube from -1 to 1 and rejects those outside the sphere, which keeps the
// spread even; pulling the corners inward would crowd some directions. For example (0.9, 0.9, 0)
// has a squared length of 1.62 and is drawn again. About 52% of draws pass, so two tries are
// typical.
engine::Vec3 ProjectileBase::RandomInsideUnitSphere() {
    for (;;) {
        const engine::Vec3 point{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                 engine::Random::Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

// The same rejection in a square: about 79% of the draws fall inside the disc.
engine::Vec2 ProjectileBase::RandomInsideUnitCircle() {
    for (;;) {
        const engine::Vec2 point{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

} // namespace bulwark
