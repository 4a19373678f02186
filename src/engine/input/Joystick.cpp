/*
 * Turns a finger's offset from a fixed centre into a stick vector. Enabling puts a joystick in a
 * shared list, and UpdateAll walks it, letting each one drop a finished finger, look for a new one
 * and recompute its input. The getters work from that stored result, so touches must be applied to
 * Input before UpdateAll runs.
 */
#include "engine/input/Joystick.h"

#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Enabled joysticks, in the order they were enabled. Each removes itself on disable and destruction.
std::vector<Joystick*>& ActiveJoysticks() {
    static std::vector<Joystick*> joysticks;
    return joysticks;
}

// Snapping keeps an axis when the direction lies within 67.5 degrees of it: eight directions.
constexpr float TAN_22_5 = 0.41421356f;

// The axis reads 0 when its share is too small: with across 0.8 the threshold is about 0.33, so
// along 0.3 gives 0 and along -0.4 gives -1.
float Snap(float along, float across) noexcept {
    if (along == 0.0f || std::abs(along) < std::abs(across) * TAN_22_5) {
        return 0.0f;
    }
    return along > 0.0f ? 1.0f : -1.0f;
}

// Joysticks update one after another, so where areas overlap, the one enabled first claims a new
// finger and later ones find it taken.
bool HeldByAnother(const Joystick& self, int fingerId) {
    return std::any_of(ActiveJoysticks().begin(), ActiveJoysticks().end(),
                       [&](const Joystick* other) { return other != &self && other->FingerId() == fingerId; });
}

} // namespace

Joystick::Joystick(const JoystickSettings& settings) { SetSettings(settings); }

Joystick::~Joystick() { std::erase(ActiveJoysticks(), this); }

void Joystick::SetSettings(const JoystickSettings& settings) {
    const JoystickSettings defaults;
    m_Settings = settings;
    m_Settings.centre = {FiniteOr(settings.centre.x, defaults.centre.x), FiniteOr(settings.centre.y, defaults.centre.y)};
    m_Settings.radius = std::max(1.0f, FiniteOr(settings.radius, defaults.radius));
    // At least 1 because Update divides by it.
    m_Settings.handleRange = std::max(1.0f, FiniteOr(settings.handleRange, defaults.handleRange));
    // Stays below 1 so that a fully pushed handle still gets through.
    m_Settings.deadZone = std::clamp(FiniteOr(settings.deadZone, defaults.deadZone), 0.0f, 0.99f);
}

void Joystick::SetArea(Vec2 centre, float radius) {
    JoystickSettings settings = m_Settings;
    settings.centre = centre;
    settings.radius = radius;
    SetSettings(settings);
}

float Joystick::Horizontal() const noexcept {
    return m_Settings.snapHorizontal ? Snap(m_Input.x, m_Input.y) : m_Input.x;
}

float Joystick::Vertical() const noexcept {
    return m_Settings.snapVertical ? Snap(m_Input.y, m_Input.x) : m_Input.y;
}

Vec2 Joystick::HandlePosition() const noexcept { return m_Settings.centre + m_Input * m_Settings.handleRange; }

bool Joystick::Contains(Vec2 point) const noexcept {
    const Vec2 offset = point - m_Settings.centre;
    return glm::dot(offset, offset) <= m_Settings.radius * m_Settings.radius;
}

void Joystick::OnEnable() {
    if (std::find(ActiveJoysticks().begin(), ActiveJoysticks().end(), this) == ActiveJoysticks().end()) {
        ActiveJoysticks().push_back(this);
    }
}

void Joystick::OnDisable() {
    std::erase(ActiveJoysticks(), this);
    Release();
}

void Joystick::UpdateAll() {
    // A joystick's hooks may not run from here, but copy anyway: the list is tiny.
    const std::vector<Joystick*> joysticks = ActiveJoysticks();
    for (Joystick* joystick : joysticks) {
        joystick->Update();
    }
}

void Joystick::Release() noexcept {
    m_FingerId = -1;
    m_Input = Vec2{0.0f};
}

void Joystick::Update() {
    const Touch* held = m_FingerId >= 0 ? Input::FindTouch(m_FingerId) : nullptr;
    // A finger in its last frame already counts as gone, so the input drops to 0 unless a new
    // touch takes over below.
    if (m_FingerId >= 0 && (!held || held->phase == TouchPhase::Ended || held->phase == TouchPhase::Canceled)) {
        Release();
        held = nullptr;
    }
    if (!held) {
        for (const Touch& touch : Input::Touches()) {
            // Position is tested only as a touch begins: a finger sliding in is ignored, and a
            // held one may leave the area.
            if (touch.phase == TouchPhase::Began && Contains(touch.position) && !HeldByAnother(*this, touch.fingerId)) {
                m_FingerId = touch.fingerId;
                held = &touch;
                break;
            }
        }
    }
    if (!held) {
        return;
    }
    Vec2 input = (held->position - m_Settings.centre) / m_Settings.handleRange;
    const float length = glm::length(input);
    if (length > 1.0f) {
        input /= length;
    }
    // With the default settings, a finger at (350, 200) has length 1.5 and becomes (1, 0); one at
    // (205, 200) has length 0.05 and reads as 0.
    m_Input = length < m_Settings.deadZone ? Vec2{0.0f} : input;
}

} // namespace engine
