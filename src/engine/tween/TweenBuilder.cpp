// Tween's factories and setters: making slots and describing what they play.
#include "engine/tween/TweenManager.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSlotFlags.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

using namespace tween;

namespace {

// Keeps random points of the cube only when they fall inside the unit ball, so all directions are
// equally likely; scaling cube points directly would favour the corners. Very short vectors are
// refused too, because dividing by a length near zero is unstable. About half of the tries
// succeed, so the fixed result after 32 misses is practically never reached.
Vec3 RandomUnitVector(RandomStream& random) noexcept {
    for (int attempt = 0; attempt < 32; ++attempt) {
        const Vec3 v{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        const float lengthSquared = glm::dot(v, v);
        if (lengthSquared > 1e-4f && lengthSquared <= 1.0f) {
            return v / std::sqrt(lengthSquared);
        }
    }
    return VEC3_UP;
}

} // namespace

// Reuses the most recently freed slot, or grows the pool when none is free. Growing can move every
// Slot, so a Slot reference or pointer taken before this call must be fetched again afterwards;
// the address of an Extras stays the same.
Tween TweenManager::Create(Kind kind, float duration) {
    // Written as a negated comparison so that NaN, which fails every comparison, is caught as
    // well; isfinite then catches infinity.
    if (!(duration >= 0.0f) || !std::isfinite(duration)) {
        Log::Warning("Tween: duration {} is not a number of seconds >= 0; 0 is used", duration);
        duration = 0.0f;
    }
    std::uint32_t index = 0;
    if (!m_FreeSlots.empty()) {
        index = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
        m_Slots.back().extras = std::make_unique<Extras>();
    }
    Slot& slot = m_Slots[index];
    // These two outlive the reset below. A generation set back to 1 could make an old handle match
    // again, and a lost Extras would leave a null pointer that the setters dereference. The
    // contents of Extras are not cleared here, so they have to be empty before an index enters
    // m_FreeSlots.
    const std::uint32_t generation = slot.generation;
    std::unique_ptr<Extras> extras = std::move(slot.extras);
    slot = Slot{};
    slot.generation = generation;
    slot.extras = std::move(extras);
    slot.kind = kind;
    slot.flags = IN_USE;
    slot.duration = duration;
    // Has to agree with the default of Slot::update, since SetUpdateType looks for the index in
    // the list which that field names.
    m_Running[ListOf(UpdateType::Game)].push_back(index);
    return Tween(index, generation);
}

// The slot is looked up only after Create, which may have moved the pool. The scene object, not
// the transform, becomes the target, so its lifetime decides whether the raw transform pointer may
// still be used.
Tween TweenManager::CreateForTransform(Kind kind, Transform& transform, const Vec4& to, float duration) {
    const Tween tween = Create(kind, duration);
    Slot& slot = m_Slots[tween.m_Index];
    slot.transform = &transform;
    slot.to = to;
    SetTarget(slot, transform.GetSceneObject());
    return tween;
}

// A handle is valid while its generation equals that of the slot. Generation 0 marks an empty
// handle, as slots start at 1. A killed slot that is still in use resolves too, so callers that
// care must test KILLED themselves.
TweenManager::Slot* TweenManager::Resolve(const Tween& tween) noexcept {
    if (tween.m_Generation == 0 || tween.m_Index >= m_Slots.size()) {
        return nullptr;
    }
    Slot& slot = m_Slots[tween.m_Index];
    return slot.generation == tween.m_Generation && (slot.flags & IN_USE) ? &slot : nullptr;
}

const TweenManager::Slot* TweenManager::Resolve(const Tween& tween) const noexcept {
    // The other overload only reads, so casting const away changes nothing, and the result becomes
    // const again on return.
    return const_cast<TweenManager*>(this)->Resolve(tween);
}

// The key is an address used for comparing, while the token tells whether the object still exists.
// The flag is needed because a default weak_ptr also reports expired, which would make a tween
// without a target look dead.
void TweenManager::SetTarget(Slot& slot, const Lifetime& target) {
    slot.targetKey = &target;
    slot.targetToken = target.LifetimeToken();
    slot.flags |= HAS_TARGET;
}

void TweenManager::RemoveFromRunning(std::uint32_t index, UpdateType type) {
    auto& list = m_Running[ListOf(type)];
    // New tweens sit at the back, where this search starts.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i] == index) {
            // Erasing in place keeps the remaining tweens in their order, at the cost of shifting
            // those behind.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void TweenManager::SetUpdateType(const Tween& tween, UpdateType type) {
    Slot* slot = Resolve(tween);
    if (!slot || slot->update == type || (slot->flags & KILLED)) {
        return;
    }
    // The index still sits in the list of the old type, so that type must be kept for the removal
    // below.
    const UpdateType old = slot->update;
    slot->update = type;
    if (slot->parent != NO_SLOT) {
        return; // the sequence's clock drives it
    }
    // While a list is being updated its compaction moves the tween over instead.
    if (m_UpdateDepth == 0) {
        RemoveFromRunning(tween.m_Index, old);
        m_Running[ListOf(type)].push_back(tween.m_Index);
    }
}

// Hands a tween over to a sequence: it leaves the running lists, gets the sequence as its parent
// and may lengthen the sequence. Only an unstarted tween without a parent is accepted.
void TweenManager::AddToSequence(const Tween& sequence, Tween tween, float start) {
    Slot* owner = Resolve(sequence);
    Slot* child = Resolve(tween);
    if (!owner || !child || (owner->flags & KILLED) || (child->flags & KILLED)) {
        return;
    }
    assert(owner->kind == Kind::Sequence);
    if (owner->flags & (STARTED | LOCKED)) {
        Log::Warning("Sequence: a tween cannot be added once the sequence has started; it is killed");
        // Killed rather than ignored, or it would go on playing on its own outside the sequence.
        KillSlot(tween.m_Index, false);
        return;
    }
    if (tween.m_Index == sequence.m_Index || child->parent != NO_SLOT || (child->flags & STARTED)) {
        Log::Warning("Sequence: the tween is already playing or in a sequence; it is left as it is");
        return;
    }
    // An endless child has no end from which the sequence's duration could be worked out. SetLoops
    // applies the same rule to tweens added earlier.
    if (child->loops < 0) {
        Log::Warning("Sequence: a tween with endless loops plays once inside a sequence");
        child->loops = 1;
    }
    child->parent = sequence.m_Index;
    // During an update the lists are being walked, so erasing here would shift entries under that
    // walk; the parent link set above is then the only mark of the change.
    if (m_UpdateDepth == 0) {
        RemoveFromRunning(tween.m_Index, child->update);
    }
    // With 0 as the first argument, std::max also turns a NaN start into 0.
    start = std::max(0.0f, start);
    // For a start of 1 s, a delay of 0.5 s and a full duration of 2 s the end is 3.5 s. A 3 s
    // sequence grows to 3.5 s, while a 5 s one keeps its length.
    const float end = start + child->delay + FullDuration(*child);
    owner = Resolve(sequence);
    owner->duration = std::max(owner->duration, end);
    owner->extras->items.push_back({tween, start, -1.0f});
    owner->extras->lastAppendStart = start;
}

// A callback placed past the end lengthens the sequence so that its time lies within it. An empty
// function is refused, since calling one throws. The last append start stays untouched.
void TweenManager::AddSequenceCallback(const Tween& sequence, float time, std::function<void()> callback) {
    Slot* owner = Resolve(sequence);
    if (!owner || (owner->flags & (KILLED | STARTED)) || !callback) {
        return;
    }
    time = std::max(0.0f, time);
    owner->duration = std::max(owner->duration, time);
    owner->extras->callbacks.push_back({time, std::move(callback)});
}

void TweenManager::AddSequenceInterval(const Tween& sequence, float seconds) {
    Slot* owner = Resolve(sequence);
    if (!owner || (owner->flags & (KILLED | STARTED)) || !(seconds > 0.0f)) {
        return;
    }
    // Must be read before the duration grows. With a duration of 2 s and an interval of 0.5 s, the
    // last start becomes 2 and the end 2.5.
    owner->extras->lastAppendStart = owner->duration;
    owner->duration += seconds;
}

float TweenManager::SequenceEnd(const Tween& sequence) const {
    const Slot* owner = Resolve(sequence);
    return owner ? owner->duration : 0.0f;
}

float TweenManager::SequenceLastStart(const Tween& sequence) const {
    const Slot* owner = Resolve(sequence);
    return owner ? owner->extras->lastAppendStart : 0.0f;
}

// The value goes into all three components, so the target does not depend on which axes the mask
// selects.
Tween TweenManager::MakeAxisMove(Transform& transform, bool world, std::uint8_t axes, float value, float duration) {
    const Tween tween = CreateForTransform(world ? Kind::Position : Kind::LocalPosition, transform,
                                           Vec4(value, value, value, 0.0f), duration);
    m_Slots[tween.m_Index].axes = axes;
    return tween;
}

// The goal lies in the waypoints, so the slot's `to` stays zero. Only the raw points and options
// are stored here; the BezierPath in Extras is not filled yet.
Tween TweenManager::MakePath(Transform& transform, std::vector<Vec3> waypoints, float duration,
                             const PathOptions& options) {
    const Tween tween = CreateForTransform(Kind::Path, transform, Vec4(0.0f), duration);
    Extras& extras = *m_Slots[tween.m_Index].extras;
    extras.waypoints = std::move(waypoints);
    extras.pathOptions = options;
    extras.pathOptions.resolution = std::max(1, options.resolution);
    return tween;
}

Tween TweenManager::MakeShake(Transform& transform, bool rotation, float duration, const Vec3& strength, int vibrato,
                              float randomness, bool fadeOut) {
    const Tween tween =
        CreateForTransform(rotation ? Kind::ShakeRotation : Kind::ShakePosition, transform, Vec4(0.0f), duration);
    Slot& slot = m_Slots[tween.m_Index];
    // Uses the slot's duration, not the argument, because Create has already replaced a negative
    // or non-finite value with 0.
    slot.extras->shakePoints = MakeShakePoints(slot.duration, strength, std::max(1, vibrato),
                                               std::clamp(randomness, 0.0f, 180.0f), fadeOut);
    // A shake runs evenly through its points unless asked otherwise.
    slot.ease = Ease::Linear;
    return tween;
}

// No target is set, so the tween counts as alive until SetTargetOf ties it to an object. Whatever
// the two functions capture must live as long as the tween does, or be covered by such a target.
Tween TweenManager::MakeValue(std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& to,
                              float duration, bool quaternion) {
    assert(get && set && "a value tween needs a getter and a setter");
    const Tween tween = Create(quaternion ? Kind::ValueQuat : Kind::Value, duration);
    Slot& slot = m_Slots[tween.m_Index];
    slot.to = to;
    slot.extras->get = std::move(get);
    slot.extras->set = std::move(set);
    return tween;
}

// Starts at zero length and grows as tweens, callbacks and intervals are added. Linear replaces
// the slot's default OutQuad, so the sequence adds no easing on top of its children's.
Sequence TweenManager::MakeSequence() {
    const Tween tween = Create(Kind::Sequence, 0.0f);
    m_Slots[tween.m_Index].ease = Ease::Linear;
    return Sequence(tween.m_Index, tween.m_Generation);
}

void TweenManager::SetTargetOf(const Tween& tween, const Lifetime& target) {
    if (Slot* slot = Resolve(tween)) {
        SetTarget(*slot, target);
    }
}

void TweenManager::SetEase(const Tween& tween, Ease ease, const EaseParams& params) {
    if (Slot* slot = Resolve(tween)) {
        slot->ease = ease;
        // Values below the floor are raised to it, and NaN ends at the floor too. A period that is
        // not above zero falls back to the default instead, as there is no smallest useful period
        // to clamp to.
        slot->easeParams.overshoot = std::max(0.0f, params.overshoot);
        slot->easeParams.amplitude = std::max(1.0f, params.amplitude);
        slot->easeParams.period = params.period > 0.0f ? params.period : EaseParams{}.period;
    }
}

void TweenManager::SetLoops(const Tween& tween, int loops, LoopType type) {
    Slot* slot = Resolve(tween);
    if (!slot) {
        return;
    }
    if (loops < -1) {
        Log::Warning("Tween: {} loops is not a count (or -1 for endless); endless is used", loops);
        loops = -1;
    }
    if (loops == -1 && slot->parent != NO_SLOT) {
        Log::Warning("Sequence: a tween with endless loops plays once inside a sequence");
        loops = 1;
    }
    // From here on loops is either -1 or at least 1. A request for 0 is stored as 1, and -5
    // becomes -1, or 1 inside a sequence.
    slot->loops = loops == 0 ? 1 : loops;
    slot->loopType = type;
}

void TweenManager::SetDelay(const Tween& tween, float seconds) {
    Slot* slot = Resolve(tween);
    if (!slot) {
        return;
    }
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        Log::Warning("Tween: delay {} is not a number of seconds >= 0; 0 is used", seconds);
        seconds = 0.0f;
    }
    slot->delay = seconds;
    // The countdown is separate from the configured delay. Once the tween has started its wait is
    // over, so a late call records the delay without making it wait again.
    slot->delayLeft = (slot->flags & STARTED) ? 0.0f : seconds;
}

void TweenManager::SetRelative(const Tween& tween, bool relative) {
    if (Slot* slot = Resolve(tween)) {
        // Bit operations promote the 16-bit flags to int, hence the casts back.
        slot->flags = relative ? static_cast<std::uint16_t>(slot->flags | RELATIVE)
                               : static_cast<std::uint16_t>(slot->flags & ~RELATIVE);
    }
}

// An empty id removes the tween from id searches, because KillId and IsTweeningId skip empty ids.
void TweenManager::SetId(const Tween& tween, std::string id) {
    if (Slot* slot = Resolve(tween)) {
        slot->extras->id = std::move(id);
    }
}

void TweenManager::SetCallback(const Tween& tween, Callback which, std::function<void()> callback) {
    Slot* slot = Resolve(tween);
    if (!slot) {
        return;
    }
    // Read before the switch moves the callback away, since a moved-from std::function has an
    // unspecified state.
    const bool set = static_cast<bool>(callback);
    std::uint16_t flag = 0;
    switch (which) {
    case Callback::Complete:
        slot->extras->onComplete = std::move(callback);
        flag = HAS_ON_COMPLETE;
        break;
    case Callback::Update:
        slot->extras->onUpdate = std::move(callback);
        flag = HAS_ON_UPDATE;
        break;
    case Callback::StepComplete:
        slot->extras->onStepComplete = std::move(callback);
        flag = HAS_ON_STEP;
        break;
    case Callback::Kill:
        slot->extras->onKill = std::move(callback);
        flag = HAS_ON_KILL;
        break;
    }
    // The flag mirrors whether a callback is stored, so it can be tested without following the
    // pointer to Extras. Passing an empty function therefore removes the callback.
    slot->flags = set ? static_cast<std::uint16_t>(slot->flags | flag) : static_cast<std::uint16_t>(slot->flags & ~flag);
}

// Only the flag changes: the slot keeps its time and its place in the running list. IsActive stays
// true for a paused tween, while IsPlaying turns false.
void TweenManager::SetPaused(const Tween& tween, bool paused) {
    if (Slot* slot = Resolve(tween)) {
        slot->flags = paused ? static_cast<std::uint16_t>(slot->flags | PAUSED)
                             : static_cast<std::uint16_t>(slot->flags & ~PAUSED);
    }
}

void TweenManager::Kill(const Tween& tween, bool complete) {
    if (Resolve(tween)) {
        KillSlot(tween.m_Index, complete);
    }
}

bool TweenManager::IsActive(const Tween& tween) const noexcept {
    const Slot* slot = Resolve(tween);
    return slot && !(slot->flags & KILLED) && IsTargetAlive(*slot);
}

bool TweenManager::IsPlaying(const Tween& tween) const noexcept {
    const Slot* slot = Resolve(tween);
    // IsActive is false for a handle that does not resolve, so the slot is never dereferenced when
    // null.
    return IsActive(tween) && !(slot->flags & PAUSED);
}

float TweenManager::Elapsed(const Tween& tween) const noexcept {
    const Slot* slot = Resolve(tween);
    return slot ? slot->time : 0.0f;
}

float TweenManager::DurationOf(const Tween& tween) const noexcept {
    const Slot* slot = Resolve(tween);
    return slot ? slot->duration : 0.0f;
}

int TweenManager::CompletedLoopsOf(const Tween& tween) const noexcept {
    const Slot* slot = Resolve(tween);
    return slot ? slot->completedLoops : 0;
}

std::vector<Vec3> TweenManager::MakeShakePoints(float duration, const Vec3& strength, int vibrato, float randomness,
                                                bool fadeOut) const {
    RandomStream& random = Random::Shared();
    // The vibrato counts shakes per second: 10 over 0.5 s gives 5 shakes, and with the zero points
    // at both ends 7 points. Very short shakes still get two swings.
    const int shakes = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    std::vector<Vec3> points;
    points.reserve(static_cast<std::size_t>(shakes) + 2);
    points.emplace_back(0.0f);
    Vec3 direction = RandomUnitVector(random);
    for (int i = 1; i <= shakes; ++i) {
        if (i > 1) {
            // Each shake swings back the other way, turned by up to `randomness` degrees.
            const Vec3 back = -direction;
            // The axis is perpendicular to the backward direction, so turning around it changes
            // that direction by exactly the chosen angle.
            Vec3 axis = glm::cross(back, RandomUnitVector(random));
            // When the random vector is nearly parallel, the cross product almost vanishes and
            // cannot be normalized. Up serves as a substitute unless the direction is itself close
            // to vertical, where right is used.
            if (glm::dot(axis, axis) < 1e-8f) {
                axis = glm::cross(back, std::abs(back.y) < 0.9f ? VEC3_UP : VEC3_RIGHT);
            }
            // With a randomness of 0 each shake exactly reverses the one before, so all points lie
            // on one line.
            const float angle = glm::radians(random.Range(-randomness, randomness));
            direction = glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * back);
        }
        // For 5 shakes the factors run 5/6, 4/6, down to 1/6, and the closing zero point continues
        // the even steps.
        const float fade = fadeOut ? static_cast<float>(shakes + 1 - i) / static_cast<float>(shakes + 1) : 1.0f;
        // Strength scales each axis separately, so a zero component keeps that axis still. The
        // direction itself stays unscaled for the next swing.
        points.push_back(direction * strength * fade);
    }
    points.emplace_back(0.0f);
    return points;
}

} // namespace engine
