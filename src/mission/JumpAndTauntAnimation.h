#pragma once

#include "mission/BossEntranceAnimation.h"

namespace bulwark {

/// A boss entrance: the boss leaps from its start, lands with a thud, dust and a shaking camera,
/// turns to face the player and taunts.
class JumpAndTauntAnimation final : public BossEntranceAnimation {
public:
    /// How far behind the landing point (against the start's facing) the leap's flight ends; the
    /// landing clip carries the boss the rest of the way.
    static constexpr float JUMP_HORIZONTAL_SHORTFALL = 4.6f;
    /// Degrees the boss turns after landing.
    static constexpr float TURN_DEGREES = 45.0f;
    /// Parts of JUMP_DURATION: crouch before take-off, flight, recovery after landing.
    static constexpr float TAKE_OFF_PART = 0.25f;
    static constexpr float FLIGHT_PART = 0.23f;
    static constexpr float RECOVERY_PART = 0.52f;
    /// Depth below the landing point at which the landing effect bursts.
    static constexpr float LANDING_EFFECT_DEPTH = 1.0f;

    /// Where the leap lands; empty: the stage's "BossTargetPoint<i>".
    engine::Handle<engine::SceneObject> mobJumpEndTransform;
    engine::AudioClipPtr fallImpactClip;
    /// The landing effect, played from the hit-effect pool.
    ParticleSystem particleSystem = ParticleSystem::DUST_EXPLOSION;
    /// Seconds of the whole leap, from the "Enter" trigger to the turn; the leap clip's length.
    /// [Limit: > 0]
    float JUMP_DURATION = 2.0f;

protected:
    engine::Routine Perform() override;
    [[nodiscard]] engine::SceneObject* DesignerEndTransform() const override { return mobJumpEndTransform.Get(); }

private:
    void PlayLandingEffect(const engine::Vec3& position);
};

} // namespace bulwark
