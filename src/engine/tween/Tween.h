#pragma once

#include "engine/math/Math.h"
#include "engine/tween/BezierPath.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Lifetime;
class Transform;

/// What a tween does when a loop ends and another begins.
enum class LoopType {
    /// Starts again from the start value.
    Restart,
    /// Runs back to the start value, then forth again (each direction counts as one loop).
    Yoyo,
    /// Goes on from the end value by the same change again (values and positions only).
    Incremental,
};

/// The clock that drives a tween.
enum class UpdateType {
    /// Game time: stands still at time scale 0.
    Game,
    /// Real (unscaled) time: goes on at time scale 0 (interface animations under a popup).
    Real,
    /// The fixed physics step (game time, in steps of 1/50 s).
    PhysicsStep,
};

/// How a rotation tween given in Euler angles turns.
enum class RotateMode {
    /// The shortest way to the target orientation (never more than 180° about any axis).
    Shortest,
    /// The Euler angles themselves are interpolated, so 360° about X is one whole turn.
    Beyond360,
};

/// Settings of a path tween.
struct PathOptions {
    PathType type = PathType::CatmullRom;
    /// Returns to the start point at the end.
    bool closed = false;
    /// Samples per segment that measure its length; more give a more even speed. [Limit: >= 1]
    int resolution = 10;
    /// With a value > 0 the object faces the point this fraction of the path ahead (0.05 = 5 %);
    /// 0 or less leaves its rotation alone.
    float lookAhead = 0.0f;
    /// Up direction of the look-ahead orientation.
    Vec3 up = VEC3_UP;
};

/// A handle to a running tween: eased interpolation of a value over a duration. Made by the
/// factory functions below, set up with the fluent setters, and run by the TweenManager of the
/// current Engine from the next tween phase on. Copies are cheap; a handle of a finished or killed
/// tween resolves to nothing, and every call on it does nothing.
///
///     Tween::Move(transform, target, 0.75f).SetEase(Ease::InQuint).OnComplete([this] { Land(); });
///
/// Transform tweens target the transform's object; a tween whose target is destroyed ends quietly
/// (no callbacks). Start values are read when the tween starts (after its delay). Main thread only.
class Tween {
public:
    Tween() = default;

    // Transforms. Durations are seconds [Limit: >= 0]; angles are degrees.
    /// World position to `position`.
    static Tween Move(Transform& transform, const Vec3& position, float duration);
    /// Local position to `position`.
    static Tween LocalMove(Transform& transform, const Vec3& position, float duration);
    /// One world axis of the position; the others stay free for other tweens.
    static Tween MoveX(Transform& transform, float x, float duration);
    static Tween MoveY(Transform& transform, float y, float duration);
    static Tween MoveZ(Transform& transform, float z, float duration);
    /// One local axis of the position.
    static Tween LocalMoveX(Transform& transform, float x, float duration);
    static Tween LocalMoveY(Transform& transform, float y, float duration);
    static Tween LocalMoveZ(Transform& transform, float z, float duration);
    /// World rotation to Euler angles (shortest way by default).
    static Tween Rotate(Transform& transform, const Vec3& eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
    /// Local rotation to Euler angles. With Beyond360 and SetRelative, (360, 0, 0) is one turn about X.
    static Tween LocalRotate(Transform& transform, const Vec3& eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Shortest);
    /// World / local rotation to a quaternion (spherical interpolation, shortest way).
    static Tween RotateQuaternion(Transform& transform, const Quat& rotation, float duration);
    static Tween LocalRotateQuaternion(Transform& transform, const Quat& rotation, float duration);
    /// Local scale.
    static Tween Scale(Transform& transform, const Vec3& scale, float duration);
    static Tween Scale(Transform& transform, float uniformScale, float duration);
    /// World position along a path from the object's position through `waypoints` (see PathType),
    /// at constant speed; with a look-ahead the object faces along the path.
    static Tween Path(Transform& transform, std::vector<Vec3> waypoints, float duration,
                      const PathOptions& options = {});
    /// Shakes the local position around where it was and ends exactly there. `strength` is the
    /// largest offset per axis; `vibrato` shakes per second [Limit: >= 1]; `randomness` (0..180°)
    /// how far each shake turns from the opposite of the last; with `fadeOut` the shakes shrink to 0.
    static Tween ShakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    /// Shakes the local rotation (strength in degrees per axis) and ends at the original rotation.
    static Tween ShakeRotation(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);

    // Plain values through a getter (read once, at the start) and a setter (each update).
    static Tween ToFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                         float duration);
    static Tween ToVector2(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, const Vec2& end,
                           float duration);
    static Tween ToVector3(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& end,
                           float duration);
    /// A colour (RGBA) to `end`.
    static Tween ToColor(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter, const Vec4& end,
                         float duration);
    /// Only the alpha of a colour; the getter is read at each update so RGB changes made meanwhile stay.
    static Tween ToAlpha(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter, float endAlpha,
                         float duration);
    static Tween ToQuaternion(std::function<Quat()> getter, std::function<void(const Quat&)> setter,
                              const Quat& end, float duration);
    /// Calls `callback` after `delay` seconds (a tween with nothing to move).
    static Tween DelayedCall(float delay, std::function<void()> callback);

    // Queries by target (an object, a component, or a transform's object) or by id.
    /// Kills every tween of `target`; with `complete` each first jumps to its end and completes.
    /// Returns how many were killed.
    static int Kill(const Lifetime& target, bool complete = false);
    static int Kill(const Transform& target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    /// Kills every tween.
    static int KillAll(bool complete = false);
    /// True while a tween of the target (or id) is active, paused ones included.
    [[nodiscard]] static bool IsTweening(const Lifetime& target);
    [[nodiscard]] static bool IsTweening(const Transform& target);
    [[nodiscard]] static bool IsTweeningById(std::string_view id);

    // Settings: make them before the tween starts (timing changes later apply from the next update).
    Tween& SetEase(Ease ease);
    /// An ease with its shape: the back curves' overshoot, or the elastic curves' amplitude and period.
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = EaseParams{}.period);
    /// Plays `loops` times in all (-1: endlessly; 0 counts as 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Waits `seconds` (of its own clock) before it starts. [Limit: >= 0]
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(UpdateType type);
    /// The end value is a change from the start value (by, not to).
    Tween& SetRelative(bool relative = true);
    /// The object whose destruction ends the tween quietly, and by which Kill and IsTweening find it.
    Tween& SetTarget(const Lifetime& target);
    Tween& SetTarget(const Transform& target);
    Tween& SetId(std::string id);
    /// Called once when the last loop ends (not when killed without completing).
    Tween& OnComplete(std::function<void()> callback);
    /// Called after every update of the value.
    Tween& OnUpdate(std::function<void()> callback);
    /// Called at the end of every loop.
    Tween& OnStepComplete(std::function<void()> callback);
    /// Called once when the tween ends for any reason but the loss of its target: completed or killed.
    Tween& OnKill(std::function<void()> callback);

    // Control.
    /// Ends the tween; with `complete` it first jumps to its end value and calls OnComplete.
    void Kill(bool complete = false);
    /// Jumps to the end value and completes (endless tweens: the end of the current loop).
    void Complete();
    void Pause();
    void Play();
    void TogglePause();

    /// True until the tween ends (paused tweens are active).
    [[nodiscard]] bool IsActive() const;
    /// Active and not paused.
    [[nodiscard]] bool IsPlaying() const;
    /// Seconds played in the current loop (delay excluded).
    [[nodiscard]] float Elapsed() const;
    /// Seconds of one loop.
    [[nodiscard]] float Duration() const;
    [[nodiscard]] int CompletedLoops() const;

    friend bool operator==(const Tween& a, const Tween& b) noexcept {
        return a.m_Index == b.m_Index && a.m_Generation == b.m_Generation;
    }

protected:
    friend class TweenManager;
    Tween(std::uint32_t index, std::uint32_t generation) : m_Index(index), m_Generation(generation) {}

    std::uint32_t m_Index = 0;
    std::uint32_t m_Generation = 0; // 0: empty handle
};

} // namespace engine
