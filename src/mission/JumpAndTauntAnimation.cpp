/*
 * Plays a boss entrance as one coroutine: leap, landing, turn and taunt, each started by an
 * animation trigger or a tween and followed by a timed wait. The three parts of the leap add up to
 * JUMP_DURATION, so changing that value stretches them together. The boss may disappear during a
 * wait, so it is fetched again before its transform is next used.
 */
#include "mission/JumpAndTauntAnimation.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include <string>

namespace bulwark {

engine::Routine JumpAndTauntAnimation::Perform() {
    // Leap.
    SetBossTrigger("Enter");
    // At the default 2 s leap, the crouch takes 0.5 s, the flight 0.46 s and the recovery 1.04 s.
    co_await engine::WaitForSeconds(TAKE_OFF_PART * JUMP_DURATION);
    engine::SceneObject* boss = Boss();
    if (boss == nullptr) {
        co_return;
    }
    const engine::Vec3 landing = EndPose().position;
    engine::Vec3 facing = StartPose().rotation * engine::VEC3_FORWARD;
    facing.y = 0.0f;
    // A start pose that looks straight up or down has no horizontal facing left, and normalizing a
    // zero vector would give NaN positions.
    facing = glm::length(facing) > 0.0f ? glm::normalize(facing) : engine::VEC3_FORWARD;
    // Facing +z with the landing at z = 10, the flight ends at z = 5.4.
    const engine::Vec3 flightEnd = landing - facing * JUMP_HORIZONTAL_SHORTFALL;
    const float flight = FLIGHT_PART * JUMP_DURATION;
    const std::string id(TWEEN_ID);
    engine::Tween rise = engine::Tween::MoveY(boss->GetTransform(), landing.y, flight).SetEase(engine::Ease::InQuad).SetId(id);
    engine::Tween acrossX = engine::Tween::MoveX(boss->GetTransform(), flightEnd.x, flight).SetEase(engine::Ease::Linear).SetId(id);
    engine::Tween acrossZ = engine::Tween::MoveZ(boss->GetTransform(), flightEnd.z, flight).SetEase(engine::Ease::Linear).SetId(id);
    co_await engine::WaitForSeconds(flight);
    // The wait and the tweens need not finish in the same frame; completing the remaining ones
    // puts the boss exactly at the end of the flight.
    for (engine::Tween* tween : {&rise, &acrossX, &acrossZ}) {
        if (tween->IsActive()) {
            tween->Complete();
        }
    }

    // Landing.
    PlayOnce(fallImpactClip, "landing sound");
    PlayLandingEffect(landing - engine::VEC3_UP * LANDING_EFFECT_DEPTH);
    ShakeCamera();
    co_await engine::WaitForSeconds(RECOVERY_PART * JUMP_DURATION);

    // Turn.
    boss = Boss();
    if (boss == nullptr) {
        co_return;
    }
    SetBossTrigger("RotateRight");
    // Closes the 4.6 unit gap that the flight left, now that the landing clip has had its time.
    boss->GetTransform().SetPosition(landing);
    co_await engine::WaitForSeconds(ROTATE_DURATION);
    if (Boss() == nullptr) {
        co_return;
    }
    TurnBoss(TURN_DEGREES);

    // Taunt.
    PlayOnce(screamClip, "scream");
    SetBossTrigger("Taunt");
    co_await engine::WaitForSeconds(TAUNT_DURATION);
}

void JumpAndTauntAnimation::PlayLandingEffect(const engine::Vec3& position) {
    if (!cinematic::PlayPooledEffect(particleSystem, position)) {
        m_Missing.Report(fmt::format("the hit-effect pool ({})", engine::EnumName(particleSystem)),
                         "the boss lands without an effect");
    }
}

} // namespace bulwark
