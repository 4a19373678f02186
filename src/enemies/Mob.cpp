/*
 * Holds what zombies and bosses share: placing hits, taking damage, reacting, walking to a target
 * and leaving a corpse. FollowRoutine keeps steering the agent while TargetReachedRoutine watches
 * the distance, then stops it, turns the mob and starts the attack. Hits stop the agent for a
 * reaction, and an animation event lets it go on. Animator, agent and audio source are looked up
 * once in OnCreate, and steps that need a missing one are skipped.
 */
#include "enemies/Mob.h"

#include "core/AnimationParameters.h"
#include "core/EventManager.h"
#include "core/EventTracer.h"
#include "core/events/ZombieEvents.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>

namespace bulwark {
namespace {

using Params = AnimationParameters;

// Half width of the upper-body strip in the upper-body frame: beyond it a hit lands on an arm.
constexpr float ARM_STRIP = 0.05f;
// Lies before any game time, so the first hit after a reset gets a reaction.
constexpr double NO_COOLDOWN = -std::numeric_limits<double>::infinity();

} // namespace

engine::Transform* Mob::ZombieAimTransform() const {
    engine::SceneObject* aim = m_ZombieAimCenter.Get();
    return aim != nullptr ? &aim->GetTransform() : nullptr;
}

engine::Vec3 Mob::ZombieAimCenter() const {
    const engine::Transform* aim = ZombieAimTransform();
    return aim != nullptr ? aim->Position() : GetTransform().Position();
}

// The result is a fraction, not a percentage: 30 of 120 gives 0.25. The maximum must not be 0.
float Mob::RemainingHealthPercentage() const {
    return static_cast<float>(Health()) / static_cast<float>(MaxHealth());
}

engine::NavAgent* Mob::Agent() const noexcept { return m_Agent.Get(); }
engine::Animator* Mob::GetAnimator() const noexcept { return m_Animator.Get(); }

void Mob::OnCreate() {
    engine::SceneObject& self = GetSceneObject();
    m_Animator = self.GetComponent<engine::Animator>();
    m_Agent = self.GetComponent<engine::NavAgent>();
    m_AudioSource = self.GetComponent<engine::AudioSource>();
    if (engine::Animator* animator = m_Animator.Get()) {
        // Pairs with PlayHitReaction, which stops the agent: without this event from the clip,
        // nothing here would let the agent resume.
        animator->RegisterEvent("HitReactionComplete", [this] { HitReactionComplete(); });
    }
}

// Clears what an earlier life may have left behind. Hit colliders, routines and the agent are not
// touched, so the caller has to restore those.
void Mob::ResetState(engine::Transform& targetPoint) {
    m_Target = engine::Handle<engine::SceneObject>(&targetPoint.GetSceneObject());
    m_IsDying = false;
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->SetBool(Params::IS_DYING, false);
        animator->SetBool(Params::IS_ATTACKING, false);
        animator->SetBool(Params::IS_RUNNING, false);
    }
    m_NextHitTime = NO_COOLDOWN;
}

void Mob::SetHitCollidersEnabled(bool enabled) {
    for (const auto& collider : m_HitColliders) {
        if (engine::Collider* hitCollider = collider.Get()) {
            hitCollider->SetEnabled(enabled);
        }
    }
}

void Mob::StopAgent() {
    if (engine::NavAgent* agent = m_Agent.Get()) {
        agent->Stop();
    }
}

void Mob::PlayRandomClip(const std::vector<engine::AudioClipPtr>& clips) {
    engine::AudioSource* source = m_AudioSource.Get();
    if (source != nullptr && !clips.empty()) {
        // The size is passed as the upper bound, so the index relies on Range leaving that bound
        // out.
        source->PlayOneShot(clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
    }
}

float Mob::HorizontalDistanceTo(const engine::SceneObject& point) const {
    // The navmesh surface lies up to a cell above or below the authored point.
    const engine::Vec3 own = GetTransform().Position();
    const engine::Vec3 other = point.GetTransform().Position();
    return glm::length(engine::Vec2(own.x - other.x, own.z - other.z));
}

// A hit exactly at the height of the joint counts as a leg hit. Without a convergence point, every
// hit counts as above the legs.
bool Mob::IsAboveLegs(const engine::Vec3& hitPoint) const {
    const engine::SceneObject* convergence = m_ZombieLegChestConvergencePoint.Get();
    return convergence == nullptr || hitPoint.y > convergence->GetTransform().Position().y;
}

BodyPart Mob::UpperBodyHitPart(const engine::Vec3& hitPoint) const {
    const engine::SceneObject* upperBody = m_ZombieUpperBody.Get();
    // In the scaled frame of a mob of scale 1, a hit 0.3 to the right becomes 0.075 and lands on
    // the right arm, while one 0.1 to the right becomes 0.025 and lands on the chest.
    const engine::Vec3 local = upperBody != nullptr ? upperBody->GetTransform().InverseTransformPoint(hitPoint)
                                                    : GetTransform().InverseTransformPoint(hitPoint);
    // Checked before the sides, so a low hit beside the waist is a body hit and not an arm hit.
    if (local.y < 0.0f) {
        return BodyPart::LOWER_BODY;
    }
    if (local.x >= ARM_STRIP) {
        return BodyPart::RIGHT_ARM;
    }
    if (local.x > -ARM_STRIP) {
        return BodyPart::UPPER_BODY;
    }
    return BodyPart::LEFT_ARM;
}

// Negative damage is raised to 0, so a hit can never heal. Health may fall below 0: 10 minus 25
// leaves -15. The dying flag and `hitInfo.damage` are set before the events go out, so listeners
// see the outcome of this hit.
std::int32_t Mob::ApplyDamage(ZombieHitInfo& hitInfo, std::int32_t damage, std::int32_t& health) {
    damage = std::max(0, damage);
    hitInfo.damage = damage;
    health -= damage;
    m_IsDying = health <= 0;
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->SetBool(Params::IS_DYING, m_IsDying);
    }
    EventManager::NotifyEvent<Mob&>(ZombieEvents::ZOMBIE_DAMAGED, *this);
    EventManager::NotifyEvent<ZombieHitInfo>(ZombieEvents::ZOMBIE_HIT, hitInfo);
    return damage;
}

void Mob::PlayHitReaction(int hitBodyPart, float interval) {
    const double now = engine::Time::GameTime();
    // With an interval of 0.5, a reaction at 10.0 blocks others up to and including 10.5. Hits in
    // between still do damage elsewhere but neither restart the reaction nor extend the wait.
    if (now > m_NextHitTime) {
        StopAgent();
        if (engine::Animator* animator = m_Animator.Get()) {
            animator->SetInteger(Params::HIT_BODY_PART, hitBodyPart);
            animator->SetTrigger(Params::HIT);
        }
        m_NextHitTime = now + static_cast<double>(interval);
    }
}

void Mob::HitReactionComplete() {
    // The event may arrive after a deadly hit; a dying mob must not start walking again.
    if (IsAlive()) {
        if (engine::NavAgent* agent = m_Agent.Get()) {
            agent->Resume();
        }
    }
}

// Ends the mob's part in the fight: no more hits on its colliders, and no target routine that
// could still begin an attack.
void Mob::StopForDeath() {
    SetHitCollidersEnabled(false);
    StopRoutine(m_TargetRoutine);
    if (GetSceneObject().ActiveInHierarchy()) {
        StopAgent();
    }
}

void Mob::RemoveCorpseLater() {
    // Ends a turn towards the target that may still be running, so the corpse does not keep
    // rotating.
    engine::Tween::Kill(GetTransform());
    if (GetSceneObject().ActiveInHierarchy()) {
        StartRoutine(CorpseRoutine());
    }
}

engine::Routine Mob::CorpseRoutine() {
    co_await engine::WaitForSeconds(CORPSE_DURATION);
    StopAllRoutines();
    GetSceneObject().SetActive(false);
}

// Also returns when the target disappears, so callers must test the handle again afterwards. A mob
// already within the distance does not wait a frame.
engine::Routine Mob::WaitUntilWithin(engine::Handle<engine::SceneObject> target, float distance) {
    while (const engine::SceneObject* point = target.Get()) {
        if (HorizontalDistanceTo(*point) <= distance) {
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine Mob::TargetReachedRoutine(engine::Handle<engine::SceneObject> target) {
    co_await WaitUntilWithin(target, TARGET_REACHED_DISTANCE);
    const engine::SceneObject* point = target.Get();
    if (point == nullptr) {
        co_return;
    }
    StopAgent();
    // The mob takes on the target's own orientation instead of looking at its position, so the
    // target point decides which way attackers face. The attack begins only once the turn is
    // complete.
    const engine::Vec3 heading = point->GetTransform().EulerAngles();
    engine::Tween::Rotate(GetTransform(), heading, ROTATE_DURATION).OnComplete([this] { StartAttacking(); });
}

void Mob::StartAttacking() {
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->SetBool(Params::IS_ATTACKING, true);
    }
}

engine::Routine Mob::FollowRoutine(engine::Handle<engine::SceneObject> target) {
    while (const engine::SceneObject* point = target.Get()) {
        // The position is read anew on each round, so a moving target is followed. The goal keeps
        // the mob's own height, and the loop ends when the target is gone.
        const engine::Vec3 goal = point->GetTransform().Position();
        if (engine::NavAgent* agent = m_Agent.Get()) {
            (void)agent->SetDestination({goal.x, GetTransform().Position().y, goal.z});
        }
        co_await m_FollowWait;
    }
}

void WriteTraceValue(TraceWriter& writer, const Mob& mob) { mob.WriteTrace(writer); }

void WriteTraceValue(TraceWriter& writer, const ZombieHitInfo& hitInfo) {
    writer.BeginObject();
    writer.Key("damage");
    writer.Int(hitInfo.damage);
    writer.Key("bodyPart");
    // The body part is written as its number, so reordering the enum changes the traces.
    writer.Int(static_cast<std::int64_t>(hitInfo.bodyPart));
    writer.Key("hitPoint");
    WriteTraceValue(writer, glm::vec3(hitInfo.hitPoint));
    writer.Key("isChar");
    writer.Bool(hitInfo.isChar);
    writer.EndObject();
}

} // namespace bulwark
