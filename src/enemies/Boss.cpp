#include "enemies/Boss.h"

#include "enemies/PlayerWeapon.h"

#include "core/AnimationParameters.h"
#include "core/EventManager.h"
#include "core/EventTracer.h"
#include "core/events/CinematicEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/ZombieEvents.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bulwark {
namespace {

using Params = AnimationParameters;

constexpr float ARM_STRIP = 0.05f;
constexpr double NO_COOLDOWN = -std::numeric_limits<double>::infinity();

[[nodiscard]] float HorizontalDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

} // namespace

Boss::Boss() : m_Id(++s_NextId) {}

Boss::~Boss() { RemoveEntranceListener(); }

engine::NavAgent* Boss::Agent() const noexcept { return m_Agent.Get(); }
engine::Animator* Boss::GetAnimator() const noexcept { return m_Animator.Get(); }

void Boss::OnCreate() {
    engine::SceneObject& self = GetSceneObject();
    m_Animator = self.GetComponent<engine::Animator>();
    m_Agent = self.GetComponent<engine::NavAgent>();
    m_AudioSource = self.GetComponent<engine::AudioSource>();
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->RegisterEvent("PerformDamage", [this] { PerformDamage(); });
        animator->RegisterEvent("PlayFootstepSound", [this] { PlayFootstepSound(); });
        animator->RegisterEvent("HitReactionComplete", [this] { HitReactionComplete(); });
    }
}

void Boss::OnDestroy() { RemoveEntranceListener(); }

void Boss::RemoveEntranceListener() {
    if (m_ListensToEntrance) {
        EventManager::RemoveListener(CinematicEvents::WAVE_ENTRANCE_FINISH_FADEIN_STARTED, this,
                                     &Boss::EntranceFinishFadeInStarted);
        m_ListensToEntrance = false;
    }
}

void Boss::Initialize(BossData data, engine::Transform& targetPoint, AgentType agentType) {
    if (!m_ListensToEntrance) {
        EventManager::AddListener(CinematicEvents::WAVE_ENTRANCE_FINISH_FADEIN_STARTED, this,
                                  &Boss::EntranceFinishFadeInStarted);
        m_ListensToEntrance = true;
    }
    m_Data = std::move(data);
    m_Target = engine::Handle<engine::SceneObject>(&targetPoint.GetSceneObject());
    m_IsDying = false;
    engine::Animator* animator = m_Animator.Get();
    if (animator != nullptr) {
        animator->SetBool(Params::IS_DYING, false);
        animator->SetBool(Params::IS_ATTACKING, false);
        animator->SetBool(Params::IS_RUNNING, false);
    }
    engine::NavAgent* agent = m_Agent.Get();
    if (agent != nullptr) {
        agent->SetSpeed(static_cast<float>(m_Data.MoveSpeed()));
    }
    engine::Routine routine =
        agentType != AgentType::DEFAULT ? FollowRoutine(m_Target) : TargetReachedRoutine(m_Target);
    if (animator != nullptr) {
        animator->SetInteger(Params::WALK_TYPE, 0);
        animator->SetInteger(Params::ATTACK_TYPE, m_Data.UpdateAttackType());
        animator->SetTrigger(Params::RESET);
        animator->ResetTrigger(Params::RESET);
    } else {
        (void)m_Data.UpdateAttackType();
    }
    m_NextHitTime = NO_COOLDOWN;
    if (agent != nullptr && agent->IsActiveAndEnabled()) {
        (void)agent->SetDestination(targetPoint.Position());
    }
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
    agent->SetEnabled(true);
    (void)agent->SetDestination(target->GetTransform().Position());
}

float Boss::RemainingHealthPercentage() const {
    return static_cast<float>(m_Data.Health) / static_cast<float>(m_Data.MaxHealth());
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
    } else if (const engine::SceneObject* convergence = m_ZombieLegChestConvergencePoint.Get();
               convergence == nullptr || hitInfo.hitPoint.y > convergence->GetTransform().Position().y) {
        const engine::SceneObject* upperBody = m_ZombieUpperBody.Get();
        const engine::Vec3 local = upperBody != nullptr
                                       ? upperBody->GetTransform().InverseTransformPoint(hitInfo.hitPoint)
                                       : GetTransform().InverseTransformPoint(hitInfo.hitPoint);
        hitPart = local.y < 0.0f          ? BodyPart::LOWER_BODY
                  : local.x >= ARM_STRIP  ? BodyPart::RIGHT_ARM
                  : local.x > -ARM_STRIP  ? BodyPart::UPPER_BODY
                                          : BodyPart::LEFT_ARM;
        damage -= m_Data.BodyDefence();
    } else {
        damage = (damage - m_Data.LegDefence()) / 2;
        hitPart = BodyPart::LEG;
    }
    damage = std::max(0, damage);
    hitInfo.damage = damage;
    m_Data.Health -= damage;
    m_IsDying = m_Data.Health <= 0;
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->SetBool(Params::IS_DYING, m_IsDying);
    }

    EventManager::NotifyEvent<Mob&>(ZombieEvents::ZOMBIE_DAMAGED, *this);
    EventManager::NotifyEvent<ZombieHitInfo>(ZombieEvents::ZOMBIE_HIT, hitInfo);

    if (m_IsDying) {
        Die();
        return {true, damage};
    }
    const double now = engine::Time::GameTime();
    if (hitPart == BodyPart::HEAD && now > m_NextHitTime) {
        StopAgent();
        if (engine::Animator* animator = m_Animator.Get()) {
            animator->SetInteger(Params::HIT_BODY_PART, 0);
            animator->SetTrigger(Params::HIT);
        }
        m_NextHitTime = now + static_cast<double>(m_HitReactionAnimationInterval);
    }
    return {false, damage};
}

void Boss::Die() {
    EventManager::NotifyEvent<Boss&>(ZombieEvents::BOSS_KILLED, *this);
    for (const auto& collider : m_HitColliders) {
        if (engine::Collider* hitCollider = collider.Get()) {
            hitCollider->SetEnabled(false);
        }
    }
    StopRoutine(m_TargetRoutine);
    if (GetSceneObject().ActiveInHierarchy()) {
        StopAgent();
    }
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->SetTrigger(Params::DIE);
    }
    engine::Tween::Kill(GetTransform());
    if (GetSceneObject().ActiveInHierarchy()) {
        StartRoutine(DeactivateRoutine());
    }
}

engine::Routine Boss::DeactivateRoutine() {
    co_await engine::WaitForSeconds(CORPSE_DURATION);
    StopAllRoutines();
    GetSceneObject().SetActive(false);
}

engine::Routine Boss::TargetReachedRoutine(engine::Handle<engine::SceneObject> target) {
    while (true) {
        const engine::SceneObject* point = target.Get();
        if (point == nullptr) {
            co_return;
        }
        if (HorizontalDistance(GetTransform().Position(), point->GetTransform().Position()) <=
            TARGET_REACHED_DISTANCE) {
            break;
        }
        co_await engine::NextFrame();
    }
    StopAgent();
    const engine::Vec3 heading = target.Get()->GetTransform().EulerAngles();
    engine::Tween::Rotate(GetTransform(), heading, ROTATE_DURATION).OnComplete([this] {
        if (engine::Animator* animator = m_Animator.Get()) {
            animator->SetBool(Params::IS_ATTACKING, true);
        }
    });
}

engine::Routine Boss::FollowRoutine(engine::Handle<engine::SceneObject> target) {
    while (const engine::SceneObject* point = target.Get()) {
        const engine::Vec3 goal = point->GetTransform().Position();
        if (engine::NavAgent* agent = m_Agent.Get()) {
            (void)agent->SetDestination({goal.x, GetTransform().Position().y, goal.z});
        }
        co_await m_FollowWait;
    }
}

void Boss::PerformDamage() {
    const float multiplier = m_Data.GetDamageMultiplier(m_Data.CurrentAttackType);
    const auto damage = static_cast<int>(multiplier * static_cast<float>(m_Data.Damage()));
    EventManager::NotifyEvent<int>(MissionEvents::ATTACK_BASE, damage);
    const std::int32_t next = m_Data.UpdateAttackType();
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->SetInteger(Params::ATTACK_TYPE, next);
    }
}

void Boss::PlayFootstepSound() {
    engine::AudioSource* source = m_AudioSource.Get();
    if (source != nullptr && !footstepSounds.empty()) {
        source->PlayOneShot(footstepSounds[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(footstepSounds.size())))]);
    }
}

void Boss::HitReactionComplete() {
    if (IsAlive()) {
        if (engine::NavAgent* agent = m_Agent.Get()) {
            agent->Resume();
        }
    }
}

void Boss::StopAgent() {
    if (engine::NavAgent* agent = m_Agent.Get()) {
        agent->Stop();
    }
}

void Boss::WriteTrace(TraceWriter& writer) const { writer.Entity("Boss", m_Id); }

void WriteTraceValue(TraceWriter& writer, const Boss& boss) { boss.WriteTrace(writer); }

} // namespace bulwark
