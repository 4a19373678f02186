/*
 * Plays one scale and alpha animation at a time on the object. SetTrigger copies the named entry
 * into m_Target, captures the start values and starts a tween whose eased progress goes to Show,
 * which blends from those starts to the targets. When the tween completes, Finish applies the
 * exact end values, resets the playing state and then calls the listeners. SetAnimation checks the
 * values beforehand, so playback uses them as they are.
 */
#include "engine/ui/UiAnimator.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The window pop: a slight grow from 85 % with a small overshoot; closing shrinks back without
// one (a back ease would brighten the window before it fades).
constexpr float WINDOW_DURATION = 0.22f;
constexpr float WINDOW_CLOSED_SCALE = 0.85f;
constexpr float RESIZE_DURATION = 0.2f;
constexpr float FADE_DURATION = 0.2f;

// Exact at both ends (a + (b - a) * t can miss b by a rounding step).
float Mix(float from, float to, float t) noexcept {
    // Progress beyond 1 overshoots: from 0.85 to 1 at t = 1.1 gives 1.015.
    return from * (1.0f - t) + to * t;
}

// Dropping a bad end scale leaves the scale out of the animation; dropping a bad start scale makes
// it begin at the current one.
void CheckScale(std::optional<float>& scale, std::string_view animation, std::string_view field) {
    if (scale && !std::isfinite(*scale)) {
        Log::Warning("UiAnimator: animation '{}': {} {} is not a finite scale; the scale is left alone",
                     animation, field, *scale);
        scale.reset();
    }
}

void CheckAlpha(std::optional<float>& alpha, std::string_view animation, std::string_view field) {
    // Written as a negated range test because NaN fails every comparison and so is caught too.
    if (alpha && !(*alpha >= 0.0f && *alpha <= 1.0f)) {
        // Clamping would pass NaN through, so it becomes 1 separately; 1.5 becomes 1 and -0.2
        // becomes 0.
        const float clamped = std::isnan(*alpha) ? 1.0f : std::clamp(*alpha, 0.0f, 1.0f);
        Log::Warning("UiAnimator: animation '{}': {} {} is not an alpha in 0..1; {} is used", animation,
                     field, *alpha, clamped);
        alpha = clamped;
    }
}

} // namespace

UiAnimator::UiAnimator() {
    m_Animations.emplace(OPEN_WINDOW, UiAnimation{.Duration = WINDOW_DURATION,
                                                  .FromScale = WINDOW_CLOSED_SCALE,
                                                  .ToScale = 1.0f,
                                                  .FromAlpha = 0.0f,
                                                  .ToAlpha = 1.0f,
                                                  .Ease = Ease::OutBack});
    m_Animations.emplace(CLOSE_WINDOW, UiAnimation{.Duration = WINDOW_DURATION,
                                                   .FromScale = 1.0f,
                                                   .ToScale = WINDOW_CLOSED_SCALE,
                                                   .FromAlpha = 1.0f,
                                                   .ToAlpha = 0.0f,
                                                   .Ease = Ease::InQuad});
    // Expand, Shrink and the fades have no start values, so they continue from the object's
    // present state: Expand after a finished Shrink grows from 0.
    m_Animations.emplace(EXPAND,
                         UiAnimation{.Duration = RESIZE_DURATION, .ToScale = 1.0f, .Ease = Ease::OutBack});
    m_Animations.emplace(SHRINK,
                         UiAnimation{.Duration = RESIZE_DURATION, .ToScale = 0.0f, .Ease = Ease::InBack});
    m_Animations.emplace(FADE_IN,
                         UiAnimation{.Duration = FADE_DURATION, .ToAlpha = 1.0f, .Ease = Ease::OutQuad});
    m_Animations.emplace(FADE_OUT,
                         UiAnimation{.Duration = FADE_DURATION, .ToAlpha = 0.0f, .Ease = Ease::OutQuad});
}

void UiAnimator::SetAnimation(std::string_view name, const UiAnimation& animation) {
    UiAnimation checked = animation;
    // The first test catches negative numbers and NaN, the second infinity.
    if (!(checked.Duration >= 0.0f) || !std::isfinite(checked.Duration)) {
        Log::Warning("UiAnimator: animation '{}': duration {} is not a number of seconds >= 0; 0 is used",
                     name, checked.Duration);
        checked.Duration = 0.0f;
    }
    CheckScale(checked.FromScale, name, "fromScale");
    CheckScale(checked.ToScale, name, "toScale");
    CheckAlpha(checked.FromAlpha, name, "fromAlpha");
    CheckAlpha(checked.ToAlpha, name, "toAlpha");
    // The map's transparent comparison looks the view up directly; a key string is built only for
    // a new name.
    if (const auto it = m_Animations.find(name); it != m_Animations.end()) {
        it->second = checked;
    } else {
        m_Animations.emplace(std::string(name), checked);
    }
}

const UiAnimation* UiAnimator::FindAnimation(std::string_view name) const {
    const auto it = m_Animations.find(name);
    return it == m_Animations.end() ? nullptr : &it->second;
}

void UiAnimator::SetTrigger(std::string_view name) {
    const UiAnimation* animation = FindAnimation(name);
    if (!animation) {
        Log::Warning("UiAnimator on '{}': unknown trigger '{}'", GetSceneObject().Name(), name);
        return;
    }
    // Must be read before Kill ends the tween it asks about.
    const bool interrupting = m_Tween.IsActive();
    m_Tween.Kill();
    m_Playing = std::string(name);
    // A copy, so replacing the entry through SetAnimation during playback affects the next trigger
    // and not the running animation.
    m_Target = *animation;
    // At rest an animation starts from its own start values; a replacement goes on from where the
    // one it replaces left the object, so nothing jumps.
    m_StartScale = m_Target.FromScale && !interrupting ? *m_Target.FromScale : CurrentScale();
    // The canvas group is touched only when there is an end alpha, so animations of scale alone
    // never add one.
    if (m_Target.ToAlpha) {
        CanvasGroup& group = Group();
        m_StartAlpha = m_Target.FromAlpha && !interrupting ? *m_Target.FromAlpha : group.Alpha();
    }
    Show(0.0f);
    // The tween runs a plain 0 to 1, so scale and alpha share one curve and stay in step.
    m_Tween = Tween::ToFloat([] { return 0.0f; }, [this](float progress) { Show(progress); }, 1.0f,
                             m_Target.Duration)
                  .SetEase(m_Target.Ease)
                  .SetUpdate(UpdateType::Real)
                  .SetTarget(*this)
                  .OnComplete([this] { Finish(); });
}

float UiAnimator::CurrentScale() const {
    // x stands for both axes because ApplyScale writes them equal. An object scaled unevenly takes
    // its x scale on y as soon as a scale animation starts.
    return GetTransform().LocalScale().x;
}

void UiAnimator::ApplyScale(float scale) const {
    Transform& transform = GetTransform();
    transform.SetLocalScale({scale, scale, transform.LocalScale().z});
}

CanvasGroup& UiAnimator::Group() {
    SceneObject& object = GetSceneObject();
    if (CanvasGroup* group = object.GetComponent<CanvasGroup>()) {
        return *group;
    }
    return object.AddComponent<CanvasGroup>();
}

void UiAnimator::Show(float progress) {
    if (m_Target.ToScale) {
        ApplyScale(Mix(m_StartScale, *m_Target.ToScale, progress));
    }
    if (m_Target.ToAlpha) {
        Group().SetAlpha(Mix(m_StartAlpha, *m_Target.ToAlpha, progress));
    }
}

void UiAnimator::Finish() {
    // The curve's end may miss 1 by a rounding step; the end values are shown exactly.
    Show(1.0f);
    // The tween is ending: a listener that sets a new trigger must not find it still running.
    m_Tween = Tween();
    // Taken out before the listeners run: they find no animation playing, and the name set by a
    // trigger they fire is not wiped afterwards.
    const std::string finished = std::move(m_Playing);
    // A moved-from string has unspecified contents, so it is emptied explicitly.
    m_Playing.clear();
    m_OnFinished.Invoke(finished);
}

} // namespace engine
