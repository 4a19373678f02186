/*
 * Turns look and stick input into the player's rotation and steps. Pitch and heading live in
 * m_RotX and m_RotY, and UpdateMovement writes them to the transform every frame while rotation is
 * enabled, so code that turns the transform directly must also update these fields. Bonus stages
 * swap the look limits and the starting direction, and the defaults come back when the stage ends
 * or is aborted.
 */
#include "player/CharacterMovement.h"

#include "player/InputManager.h"
#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/PlayState.h"
#include "core/PreferencesManager.h"
#include "core/events/CharacterEvents.h"
#include "core/events/CinematicEvents.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"

#include "engine/physics/CharacterController.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace bulwark {

CharacterMovement::~CharacterMovement() = default;

void CharacterMovement::OnCreate() {
    // Input sources set before creation are kept; the defaults are filled in only where none is
    // present, and they return zero without an input manager.
    if (!m_RotationInput) {
        m_RotationInput = [] {
            const InputManager* input = Managers::InputManager.Get();
            return input != nullptr ? engine::Vec2(input->HorizontalRotationInput(), input->VerticalRotationInput())
                                    : engine::Vec2(0.0f);
        };
    }
    if (!m_MovementInput) {
        m_MovementInput = [] {
            const InputManager* input = Managers::InputManager.Get();
            return input != nullptr ? input->MovementInput() : engine::Vec2(0.0f);
        };
    }
    SetSensitivity(engine::Prefs::GetFloat(PreferencesManager::MOUSE_SENSITIVITY_KEY,
                                           PreferencesManager::DEFAULT_MOUSE_SENSITIVITY));
    m_Subscriptions = {
        EventManager::Subscribe(UIEvents::UI_MOUSE_SENSITIVITY_CHANGED, this, &CharacterMovement::OnSensitivityChanged),
        EventManager::Subscribe(StageEvents::BONUS_STAGE_STARTED, this, &CharacterMovement::OnBonusStageStarted),
        EventManager::Subscribe(StageEvents::BONUS_STAGE_ENDED, this, &CharacterMovement::OnBonusStageOver),
        EventManager::Subscribe(StageEvents::BONUS_STAGE_ABORTED, this, &CharacterMovement::OnBonusStageOver),
        EventManager::Subscribe(CinematicEvents::WAVE_ENTRANCE_FINISH_FADEIN_STARTED, this, &CharacterMovement::OnFaceBoss),
    };
}

void CharacterMovement::OnDestroy() { m_Subscriptions.Reset(); }

void CharacterMovement::OnStart() {
    m_RotY = GetTransform().LocalEulerAngles().y;
    const engine::SceneObject* shoulder = m_ShoulderTransform.Get();
    float pitch = shoulder != nullptr ? shoulder->GetTransform().LocalEulerAngles().x : 0.0f;
    // Euler angles above 180 become negative so that they fit limits such as -45 to 45: 350 turns
    // into -10, where a plain clamp would give 45.
    m_RotX = pitch > 180.0f ? pitch - 360.0f : pitch;
}

void CharacterMovement::SetSensitivity(float value) {
    const float t = std::clamp(value, 0.0f, 1.0f);
    // Linear between the two speeds: with 1 and 30, a setting of 0.5 gives 15.5. Settings outside
    // 0 to 1 are clamped first.
    m_RotationSpeed = m_MinRotationSpeed + (m_MaxRotationSpeed - m_MinRotationSpeed) * t;
}

void CharacterMovement::OnSensitivityChanged(float value) { SetSensitivity(value); }

void CharacterMovement::UpdateMovement(float dt) {
    if (isRotationEnabled) {
        const engine::Vec2 input = m_RotationInput ? m_RotationInput() : engine::Vec2(0.0f);
        const float turn = input.x * m_RotationSpeed * dt;
        for (const auto& callback : OnHorizontalRotation) {
            callback(turn);
        }
        m_RotY += turn;
        m_RotX -= input.y * m_RotationSpeed * dt;
        // Wrapping comes before the clamp, so with the default limits of 0 and 360 the player can
        // turn round freely: 365 becomes 5 and -10 becomes 350. Clamping first would stop the turn
        // at either end.
        if (m_RotY > 360.0f) {
            m_RotY = std::fmod(m_RotY, 360.0f);
        } else if (m_RotY < 0.0f) {
            m_RotY += 360.0f;
        }
        // Each minimum must not exceed its maximum, as std::clamp requires.
        m_RotX = std::clamp(m_RotX, m_MinX, m_MaxX);
        m_RotY = std::clamp(m_RotY, m_MinY, m_MaxY);
        GetTransform().SetLocalEulerAngles(engine::Vec3(m_RotX, m_RotY, 0.0f));
    }
    if (isMovementEnabled) {
        const engine::Vec2 stick = m_MovementInput ? m_MovementInput() : engine::Vec2(0.0f);
        for (const auto& callback : OnHorizontalMovement) {
            callback(stick.x * dt);
        }
        engine::Vec3 step = GetTransform().TransformDirection(engine::Vec3(stick.x, 0.0f, stick.y)) * m_CharacterSpeed;
        const float length = glm::length(step);
        // Caps the length and keeps the direction: at speed 4 and cap 2, a stick of 0.3 gives 1.2
        // and passes, while a full stick gives 4 and is halved.
        if (length > m_MaxSpeed && length > 0.0f) {
            step *= m_MaxSpeed / length;
        }
        // The fall is a constant 9.8 units per second, not an acceleration. It belongs to this
        // block, so disabling movement stops it too.
        m_MovementDirection = engine::Vec3(step.x * dt, -9.8f * dt, step.z * dt);
        if (auto* controller = GetSceneObject().GetComponent<engine::CharacterController>()) {
            controller->Move(m_MovementDirection);
        }
        // This is the squared horizontal displacement of one frame, not units per second: 2 units
        // per second at 0.02 s gives 0.04, squared 0.0016. Here it only tells moving from
        // standing.
        m_Speed = m_MovementDirection.x * m_MovementDirection.x + m_MovementDirection.z * m_MovementDirection.z;
        if (m_Speed > 0.0f) {
            EventManager::NotifyEvent(CharacterEvents::CHARACTER_MOVED);
        }
    }
}

void CharacterMovement::OnBonusStageStarted() {
    const PlayState* play = Managers::PlayState.Get();
    const std::optional<PlayState::BonusStageView> view =
        play != nullptr ? play->SelectedBonusStageView() : std::nullopt;
    if (!view) {
        return;
    }
    // In each constraint x is the minimum and y the maximum. The limits change together with the
    // heading, which the next update clamps to them.
    SetLookLimits(view->rotationConstraintX.x, view->rotationConstraintX.y, view->rotationConstraintY.x,
                  view->rotationConstraintY.y);
    m_RotY = view->characterStartRotationY;
    m_RotX = 0.0f;
}

void CharacterMovement::OnBonusStageOver() { SetLookLimits(DEFAULT_MIN_X, DEFAULT_MAX_X, DEFAULT_MIN_Y, DEFAULT_MAX_Y); }

void CharacterMovement::OnFaceBoss(engine::Transform& boss) {
    engine::Transform& transform = GetTransform();
    engine::Vec3 target = boss.Position();
    // Aiming at the player's own height makes LookAt change the heading only, without tilting
    // towards a taller or lower boss.
    target.y = transform.Position().y;
    transform.LookAt(target);
    const engine::Vec3 euler = transform.LocalEulerAngles();
    // The new angles are copied back, or the next UpdateMovement would restore the old direction.
    m_RotX = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
    m_RotY = euler.y;
}

} // namespace bulwark
