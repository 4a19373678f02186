/*
 * Builds a sequence's timeline by turning each fluent call into a start time and handing it to the
 * TweenManager, which holds the timeline; the handle stores none of it.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

#include <utility>

namespace engine {

Sequence Sequence::Create() { return TweenManager::Get().MakeSequence(); }

Sequence& Sequence::Append(Tween tween) {
    TweenManager& manager = TweenManager::Get();
    // The end is read before the tween is added, so the tween starts where the earlier content
    // stops.
    manager.AddToSequence(*this, tween, manager.SequenceEnd(*this));
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    TweenManager& manager = TweenManager::Get();
    // Uses the last tween's start, not the timeline's end, so intervals added since do not shift
    // it.
    manager.AddToSequence(*this, tween, manager.SequenceLastStart(*this));
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    TweenManager::Get().AddToSequence(*this, tween, time);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenManager::Get().AddSequenceInterval(*this, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenManager& manager = TweenManager::Get();
    manager.AddSequenceCallback(*this, manager.SequenceEnd(*this), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    TweenManager::Get().AddSequenceCallback(*this, time, std::move(callback));
    return *this;
}

} // namespace engine
