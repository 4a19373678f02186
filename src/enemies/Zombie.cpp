/*
 * Runs one pooled zombie through its lives. Init wipes what the last life left behind, picks a
 * model and starts the routine for the agent type; from then on the animation clips drive attacks,
 * sounds and speed changes through callbacks registered by name. TakeDamage turns a hit into
 * damage by body part, wears down arms and head separately from the main health, and hands over to
 * Die when the hit kills. A life ends in Die, which leaves a corpse for a while, or in
 * PassedBorder, which switches the object off at once.
 */
#include "enemies/Zombie.h"

#include "enemies/PlayerWeapon.h"

#include "effects/HitEffectOptimized.h"
#include "effects/ParticleSystem.h"
#include "core/AnimationCount.h"
#include "core/Managers.h"
#include "core/ObjectManager.h"
#include "core/AnimationParameters.h"
#include "core/EventManager.h"
#include "core/EventTracer.h"
#include "core/events/MissionEvents.h"
#include "core/events/ZombieEvents.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace bulwark {
namespace {

using Params = AnimationParameters;

// Penetration scales the defences down: 0.6 % per point, at most 60 %.
constexpr double PENETRATION_FACTOR = 0.006;
constexpr double MAX_PENETRATION_REDUCTION = 0.6;
// Head hits by turrets and projectiles.
constexpr double NON_PLAYER_HEADSHOT_MULTIPLIER = 2.0;
constexpr double LEG_DAMAGE_FACTOR = 0.5;
constexpr float REDUCE_SPEED_FACTOR = 0.5f;
constexpr float REDUCE_SPEED_THRICE_DIVISOR = 3.5f;

// Every attack other than these two counts as one of the right arm when LoseArm decides whether to
// switch.
[[nodiscard]] bool IsLeftArmAttack(std::int32_t attack) {
    return attack == static_cast<std::int32_t>(AttackType::ATTACKINGLEFT5) ||
           attack == static_cast<std::int32_t>(AttackType::ATTACKINGLEFT6);
}

// The blood burst where a limb comes off: a pooled hit effect, without sound.
void PlayBloodScatter(const engine::Vec3& point) {
    if (ObjectManager* objects = Managers::ObjectManager.Get()) {
        HitEffectOptimized& effect = objects->AvailableHitEffect();
        effect.GetTransform().SetPosition(point);
        effect.SetParameters(nullptr, static_cast<int>(ParticleSystem::BLOOD_SCATTER));
    }
}

} // namespace

// The id belongs to the object, not to a life: a zombie reused from the pool keeps the number it
// got here, and the first one built gets 1.
Zombie::Zombie() : Mob(++s_NextId) {}

Zombie::~Zombie() = default;

void Zombie::OnCreate() {
    Mob::OnCreate();
    if (engine::Animator* animator = m_Animator.Get()) {
        // Registered once per object rather than in Init, so reuse does not add the callbacks
        // again. The strings must match the event names in the clips.
        animator->RegisterEvent("PerformDamage", [this] { PerformDamage(); });
        animator->RegisterEvent("PlayRandomAttackSound", [this] { PlayRandomAttackSound(); });
        animator->RegisterEvent("PlayRandomGeneralSound", [this] { PlayRandomGeneralSound(); });
        animator->RegisterEvent("EnableMove", [this] { EnableMove(); });
        animator->RegisterEvent("DisableMove", [this] { DisableMove(); });
        animator->RegisterEvent("ReduceSpeed", [this] { ReduceSpeed(); });
        animator->RegisterEvent("ReduceSpeedThrice", [this] { ReduceSpeedThrice(); });
        animator->RegisterEvent("Slow", [this] { Slow(); });
    }
    // The self-start needs all three: the flag, the info and a target object. If one is missing,
    // the zombie waits for a call of Init.
    if (test && info.has_value()) {
        if (engine::SceneObject* target = m_TestTargetTransform.Get()) {
            Init(ZombieData(*info), target->GetTransform(), AgentType::DEFAULT);
        }
    }
}

void Zombie::Init(ZombieData data, engine::Transform& targetPoint) {
    Init(std::move(data), targetPoint, AgentType::DEFAULT);
}

void Zombie::Init(ZombieData data, engine::Transform& targetPoint, AgentType agentType) {
    // A turn from an earlier life (a zombie pooled mid-turn) must not finish in this one.
    engine::Tween::Kill(GetTransform());
    StopRoutine(m_TargetRoutine);

    SetHitCollidersEnabled(true);
    const auto maxHealth = static_cast<float>(data.MaxHealth());
    // Limb health is a share of this life's maximum: at the default shares, a maximum of 200 gives
    // each arm about 60 and the head about 120. It is separate from m_Data.Health, so losing a
    // limb does not kill by itself.
    m_RightArmHealth = m_LeftArmHealth = m_ArmHealthPercentage * maxHealth;
    m_HeadHealth = m_HeadHealthPercentage * maxHealth;
    ScaleLimb(m_RightArmTransform.Get(), 1.0f);
    ScaleLimb(m_LeftArmTransform.Get(), 1.0f);
    ScaleLimb(m_HeadTransform.Get(), 1.0f);

    m_Data = std::move(data);
    SetAgentSpeed(static_cast<float>(m_Data.MoveSpeed()));
    // Multiplier, playback speed and m_IsSlowed are reset together; a zombie pooled while slowed
    // would otherwise start its next life with part of the slow-down.
    m_ModifiedSpeedMultiplier = 1.0f;
    engine::Animator* animator = m_Animator.Get();
    if (animator != nullptr) {
        animator->SetSpeed(1.0f);
    }
    m_IsSlowed = false;

    ResetState(targetPoint);

    // Built only after ResetState has been given the new target point, because m_Target is read
    // here. The routine is handed to StartRoutine at the end of Init, once animator, destination
    // and model are set.
    engine::Routine routine = [&]() {
        switch (agentType) {
        case AgentType::WANDER:
            if (engine::NavAgent* agent = m_Agent.Get()) {
                agent->Resume();
            }
            return WanderRoutine(m_Target);
        case AgentType::FOLLOW_TARGET:
            return FollowRoutine(m_Target);
        case AgentType::DEFAULT:
            break;
        }
        return TargetReachedRoutine(m_Target);
    }();

    if (animator != nullptr) {
        animator->SetInteger(Params::WALK_TYPE, m_Data.WalkAnimationIndex);
        animator->SetInteger(Params::ATTACK_TYPE, m_Data.AttackAnimationIndex);
        animator->SetBool(Params::IS_RUNNING, m_Data.IsRunning());
        animator->SetTrigger(Params::RESET);
        animator->ResetTrigger(Params::RESET);
    }
    if (engine::NavAgent* agent = m_Agent.Get()) {
        (void)agent->SetDestination(targetPoint.Position());
    }

    if (engine::SceneObject* current = m_CurrentZombieModel.Get()) {
        current->SetActive(false);
    }
    const auto [first, end] = m_Data.ModelInterval();
    const int modelCount = static_cast<int>(m_AvailableZombieModels.size());
    if (modelCount > 0) {
        // Content may name more models than this template has; the range is kept inside the list.
        const int low = std::clamp(first, 0, modelCount - 1);
        // The upper bound is exclusive and at least low + 1, so the range is never empty. With 5
        // models, an interval of 3 to 9 picks model 3 or 4, and one of 7 to 9 always picks model
        // 4.
        const int high = std::clamp(end, low + 1, modelCount);
        m_CurrentZombieModel = m_AvailableZombieModels[static_cast<std::size_t>(engine::Random::Range(low, high))];
        if (engine::SceneObject* model = m_CurrentZombieModel.Get()) {
            model->SetActive(true);
        }
    }

    // The handle is kept so that the next Init or PassedBorder can stop this routine.
    m_TargetRoutine = StartRoutine(std::move(routine));
}

std::pair<bool, std::int32_t> Zombie::TakeDamage(ZombieHitInfo hitInfo) {
    // Hits on a dying zombie are ignored, so they neither deal damage nor call Die again.
    if (m_IsDying) {
        return {false, 0};
    }
    // The current player weapon's penetration applies to every hit, including those of turrets;
    // isChar only decides the headshot multiplier.
    const PlayerWeaponStats weapon = PlayerWeapon::Current();
    // In double precision, so that a penetration of 100 scales the defences by exactly 0.4 (in floats
    // 0.4 × 10 truncates to 3).
    const double f = 1.0 - std::min(MAX_PENETRATION_REDUCTION, static_cast<double>(weapon.penetration) * PENETRATION_FACTOR);
    const auto bodyReduction = static_cast<std::int32_t>(f * m_Data.BodyDefence());

    std::int32_t damage = hitInfo.damage - bodyReduction;
    // Only HEAD is taken from the hit info. Any other hit is sorted by the height and position of
    // hitPoint, and the resulting part later selects the death animation and the reaction.
    BodyPart hitPart = BodyPart::HEAD;
    if (hitInfo.bodyPart == BodyPart::HEAD) {
        const double multiplier = hitInfo.isChar ? weapon.headshotMultiplier : NON_PLAYER_HEADSHOT_MULTIPLIER;
        // With no penetration and body and head defence of 10 each, a turret hit of 100 becomes
        // (100 - 10 - 10) × 2 = 160. A leg hit with the same numbers and a leg defence of 10
        // becomes 80 × 0.5 = 40.
        damage = static_cast<std::int32_t>((damage - f * m_Data.HeadDefence()) * multiplier);
        // A hit that deals nothing takes nothing off the head either (and never heals it).
        m_HeadHealth -= static_cast<float>(std::max(0, damage));
        if (m_HeadHealth < 0.0f) {
            PlayBloodScatter(hitInfo.hitPoint);
            ScaleLimb(m_HeadTransform.Get(), 0.0f);
        }
    } else if (IsAboveLegs(hitInfo.hitPoint)) {
        damage -= bodyReduction;
        hitPart = UpperBodyHitPart(hitInfo.hitPoint);
        const auto limbDamage = static_cast<float>(std::max(0, damage));
        if (hitPart == BodyPart::RIGHT_ARM && m_RightArmHealth > 0.0f) {
            m_RightArmHealth -= limbDamage;
            // An arm comes off only while the other still has health, so a zombie never loses
            // both. The outer check skips an arm already used up, which keeps LoseArm from running
            // twice for it.
            if (m_RightArmHealth <= 0.0f && m_LeftArmHealth > 0.0f) {
                LoseArm(m_RightArmTransform.Get(), true, hitInfo.hitPoint);
            }
        } else if (hitPart == BodyPart::LEFT_ARM && m_LeftArmHealth > 0.0f) {
            m_LeftArmHealth -= limbDamage;
            if (m_LeftArmHealth <= 0.0f && m_RightArmHealth > 0.0f) {
                LoseArm(m_LeftArmTransform.Get(), false, hitInfo.hitPoint);
            }
        }
    } else {
        damage = static_cast<std::int32_t>((damage - f * m_Data.LegDefence()) * LEG_DAMAGE_FACTOR);
        hitPart = BodyPart::LEG;
    }

    damage = ApplyDamage(hitInfo, damage, m_Data.Health);
    if (m_IsDying) {
        Die(hitPart);
        return {true, damage};
    }
    // Leg hits never interrupt the walk.
    if (hitPart != BodyPart::LEG) {
        PlayHitReaction(hitPart == BodyPart::HEAD ? 0 : 1, m_HitReactionAnimationInterval);
    }
    return {false, damage};
}

void Zombie::LoseArm(engine::SceneObject* arm, bool rightArm, const engine::Vec3& hitPoint) {
    const std::int32_t attack = m_Data.AttackAnimationIndex;
    // Losing the arm that strikes moves the attack to one the other arm (or the teeth) can do.
    if (IsLeftArmAttack(attack) != rightArm) {
        SetAttackType(static_cast<std::int32_t>(attackTransitionMap[static_cast<std::size_t>(attack)]));
    }
    PlayBloodScatter(hitPoint);
    ScaleLimb(arm, 0.0f);
}

void Zombie::SetAttackType(std::int32_t attackType) {
    m_Data.AttackAnimationIndex = attackType;
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->SetInteger(Params::ATTACK_TYPE, attackType);
    }
}

void Zombie::Die(BodyPart hitPart) {
    EventManager::NotifyZombieKilledEvent(*this);
    StopForDeath();
    if (engine::Animator* animator = m_Animator.Get()) {
        // The same number indexes COUNTS and goes to the animator, so the order of BodyPart, the
        // table and the animator's values must agree. Both integers are set before the trigger, so
        // the death transition finds them in place.
        const int part = static_cast<int>(hitPart);
        animator->SetInteger(Params::DIE_TYPE,
                             engine::Random::Range(0, AnimationCount::COUNTS[static_cast<std::size_t>(part)]));
        animator->SetInteger(Params::DIE_BODY_PART, part);
        animator->SetTrigger(Params::DIE);
    }
    // Back to the pool once the body has lain.
    RemoveCorpseLater();
}

void Zombie::PassedBorder() {
    // Unlike Die, this sends no kill event and plays no death animation.
    StopRoutine(m_TargetRoutine);
    StopAgent();
    StopAllRoutines();
    engine::Tween::Kill(GetTransform());
    GetSceneObject().SetActive(false);
}

engine::Routine Zombie::WanderRoutine(engine::Handle<engine::SceneObject> target) {
    co_await WaitUntilWithin(target, WANDER_REACHED_DISTANCE);
    if (target.Get() == nullptr) {
        co_return;
    }
    engine::Tween::Kill(GetTransform());
    StopAgent();
    StopAllRoutines();
    // Sent last: a listener may call Init on this zombie, and stopping the routines afterwards
    // would end the new walk.
    EventManager::NotifyEvent<Zombie&>(ZombieEvents::ZOMBIE_WANDER_OVER, *this);
}

void Zombie::PerformDamage() {
    // ATTACKING4 deals a third per callback, in whole numbers: a damage of 10 gives 3.
    const std::int32_t damage = m_Data.AttackAnimationIndex == static_cast<std::int32_t>(AttackType::ATTACKING4)
                                    ? m_Data.Damage() / 3
                                    : m_Data.Damage();
    EventManager::NotifyEvent<int>(MissionEvents::ATTACK_BASE, damage);
}

void Zombie::PlayRandomAttackSound() { PlayRandomClip(m_ZombieAttackSounds); }

void Zombie::PlayRandomGeneralSound() { PlayRandomClip(m_GeneralZombieSounds); }

// Computed from the base speed, so it undoes DisableMove and the ReduceSpeed callbacks but keeps a
// slow-down still in force.
void Zombie::EnableMove() { SetAgentSpeed(m_ModifiedSpeedMultiplier * static_cast<float>(m_Data.MoveSpeed())); }

void Zombie::DisableMove() { SetAgentSpeed(0.0f); }

// Works on the present speed, so repeated calls add up: two in a row leave a quarter until
// EnableMove sets the speed anew.
void Zombie::ReduceSpeed() { SetAgentSpeed(AgentSpeed() * REDUCE_SPEED_FACTOR); }

void Zombie::ReduceSpeedThrice() { SetAgentSpeed(AgentSpeed() / REDUCE_SPEED_THRICE_DIVISOR); }

void Zombie::Slow() {
    // Only the first call scales the speeds; further calls just push the end time back. Without
    // the flag, a second hit would take the factor from 0.45 to about 0.2.
    if (!m_IsSlowed) {
        m_ModifiedSpeedMultiplier = SLOW_MULTIPLIER;
        SetAgentSpeed(AgentSpeed() * SLOW_MULTIPLIER);
        if (engine::Animator* animator = m_Animator.Get()) {
            animator->SetSpeed(animator->Speed() * SLOW_MULTIPLIER);
        }
        m_IsSlowed = true;
    }
    m_MovementNormalizeTime = engine::Time::GameTime() + static_cast<double>(m_HitSlowDuration);
}

void Zombie::OnFrame() {
    engine::Animator* animator = m_Animator.Get();
    // A playback speed other than 1 marks a slow-down still to be ended. The exact comparison
    // works because normal speed is always set as the literal 1.0f.
    if (animator != nullptr && animator->Speed() != 1.0f && engine::Time::GameTime() >= m_MovementNormalizeTime) {
        SetAgentSpeed(static_cast<float>(m_Data.MoveSpeed()));
        animator->SetSpeed(1.0f);
        m_ModifiedSpeedMultiplier = 1.0f;
        m_IsSlowed = false;
    }
}

void Zombie::SetAgentSpeed(float speed) {
    if (engine::NavAgent* agent = m_Agent.Get()) {
        agent->SetSpeed(speed);
    }
}

float Zombie::AgentSpeed() const {
    const engine::NavAgent* agent = m_Agent.Get();
    return agent != nullptr ? agent->Speed() : 0.0f;
}

// Scaling to zero hides a limb while its object stays active, and Init brings it back with a scale
// of 1. A template without the limb is accepted.
void Zombie::ScaleLimb(engine::SceneObject* limb, float scale) {
    if (limb != nullptr) {
        limb->GetTransform().SetLocalScale(engine::Vec3(scale));
    }
}

void Zombie::WriteTrace(TraceWriter& writer) const { writer.Entity("Zombie", Id()); }

} // namespace bulwark
