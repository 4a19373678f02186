#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Settings of an on-screen joystick. Pixels, (0, 0) at the bottom-left of the screen.
struct JoystickSettings {
    /// Centre of the touch area and of the handle at rest.
    Vec2 centre{200.0f, 200.0f};
    /// A touch that begins within this distance of the centre takes the joystick [Limit: > 0].
    float radius = 150.0f;
    /// Handle travel for full input: a finger this far from the centre gives length 1 [Limit: > 0].
    float handleRange = 100.0f;
    /// Inputs shorter than this read as 0 [Limit: 0..1).
    float deadZone = 0.1f;
    /// Snap the horizontal / vertical axis to -1, 0 or 1 (eight directions when both snap).
    bool snapHorizontal = false;
    bool snapVertical = false;
};

/// An on-screen joystick: a finger that comes down inside its area is held until it lifts, and the
/// finger's offset from the centre is the input, at most 1 long. Updated by the InputSystem after
/// the frame's input is applied, so it is current in every OnFrame. A disabled joystick reads 0 and
/// holds no finger.
class Joystick : public Component {
public:
    explicit Joystick(const JoystickSettings& settings = {});
    ~Joystick() override;

    [[nodiscard]] const JoystickSettings& Settings() const noexcept { return m_Settings; }
    /// Replaces the settings; out-of-range limits are brought into range.
    void SetSettings(const JoystickSettings& settings);
    /// Moves the touch area (the UI toolkit will give a rectangle later).
    void SetArea(Vec2 centre, float radius);

    /// Horizontal input in [-1, 1], snapped when snapHorizontal is on.
    [[nodiscard]] float Horizontal() const noexcept;
    /// Vertical input in [-1, 1], snapped when snapVertical is on.
    [[nodiscard]] float Vertical() const noexcept;
    /// (Horizontal(), Vertical()).
    [[nodiscard]] Vec2 Direction() const noexcept { return {Horizontal(), Vertical()}; }
    /// Input before snapping: length at most 1, 0 inside the dead zone.
    [[nodiscard]] Vec2 RawInput() const noexcept { return m_Input; }
    /// The finger the joystick holds, or -1.
    [[nodiscard]] int FingerId() const noexcept { return m_FingerId; }
    /// Where the handle is drawn, in pixels.
    [[nodiscard]] Vec2 HandlePosition() const noexcept;
    /// Whether a screen point lies in the touch area.
    [[nodiscard]] bool Contains(Vec2 point) const noexcept;

    void OnEnable() override;
    void OnDisable() override;

    /// Moves every enabled joystick by this frame's touches. Called by InputSystem::OnInput.
    static void UpdateAll();

private:
    void Update();
    void Release() noexcept;

    JoystickSettings m_Settings;
    Vec2 m_Input{0.0f, 0.0f};
    int m_FingerId = -1;
};

} // namespace engine
