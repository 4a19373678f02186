/*
 * Flies a helicopter round a closed path with an endlessly looping tween and halts it by pausing
 * that tween. OnStart subscribes to the events, starts the engine and sets up the flight;
 * afterwards the pause and resume overrides, called directly or through canvas transitions, act on
 * the same tween. If there are no usable points, no tween is made.
 */
#include "mission/AIHelicopterController.h"

#include "mission/MovementManager.h"
#include "core/EventManager.h"
#include "core/events/MissionEvents.h"
#include "core/events/UIEvents.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace bulwark {

void AIHelicopterController::OnStart() {
    HelicopterController::OnStart();
    // The first entry names the base class's method, but the call is virtual: ABORT_GAME runs this
    // class's OnGameResumed and so sets the tween going again too.
    m_AISubscriptions = {
        EventManager::Subscribe(MissionEvents::ABORT_GAME, this, &HelicopterController::OnGameResumed),
        EventManager::Subscribe(UIEvents::UI_CANVAS_TRANSITION, this,
                                &AIHelicopterController::OnUITransition),
        EventManager::Subscribe(UIEvents::UI_TRANSITION_TO_PREVIOUS, this,
                                &AIHelicopterController::OnUITransition),
    };
    InitiateEngine();
    StartFlight();
}

void AIHelicopterController::OnDestroy() {
    // Events and tween are cut off first, so neither can act on the helicopter while the base
    // class cleans up.
    m_AISubscriptions.Reset();
    m_PathTween.Kill();
    HelicopterController::OnDestroy();
}

std::vector<engine::Vec3> AIHelicopterController::BuildWayPoints(const MovementManager& manager) {
    const std::vector<engine::Vec3>& targets = manager.TargetPoints();
    const std::vector<engine::Vec3>& controls = manager.ControlPoints();
    std::vector<engine::Vec3> wayPoints;
    wayPoints.reserve(3 * targets.size());
    // The second test asks for both control points of target i. With 3 targets and 5 controls, i =
    // 0 and 1 pass (1 and 3 are below 5) and i = 2 stops the loop, which leaves 6 way points.
    for (std::size_t i = 0; i < targets.size() && 2 * i + 1 < controls.size(); ++i) {
        wayPoints.push_back(targets[i]);
        wayPoints.push_back(controls[2 * i]);
        wayPoints.push_back(controls[2 * i + 1]);
    }
    return wayPoints;
}

void AIHelicopterController::StartFlight() {
    MovementManager* manager = movementManager.Get();
    if (manager == nullptr) {
        manager = GetSceneObject().GetComponent<MovementManager>();
    }
    const std::string& name = GetSceneObject().Name();
    if (manager == nullptr || manager->TargetPoints().empty()) {
        engine::Log::Warning(
            "AIHelicopterController on '{}': no MovementManager with target points; it stays where it is",
            name);
        return;
    }
    const std::size_t targetCount = manager->TargetPoints().size();
    if (manager->ControlPoints().size() < 2 * targetCount) {
        engine::Log::Warning(
            "AIHelicopterController on '{}': {} target points need {} control points, {} given; "
            "the points without both handles are left out of the flight",
            name, targetCount, 2 * targetCount, manager->ControlPoints().size());
    }
    float duration = m_PathCycleDuration;
    // The isfinite test is needed for NaN, which would slip through the comparison with 0, and for
    // infinity.
    if (!std::isfinite(duration) || duration <= 0.0f) {
        engine::Log::Warning(
            "AIHelicopterController on '{}': m_PathCycleDuration {} is not above 0; {} s are used", name,
            duration, DEFAULT_PATH_CYCLE_DURATION);
        duration = DEFAULT_PATH_CYCLE_DURATION;
    }

    engine::Transform& transform = GetTransform();
    // Placed before the way point check, so a helicopter with too few control points still sits at
    // the last target, turned like the manager.
    transform.SetPosition(manager->TargetPoints().back());
    transform.SetRotation(manager->GetTransform().Rotation());
    std::vector<engine::Vec3> wayPoints = BuildWayPoints(*manager);
    // There is at least one target by now, so an empty list means fewer than two control points.
    if (wayPoints.empty()) {
        return;
    }
    engine::PathOptions options;
    options.type = engine::PathType::CubicBezier;
    options.closed = true;
    options.resolution = PATH_RESOLUTION;
    options.lookAhead = PATH_LOOK_AHEAD;
    // The path is closed, so a restart carries on where the last cycle ended, and the linear ease
    // avoids slowing down at that seam.
    m_PathTween = engine::Tween::Path(transform, std::move(wayPoints), duration, options)
                      .SetLoops(-1, engine::LoopType::Restart)
                      .SetEase(engine::Ease::Linear);
}

void AIHelicopterController::OnGamePaused() {
    HelicopterController::OnGamePaused();
    if (m_PathTween.IsPlaying()) {
        m_PathTween.Pause();
    }
}

void AIHelicopterController::OnGameResumed() {
    HelicopterController::OnGameResumed();
    // A tween already playing is left alone, so repeated resumes do no harm to the flight.
    if (m_PathTween.IsActive() && !m_PathTween.IsPlaying()) {
        m_PathTween.Play();
    }
}

// The HUD and dummy canvases change nothing: a flying helicopter flies on and a halted one stays
// halted. The menu canvas resumes the flight, and any other signature pauses it.
void AIHelicopterController::OnUITransition(std::string signature) {
    if (signature == MENU_CANVAS) {
        OnGameResumed();
    } else if (signature != HUD_CANVAS && signature != DUMMY_CANVAS) {
        OnGamePaused();
    }
}

} // namespace bulwark
