/*
 * Runs a boss through its fight: Initialize takes the record, draws the first attack and starts
 * the routine that watches the target, and the entrance event later switches the navigation agent
 * on and sends it off. From then on the attack clips call PerformDamage by event name, and each
 * blow strikes the base and draws the next attack. TakeDamage works the other way, lowering the
 * health in m_Data until m_IsDying turns true, when it hands over to Die. Both paths share m_Data,
 * so Initialize has to come before either.
 */
#include "enemies/Boss.h"

#include "enemies/PlayerWeapon.h"

#include "core/AnimationParameters.h"
#include "core/EventManager.h"
#include "core/EventTracer.h"
#include "core/events/CinematicEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/ZombieEvents.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/SceneObject.h"

namespace bulwark {
namespace {

using Params = AnimationParameters;

} // namespace

// The counter is raised before use, so the first boss gets id 1.
Boss::Boss() : Mob(++s_NextId) {}

void Boss::OnCreate() {
    Mob::OnCreate();
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->RegisterEvent("PerformDamage", [this] { PerformDamage(); });
        animator->RegisterEvent("PlayFootstepSound", [this] { PlayFootstepSound(); });
    }
}

// The subscription names this object as receiver, so it must not outlive it.
void Boss::OnDestroy() { m_EntranceSubscription.Reset(); }

void Boss::Initialize(BossData data, engine::Transform& targetPoint, AgentType agentType) {
    // A repeated Initialize keeps the subscription it has, so the event is handled once.
    if (!m_EntranceSubscription) {
        m_EntranceSubscription = EventManager::Subscribe(CinematicEvents::WAVE_ENTRANCE_FINISH_FADEIN_STARTED, this,
                                                         &Boss::EntranceFinishFadeInStarted);
    }
    m_Data = std::move(data);
    ResetState(targetPoint);
    engine::Animator* animator = m_Animator.Get();
    engine::NavAgent* agent = m_Agent.Get();
    if (agent != nullptr) {
        agent->SetSpeed(static_cast<float>(m_Data.MoveSpeed()));
    }
    engine::Routine routine =
        agentType != AgentType::DEFAULT ? FollowRoutine(m_Target) : TargetReachedRoutine(m_Target);
    // The attack is drawn with or without an animator, because PerformDamage looks its multiplier
    // up by CurrentAttackType.
    if (animator != nullptr) {
        animator->SetInteger(Params::WALK_TYPE, 0);
        animator->SetInteger(Params::ATTACK_TYPE, m_Data.UpdateAttackType());
        animator->SetTrigger(Params::RESET);
        animator->ResetTrigger(Params::RESET);
    } else {
        (void)m_Data.UpdateAttackType();
    }
    if (agent != nullptr && agent->IsActiveAndEnabled()) {
        (void)agent->SetDestination(targetPoint.Position());
    }
    // Stopping the old routine first keeps a second Initialize from leaving two running.
    StopRoutine(m_TargetRoutine);
    m_TargetRoutine = StartRoutine(std::move(routine));
}

void Boss::EntranceFinishFadeInStarted(engine::Transform& introduced) {
    (void)introduced;
    engine::NavAgent* agent = m_Agent.Get();
    const engine::SceneObject* target = m_Target.Get();
    if (agent == nullptr || target == nullptr || m_IsDying) {
        return;
    }
    // The agent is enabled before it gets its destination; Initialize skips that step for an
    // inactive agent.
    agent->SetEnabled(true);
    (void)agent->SetDestination(target->GetTransform().Position());
}

std::pair<bool, std::int32_t> Boss::TakeDamage(ZombieHitInfo hitInfo) {
    if (m_IsDying) {
        return {false, 0};
    }
    std::int32_t damage = hitInfo.damage;
    BodyPart hitPart = BodyPart::HEAD;
    if (hitInfo.bodyPart == BodyPart::HEAD) {
        // The boss knows no penetration; the multiplier is the player's weapon's whoever fired.
        damage = static_cast<std::int32_t>(static_cast<float>(damage - m_Data.HeadDefence()) *
                                           PlayerWeapon::Current().headshotMultiplier);
    } else if (IsAboveLegs(hitInfo.hitPoint)) {
        hitPart = UpperBodyHitPart(hitInfo.hitPoint);
        damage -= m_Data.BodyDefence();
    } else {
        // Leg hits count half after defence: 50 damage against a defence of 10 gives 20.
        damage = (damage - m_Data.LegDefence()) / 2;
        hitPart = BodyPart::LEG;
    }
    damage = ApplyDamage(hitInfo, damage, m_Data.Health);
    // A dying boss was turned away at the top, so this is true only for the hit that kills, and
    // Die runs once.
    if (m_IsDying) {
        Die();
        return {true, damage};
    }
    // Only head hits interrupt the boss.
    if (hitPart == BodyPart::HEAD) {
        PlayHitReaction(0, m_HitReactionAnimationInterval);
    }
    return {false, damage};
}

void Boss::Die() {
    EventManager::NotifyEvent<Boss&>(ZombieEvents::BOSS_KILLED, *this);
    StopForDeath();
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->SetTrigger(Params::DIE);
    }
    RemoveCorpseLater();
}

void Boss::PerformDamage() {
    // The damage belongs to the attack now playing, so it is worked out before the next draw
    // replaces CurrentAttackType. A base damage of 50 with multiplier 1.5 strikes for 75;
    // fractions are cut off.
    const float multiplier = m_Data.GetDamageMultiplier(m_Data.CurrentAttackType);
    const auto damage = static_cast<int>(multiplier * static_cast<float>(m_Data.Damage()));
    EventManager::NotifyEvent<int>(MissionEvents::ATTACK_BASE, damage);
    const std::int32_t next = m_Data.UpdateAttackType();
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->SetInteger(Params::ATTACK_TYPE, next);
    }
}

void Boss::PlayFootstepSound() { PlayRandomClip(footstepSounds); }

void Boss::WriteTrace(TraceWriter& writer) const { writer.Entity("Boss", Id()); }

} // namespace bulwark
