#pragma once

#include "core/EventSubscription.h"

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <vector>

namespace engine {
class CharacterController;
class SceneObject;
class Transform;
} // namespace engine

namespace bulwark {

/// The look rotation of the player with its limits and sensitivity, and optional walking with the
/// joystick. Driven by `Character` every frame.
class CharacterMovement final : public engine::Component {
public:
    static constexpr float DEFAULT_MIN_X = -45.0f;
    static constexpr float DEFAULT_MAX_X = 45.0f;
    static constexpr float DEFAULT_MIN_Y = 0.0f;
    static constexpr float DEFAULT_MAX_Y = 360.0f;

    /// One frame of look and walk (`dt` seconds; rotation inputs in drag pixels).
    void UpdateMovement(float dt);
    void AddToRotationX(float degrees) { m_RotX += degrees; }
    void AddToRotationY(float degrees) { m_RotY += degrees; }
    [[nodiscard]] float RotationX() const noexcept { return m_RotX; }
    [[nodiscard]] float RotationY() const noexcept { return m_RotY; }
    void SetRotation(float pitch, float heading) noexcept {
        m_RotX = pitch;
        m_RotY = heading;
    }
    [[nodiscard]] float RotationSpeed() const noexcept { return m_RotationSpeed; }
    /// The sensitivity setting (0..1) mapped onto [m_MinRotationSpeed, m_MaxRotationSpeed].
    void SetSensitivity(float value);
    [[nodiscard]] bool IsRotationEnabled() const noexcept { return isRotationEnabled; }
    void SetRotationEnabled(bool enabled) noexcept { isRotationEnabled = enabled; }
    [[nodiscard]] bool IsMovementEnabled() const noexcept { return isMovementEnabled; }
    void SetMovementEnabled(bool enabled) noexcept { isMovementEnabled = enabled; }
    [[nodiscard]] float Speed() const noexcept { return m_Speed; }
    void SetLookLimits(float minX, float maxX, float minY, float maxY) noexcept {
        m_MinX = minX;
        m_MaxX = maxX;
        m_MinY = minY;
        m_MaxY = maxY;
    }

    /// Where the rotation inputs come from; the input manager by default (tests replace it).
    std::function<engine::Vec2()> m_RotationInput;
    std::function<engine::Vec2()> m_MovementInput;

    float m_CharacterSpeed = 4.0f;
    float m_MaxSpeed = 2.0f;
    float m_MinX = DEFAULT_MIN_X;
    float m_MaxX = DEFAULT_MAX_X;
    float m_MinY = DEFAULT_MIN_Y;
    float m_MaxY = DEFAULT_MAX_Y;
    engine::Handle<engine::SceneObject> m_ShoulderTransform;
    std::vector<std::function<void(float)>> OnHorizontalRotation;
    std::vector<std::function<void(float)>> OnHorizontalMovement;
    float m_RotationSpeed = 3.0f;
    float m_MinRotationSpeed = 1.0f;
    float m_MaxRotationSpeed = 30.0f;
    engine::Vec3 m_MovementDirection{0.0f};
    float m_Speed = 0.0f;
    bool isRotationEnabled = true;
    bool isMovementEnabled = true;

    ~CharacterMovement() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnSensitivityChanged(float value);
    void OnBonusStageStarted();
    void OnBonusStageOver();
    void OnFaceBoss(engine::Transform& boss);

    float m_RotY = 0.0f;
    float m_RotX = 0.0f;
    EventSubscriptions<5> m_Subscriptions;
};

} // namespace bulwark
