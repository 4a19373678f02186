#pragma once

#include "engine/core/EngineSystem.h"

#include <vector>

namespace engine {

class Animator;

/// Advances every enabled Animator in the animation phase of the frame (after tweens, before
/// navigation). The current Engine owns one, made on first use. Main thread only.
class AnimationSystem final : public EngineSystem {
public:
    AnimationSystem();
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    /// The animation system of the current Engine (made and added to it on first use).
    [[nodiscard]] static AnimationSystem& Get();
    /// The current one, or nullptr when none exists (during engine teardown, for instance).
    [[nodiscard]] static AnimationSystem* Current() noexcept;

    void OnAnimation() override;

    /// Animators add themselves when enabled and remove themselves when disabled.
    void Add(Animator& animator);
    void Remove(Animator& animator);
    [[nodiscard]] std::size_t AnimatorCount() const noexcept;

private:
    std::vector<Animator*> m_Animators;
    bool m_Updating = false;
    bool m_HasGaps = false;
};

} // namespace engine
