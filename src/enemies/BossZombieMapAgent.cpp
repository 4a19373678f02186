/*
 * Keeps a map figure's walk animation in step with its wandering by setting the animator's speed
 * to 0 on pause and to 1 on continue or enable. Without an animator only the wandering is handled.
 */
#include "enemies/BossZombieMapAgent.h"

#include "engine/anim/Animator.h"

namespace bulwark {

void BossZombieMapAgent::OnCreate() {
    if (engine::Animator* const walk = animator.Get()) {
        walk->RegisterEvent(FOOTSTEP_EVENT, [this] { PlayFootstepSound(); });
    }
}

void BossZombieMapAgent::OnDestroy() {
    if (engine::Animator* const walk = animator.Get()) {
        // The registered callback holds this object's pointer, so it is removed before the object
        // goes.
        walk->UnregisterEvent(FOOTSTEP_EVENT);
    }
}

void BossZombieMapAgent::OnEnable() {
    if (engine::Animator* const walk = animator.Get()) {
        walk->SetSpeed(1.0f);
    }
    WanderingMapAgent::OnEnable();
}

void BossZombieMapAgent::OnPaused() {
    WanderingMapAgent::OnPaused();
    if (engine::Animator* const walk = animator.Get()) {
        walk->SetSpeed(0.0f);
    }
}

void BossZombieMapAgent::OnContinue() {
    WanderingMapAgent::OnContinue();
    if (engine::Animator* const walk = animator.Get()) {
        walk->SetSpeed(1.0f);
    }
}

} // namespace bulwark
