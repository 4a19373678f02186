#pragma once

#include "core/EventSubscription.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class AudioSource;
class SceneObject;
} // namespace engine

namespace bulwark {

/// The engine of a helicopter: spins its propeller and rotor blade through the tween service and
/// plays the propeller loop on its audio source. Sits on both the map helicopter and the bonus
/// stage's helicopter; the game's pause and resume (ordinary and bonus stage) hold and resume the sound.
class HelicopterController : public engine::Component {
public:
    /// Turns of the rotor blade per second; the propeller turns twice as fast. [Limit: > 0]
    float turnsPerSecond = 2.0f;
    /// The tail propeller (turns about its local X axis) and the main rotor blade (about local Y).
    engine::Handle<engine::SceneObject> propeller;
    engine::Handle<engine::SceneObject> rotorBlade;
    engine::Handle<engine::AudioSource> helicopterAudioSource;
    engine::AudioClipPtr helicopterPropellerClip;
    /// Points on the helicopter that zombies of a helicopter stage run towards.
    std::vector<engine::Handle<engine::SceneObject>> zombieFollowTargets;

    [[nodiscard]] const std::vector<engine::Handle<engine::SceneObject>>&
    ZombieFollowTargets() const noexcept {
        return zombieFollowTargets;
    }

    /// Starts the engine afresh: ResetEngine, then SetupEngine.
    void InitiateEngine();
    /// Starts both spins (endless, linear, in the physics step) and the looping propeller sound.
    void SetupEngine();
    /// Stops the sound and kills both spins.
    void ResetEngine();
    void StopEngine();

    [[nodiscard]] bool IsEngineRunning() const noexcept { return m_EngineRunning; }
    [[nodiscard]] const engine::Tween& PropellerSpin() const noexcept { return m_PropellerSpin; }
    [[nodiscard]] const engine::Tween& RotorSpin() const noexcept { return m_RotorSpin; }

    virtual void OnGamePaused();
    virtual void OnGameResumed();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Tween m_PropellerSpin;
    engine::Tween m_RotorSpin;
    bool m_EngineRunning = false;
    EventSubscriptions<4> m_Subscriptions;
};

} // namespace bulwark
