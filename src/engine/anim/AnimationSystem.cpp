/*
 * Keeps the list of enabled animators and advances each of them once per frame. An animator's
 * Update may run callbacks that enable or disable animators, so the list is not shortened during
 * the pass: Remove leaves a null entry, Add appends, and OnAnimation closes the gaps afterwards.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

AnimationSystem* s_AnimationSystem = nullptr;

} // namespace

AnimationSystem::AnimationSystem() {
    assert(!s_AnimationSystem && "only one AnimationSystem exists at a time");
    s_AnimationSystem = this;
}

AnimationSystem::~AnimationSystem() {
    if (s_AnimationSystem == this) {
        s_AnimationSystem = nullptr;
    }
}

AnimationSystem& AnimationSystem::Get() {
    // GetOrAddSystem runs the constructor on first use, which sets s_AnimationSystem for later
    // calls.
    return s_AnimationSystem ? *s_AnimationSystem : Engine::Get().GetOrAddSystem<AnimationSystem>();
}

AnimationSystem* AnimationSystem::Current() noexcept { return s_AnimationSystem; }

void AnimationSystem::OnAnimation() {
    // Both steps are read once, so all animators advance by the same time.
    const float gameStep = Time::DeltaTime();
    const float realStep = Time::UnscaledDeltaTime();
    m_Updating = true;
    // Animators enabled by an event callback start with the next frame.
    const std::size_t count = m_Animators.size();
    // Indexing survives an append that reallocates the list; iterators would not.
    for (std::size_t i = 0; i < count; ++i) {
        if (Animator* animator = m_Animators[i]) {
            animator->Update(animator->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? realStep : gameStep);
        }
    }
    m_Updating = false;
    if (m_HasGaps) {
        std::erase(m_Animators, nullptr);
        m_HasGaps = false;
    }
}

void AnimationSystem::Add(Animator& animator) { m_Animators.push_back(&animator); }

void AnimationSystem::Remove(Animator& animator) {
    const auto found = std::find(m_Animators.begin(), m_Animators.end(), &animator);
    // Removing an animator that is not listed does nothing.
    if (found == m_Animators.end()) {
        return;
    }
    if (m_Updating) {
        *found = nullptr; // the update loop walks this list by index
        m_HasGaps = true;
    } else {
        m_Animators.erase(found);
    }
}

std::size_t AnimationSystem::AnimatorCount() const noexcept {
    // Gaps left during an update do not count.
    return static_cast<std::size_t>(std::count_if(m_Animators.begin(), m_Animators.end(),
                                                  [](const Animator* animator) { return animator != nullptr; }));
}

} // namespace engine
