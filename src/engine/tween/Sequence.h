#pragma once

#include "engine/tween/Tween.h"

namespace engine {

/// A tween made of other tweens and callbacks placed on one timeline. Tweens given to a sequence
/// stop running on their own: the sequence plays them (their delays and loops included; endless
/// loops play once) and its own loops, delay, ease and clock apply to the whole. Build it before
/// its first update; later additions are refused.
///
///     Sequence::Create()
///         .Append(Tween::MoveY(boss, endY, 0.5f).SetEase(Ease::InQuad))
///         .Join(Tween::MoveX(boss, endX, 0.5f).SetEase(Ease::Linear))
///         .AppendCallback([this] { Land(); })
///         .AppendInterval(0.2f);
///
/// Callbacks and the completion of the tweens inside fire when play passes them going forward;
/// a yoyo loop running back only moves the values.
class Sequence : public Tween {
public:
    Sequence() = default;

    /// A new, empty sequence (duration 0 until something is added).
    [[nodiscard]] static Sequence Create();

    /// Adds `tween` at the end of the timeline.
    Sequence& Append(Tween tween);
    /// Adds `tween` at the start time of the last tween added, so both play together.
    Sequence& Join(Tween tween);
    /// Adds `tween` at `time` seconds from the start of the sequence. [Limit: >= 0]
    Sequence& Insert(float time, Tween tween);
    /// Adds `seconds` of nothing at the end.
    Sequence& AppendInterval(float seconds);
    /// Calls `callback` when play reaches the current end of the timeline.
    Sequence& AppendCallback(std::function<void()> callback);
    /// Calls `callback` when play reaches `time` seconds.
    Sequence& InsertCallback(float time, std::function<void()> callback);

    // The Tween settings, returning the sequence so a chain can go on.
    Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetUpdate(UpdateType type) { Tween::SetUpdate(type); return *this; }
    Sequence& SetTarget(const Lifetime& target) { Tween::SetTarget(target); return *this; }
    Sequence& SetId(std::string id) { Tween::SetId(std::move(id)); return *this; }
    Sequence& OnComplete(std::function<void()> callback) { Tween::OnComplete(std::move(callback)); return *this; }
    Sequence& OnUpdate(std::function<void()> callback) { Tween::OnUpdate(std::move(callback)); return *this; }
    Sequence& OnStepComplete(std::function<void()> callback) {
        Tween::OnStepComplete(std::move(callback));
        return *this;
    }
    Sequence& OnKill(std::function<void()> callback) { Tween::OnKill(std::move(callback)); return *this; }

private:
    friend class TweenManager;
    Sequence(std::uint32_t index, std::uint32_t generation) : Tween(index, generation) {}
};

} // namespace engine
