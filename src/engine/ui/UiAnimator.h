#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvent.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class CanvasGroup;

/// One screen animation: the object's uniform scale and its canvas group's alpha eased together.
/// A value with no end value is not animated; one with no start value starts from the current state.
struct UiAnimation {
    /// Seconds of real time. [Limit: >= 0]
    float Duration = 0.2f;
    /// Uniform local scale (x and y) at the start and the end. [Limit: finite]
    std::optional<float> FromScale = std::nullopt;
    std::optional<float> ToScale = std::nullopt;
    /// Alpha of the object's CanvasGroup (added when it has none) at the start and the end. [Limit: 0..1]
    std::optional<float> FromAlpha = std::nullopt;
    std::optional<float> ToAlpha = std::nullopt;
    engine::Ease Ease = engine::Ease::OutQuad;
};

/// Plays named screen animations on its object when a screen sets a trigger ("OpenWindow",
/// "CloseWindow", "Expand", "Shrink", "FadeIn", "FadeOut" are built in; SetAnimation adds or
/// replaces one). Animations run in real time, so menus move while the game's time scale is 0.
/// A trigger set while an animation runs replaces it and starts from where it left the object;
/// an animation that starts on an object at rest starts from its own start values. Destroying
/// the object ends the animation quietly.
class UiAnimator : public Component {
public:
    UiAnimator();

    /// The built-in animations' names.
    static constexpr std::string_view OPEN_WINDOW = "OpenWindow";
    static constexpr std::string_view CLOSE_WINDOW = "CloseWindow";
    static constexpr std::string_view EXPAND = "Expand";
    static constexpr std::string_view SHRINK = "Shrink";
    static constexpr std::string_view FADE_IN = "FadeIn";
    static constexpr std::string_view FADE_OUT = "FadeOut";

    /// Adds the animation `name` or replaces the one of that name. Bad values are reported, naming
    /// the animation and the field, and replaced by safe ones (duration 0, alpha clamped, no scale).
    void SetAnimation(std::string_view name, const UiAnimation& animation);
    /// The animation `name`, or nullptr when there is none.
    [[nodiscard]] const UiAnimation* FindAnimation(std::string_view name) const;

    /// Starts the animation `name` at once (its start values show in this frame already),
    /// replacing a running one without finishing it. An unknown name is a warning naming it, and
    /// whatever runs goes on.
    void SetTrigger(std::string_view name);

    /// Whether an animation is running.
    [[nodiscard]] bool IsPlaying() const { return m_Tween.IsActive(); }
    /// The running animation's name, or empty.
    [[nodiscard]] const std::string& Playing() const noexcept { return m_Playing; }

    /// Called with the animation's name when it reaches its end (not when replaced or destroyed).
    [[nodiscard]] UiEvent<const std::string&>& OnFinished() noexcept { return m_OnFinished; }

private:
    [[nodiscard]] float CurrentScale() const;
    void ApplyScale(float scale) const;
    [[nodiscard]] CanvasGroup& Group();
    // Eases from the state captured at the start towards `m_Target`; `progress` 0..1, beyond for
    // overshooting eases.
    void Show(float progress);
    void Finish();

    std::map<std::string, UiAnimation, std::less<>> m_Animations;
    std::string m_Playing;
    UiAnimation m_Target;
    float m_StartScale = 1.0f;
    float m_StartAlpha = 1.0f;
    Tween m_Tween;
    UiEvent<const std::string&> m_OnFinished;
};

} // namespace engine
