/*
 * Turns the public tween calls into requests to the TweenManager. The factories reduce each kind
 * of target to a common form, a Vec4 end value plus either a transform and a Kind or a getter and
 * setter pair, and return the handle the manager gives back. The setters, controls and queries
 * pass that handle on, and the setters return the same handle so calls can be chained. The handle
 * itself keeps no settings, so copies of it address the same tween.
 */
#include "engine/tween/Tween.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlotFlags.h"

#include <utility>

namespace engine {
namespace {

using tween::FromQuat;

// One bit per axis, passed to MakeAxisMove to say which component the tween drives.
constexpr std::uint8_t AXIS_X = 0b001;
constexpr std::uint8_t AXIS_Y = 0b010;
constexpr std::uint8_t AXIS_Z = 0b100;

} // namespace

// Every call forwards to the manager of the current engine, which owns the tween's slot.

Tween Tween::Move(Transform& transform, const Vec3& position, float duration) {
    // Positions, Euler angles and scales fill x, y and z of the shared Vec4; w is padding and
    // stays 0.
    return TweenManager::Get().CreateForTransform(TweenManager::Kind::Position, transform, Vec4(position, 0.0f), duration);
}

Tween Tween::LocalMove(Transform& transform, const Vec3& position, float duration) {
    return TweenManager::Get().CreateForTransform(TweenManager::Kind::LocalPosition, transform, Vec4(position, 0.0f), duration);
}

Tween Tween::MoveX(Transform& transform, float x, float duration) {
    // The bool selects the space: true for the world position, false for the local one, as in the
    // LocalMove variants below.
    return TweenManager::Get().MakeAxisMove(transform, true, AXIS_X, x, duration);
}

Tween Tween::MoveY(Transform& transform, float y, float duration) {
    return TweenManager::Get().MakeAxisMove(transform, true, AXIS_Y, y, duration);
}

Tween Tween::MoveZ(Transform& transform, float z, float duration) {
    return TweenManager::Get().MakeAxisMove(transform, true, AXIS_Z, z, duration);
}

Tween Tween::LocalMoveX(Transform& transform, float x, float duration) {
    return TweenManager::Get().MakeAxisMove(transform, false, AXIS_X, x, duration);
}

Tween Tween::LocalMoveY(Transform& transform, float y, float duration) {
    return TweenManager::Get().MakeAxisMove(transform, false, AXIS_Y, y, duration);
}

Tween Tween::LocalMoveZ(Transform& transform, float z, float duration) {
    return TweenManager::Get().MakeAxisMove(transform, false, AXIS_Z, z, duration);
}

Tween Tween::Rotate(Transform& transform, const Vec3& eulerDegrees, float duration, RotateMode mode) {
    // Euler angles must stay as angles here. As a quaternion, 360 degrees about X is the same
    // orientation as 0, so the whole turn would be lost.
    if (mode == RotateMode::Beyond360) {
        return TweenManager::Get().CreateForTransform(TweenManager::Kind::Euler, transform, Vec4(eulerDegrees, 0.0f), duration);
    }
    // The target becomes a quaternion before it is stored, so it only describes an orientation:
    // 270 degrees and -90 degrees about one axis ask for the same result.
    return TweenManager::Get().CreateForTransform(TweenManager::Kind::Rotation, transform, FromQuat(QuatFromEuler(eulerDegrees)),
                                                  duration);
}

Tween Tween::LocalRotate(Transform& transform, const Vec3& eulerDegrees, float duration, RotateMode mode) {
    if (mode == RotateMode::Beyond360) {
        return TweenManager::Get().CreateForTransform(TweenManager::Kind::LocalEuler, transform, Vec4(eulerDegrees, 0.0f),
                                                      duration);
    }
    return TweenManager::Get().CreateForTransform(TweenManager::Kind::LocalRotation, transform,
                                                  FromQuat(QuatFromEuler(eulerDegrees)), duration);
}

Tween Tween::RotateQuaternion(Transform& transform, const Quat& rotation, float duration) {
    // The caller's quaternion may have any non-zero length; it is normalized because only unit
    // quaternions describe pure rotations. The Euler variants above skip this step.
    return TweenManager::Get().CreateForTransform(TweenManager::Kind::Rotation, transform, FromQuat(glm::normalize(rotation)),
                                                  duration);
}

Tween Tween::LocalRotateQuaternion(Transform& transform, const Quat& rotation, float duration) {
    return TweenManager::Get().CreateForTransform(TweenManager::Kind::LocalRotation, transform, FromQuat(glm::normalize(rotation)),
                                                  duration);
}

Tween Tween::Scale(Transform& transform, const Vec3& scale, float duration) {
    return TweenManager::Get().CreateForTransform(TweenManager::Kind::LocalScale, transform, Vec4(scale, 0.0f), duration);
}

Tween Tween::Scale(Transform& transform, float uniformScale, float duration) {
    return Scale(transform, Vec3(uniformScale), duration);
}

Tween Tween::Path(Transform& transform, std::vector<Vec3> waypoints, float duration, const PathOptions& options) {
    return TweenManager::Get().MakePath(transform, std::move(waypoints), duration, options);
}

Tween Tween::ShakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato, float randomness,
                           bool fadeOut) {
    // The bool selects what shakes: false for the position, true for the rotation in
    // ShakeRotation.
    return TweenManager::Get().MakeShake(transform, false, duration, strength, vibrato, randomness, fadeOut);
}

Tween Tween::ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                           bool fadeOut) {
    // A single strength is spread to all three axes, so (0.5) shakes like (0.5, 0.5, 0.5).
    return ShakePosition(transform, duration, Vec3(strength), vibrato, randomness, fadeOut);
}

Tween Tween::ShakeRotation(Transform& transform, float duration, const Vec3& strength, int vibrato, float randomness,
                           bool fadeOut) {
    return TweenManager::Get().MakeShake(transform, true, duration, strength, vibrato, randomness, fadeOut);
}

Tween Tween::ShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness,
                           bool fadeOut) {
    return ShakeRotation(transform, duration, Vec3(strength), vibrato, randomness, fadeOut);
}

Tween Tween::ToFloat(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    // The two lambdas adapt a float to the manager's Vec4: the getter pads with zeros and the
    // setter reads back x alone. They own the moved callables, so whatever those capture by
    // reference must outlive the tween. The last argument is true only for quaternions, in
    // ToQuaternion.
    return TweenManager::Get().MakeValue([getter = std::move(getter)] { return Vec4(getter(), 0.0f, 0.0f, 0.0f); },
                                         [setter = std::move(setter)](const Vec4& v) { setter(v.x); },
                                         Vec4(end, 0.0f, 0.0f, 0.0f), duration, false);
}

Tween Tween::ToVector2(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, const Vec2& end,
                       float duration) {
    return TweenManager::Get().MakeValue([getter = std::move(getter)] { return Vec4(getter(), 0.0f, 0.0f); },
                                         [setter = std::move(setter)](const Vec4& v) { setter(Vec2(v.x, v.y)); },
                                         Vec4(end, 0.0f, 0.0f), duration, false);
}

Tween Tween::ToVector3(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& end,
                       float duration) {
    return TweenManager::Get().MakeValue([getter = std::move(getter)] { return Vec4(getter(), 0.0f); },
                                         [setter = std::move(setter)](const Vec4& v) { setter(Vec3(v)); },
                                         Vec4(end, 0.0f), duration, false);
}

Tween Tween::ToColor(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter, const Vec4& end,
                     float duration) {
    // A colour already is a Vec4, so the callables go through without an adapter.
    return TweenManager::Get().MakeValue(std::move(getter), std::move(setter), end, duration, false);
}

Tween Tween::ToAlpha(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter, float endAlpha,
                     float duration) {
    // Copies the getter, since the setter below needs it too. This line must stay ahead of the one
    // that moves the getter away, or it would capture a moved-from function.
    auto get = [getter] { return Vec4(getter().a, 0.0f, 0.0f, 0.0f); };
    // Reads the whole colour anew on each call and replaces just its alpha. If the colour was (1,
    // 0, 0, 1) at the start and is now (0, 1, 0, 1), a value of 0.5 writes (0, 1, 0, 0.5).
    auto set = [getter = std::move(getter), setter = std::move(setter)](const Vec4& v) {
        Vec4 color = getter();
        color.a = v.x;
        setter(color);
    };
    return TweenManager::Get().MakeValue(std::move(get), std::move(set), Vec4(endAlpha, 0.0f, 0.0f, 0.0f), duration,
                                         false);
}

Tween Tween::ToQuaternion(std::function<Quat()> getter, std::function<void(const Quat&)> setter, const Quat& end,
                          float duration) {
    return TweenManager::Get().MakeValue([getter = std::move(getter)] { return FromQuat(getter()); },
                                         [setter = std::move(setter)](const Vec4& v) { setter(Quat(v.w, v.x, v.y, v.z)); },
                                         FromQuat(glm::normalize(end)), duration, true);
}

Tween Tween::DelayedCall(float delay, std::function<void()> callback) {
    // A tween of zero duration whose delay does the waiting. The callback is installed as its
    // Complete callback, so a kill without completing drops the call, and OnComplete on the
    // returned handle addresses the same callback slot.
    Tween tween = TweenManager::Get().Create(TweenManager::Kind::Callback, 0.0f);
    tween.SetDelay(delay).OnComplete(std::move(callback));
    return tween;
}

// The target is identified by its address, so the object passed here must be the very one the
// tween was bound to.
int Tween::Kill(const Lifetime& target, bool complete) { return TweenManager::Get().KillTarget(&target, complete); }

// Transform tweens are bound to the scene object, not the transform, so the lookup goes through
// the owner.
int Tween::Kill(const Transform& target, bool complete) { return Kill(target.GetSceneObject(), complete); }

int Tween::KillById(std::string_view id, bool complete) { return TweenManager::Get().KillId(id, complete); }

int Tween::KillAll(bool complete) { return TweenManager::Get().KillEverything(complete); }

bool Tween::IsTweening(const Lifetime& target) { return TweenManager::Get().IsTweeningTarget(&target); }

bool Tween::IsTweening(const Transform& target) { return IsTweening(target.GetSceneObject()); }

bool Tween::IsTweeningById(std::string_view id) { return TweenManager::Get().IsTweeningId(id); }

Tween& Tween::SetEase(Ease ease) {
    // Passes default shape settings along with the curve, so a plain SetEase does not carry over
    // an overshoot or period given earlier.
    TweenManager::Get().SetEase(*this, ease, EaseParams{});
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    EaseParams params;
    // One number fills both fields, because a curve reads only its own: the back curves use the
    // overshoot, the elastic ones the amplitude and period. With 2.0, OutBack overshoots by s = 2
    // and OutElastic swings with amplitude 2. An elastic amplitude below 1 is raised to 1 during
    // evaluation.
    params.overshoot = overshootOrAmplitude;
    params.amplitude = overshootOrAmplitude;
    params.period = period;
    TweenManager::Get().SetEase(*this, ease, params);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TweenManager::Get().SetLoops(*this, loops, type);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenManager::Get().SetDelay(*this, seconds);
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type) {
    TweenManager::Get().SetUpdateType(*this, type);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    TweenManager::Get().SetRelative(*this, relative);
    return *this;
}

Tween& Tween::SetTarget(const Lifetime& target) {
    TweenManager::Get().SetTargetOf(*this, target);
    return *this;
}

// Binds to the owning scene object, which keeps this in step with the Transform overloads of Kill
// and IsTweening.
Tween& Tween::SetTarget(const Transform& target) { return SetTarget(target.GetSceneObject()); }

Tween& Tween::SetId(std::string id) {
    TweenManager::Get().SetId(*this, std::move(id));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    TweenManager::Get().SetCallback(*this, TweenManager::Callback::Complete, std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    TweenManager::Get().SetCallback(*this, TweenManager::Callback::Update, std::move(callback));
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    TweenManager::Get().SetCallback(*this, TweenManager::Callback::StepComplete, std::move(callback));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    TweenManager::Get().SetCallback(*this, TweenManager::Callback::Kill, std::move(callback));
    return *this;
}

void Tween::Kill(bool complete) { TweenManager::Get().Kill(*this, complete); }

// Same request as Kill(true): completing also ends the tween.
void Tween::Complete() { TweenManager::Get().Kill(*this, true); }

void Tween::Pause() { TweenManager::Get().SetPaused(*this, true); }

void Tween::Play() { TweenManager::Get().SetPaused(*this, false); }

// The current playing state is the new paused state: a playing tween passes true and pauses, a
// paused one passes false and resumes.
void Tween::TogglePause() { TweenManager::Get().SetPaused(*this, IsPlaying()); }

bool Tween::IsActive() const { return TweenManager::Get().IsActive(*this); }

bool Tween::IsPlaying() const { return TweenManager::Get().IsPlaying(*this); }

float Tween::Elapsed() const { return TweenManager::Get().Elapsed(*this); }

float Tween::Duration() const { return TweenManager::Get().DurationOf(*this); }

int Tween::CompletedLoops() const { return TweenManager::Get().CompletedLoopsOf(*this); }

} // namespace engine
