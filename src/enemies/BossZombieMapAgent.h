#pragma once

#include "enemies/WanderingMapAgent.h"

namespace engine {
class Animator;
}

namespace bulwark {

/// A walking figure of the stage map (a zombie or the boss zombie): its walk animation stands still
/// with it while it waits.
class BossZombieMapAgent final : public WanderingMapAgent {
public:
    /// The animation event of the walk's steps.
    static constexpr const char* FOOTSTEP_EVENT = "PlayFootstepSound";

    engine::Handle<engine::Animator> animator;

    void OnContinue() override;
    void OnPaused() override;
    /// Called by the walk at every step; the map figures walk silently.
    void PlayFootstepSound() {}

protected:
    void OnCreate() override;
    // A figure paused when it was switched off walks again when it comes back.
    void OnEnable() override;
    void OnDestroy() override;
};

} // namespace bulwark
