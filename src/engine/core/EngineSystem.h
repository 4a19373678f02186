#pragma once

namespace engine {

/// A service that takes part in the frame (physics, tweens, animation, navigation, rendering...).
/// Systems are called in the order they were added, at their place in Engine::Step.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void OnInput() {}
    /// One fixed physics step of `step` seconds of game time; component hooks follow.
    virtual void OnPhysicsStep(float step) { (void)step; }
    virtual void OnTweens() {}
    virtual void OnAnimation() {}
    virtual void OnNavigation() {}
    virtual void OnRender() {}
    /// After the end-of-frame routines, before deferred destroys.
    virtual void OnFrameEnd() {}
};

} // namespace engine
