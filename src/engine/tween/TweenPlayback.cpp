// Playing the slots each update: advancing time, loops, sequences, completion and kills.
#include "engine/tween/TweenManager.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TweenSlotFlags.h"

#include <algorithm>
#include <cmath>

namespace engine {

using namespace tween;

namespace {

// A loop of a very short tween is not worth stepping through one by one when a long frame covers
// thousands of them; past this many the rest of the frame is wrapped at once.
constexpr int MAX_LOOPS_PER_UPDATE = 64;

Vec3 Xyz(const Vec4& v) noexcept { return {v.x, v.y, v.z}; }

// Keeps the components of `current` that the tween does not own.
Vec3 Masked(const Vec3& current, const Vec3& value, std::uint8_t axes) noexcept {
    // Bit 0 owns x, bit 1 y and bit 2 z, so axes 0b101 takes x and z from `value` and leaves y
    // alone.
    return {(axes & 1u) ? value.x : current.x, (axes & 2u) ? value.y : current.y, (axes & 4u) ? value.z : current.z};
}

} // namespace

// Most running tweens are a started position or scale tween without per-update callbacks in the
// middle of a loop: that case is done here without the general machinery. Returns false for
// anything else (loop ends, completion, callbacks), which the general path then handles.
inline bool TweenManager::TryAdvanceSimply(Slot& slot, float dt) const noexcept {
    constexpr std::uint16_t MUST_HAVE = STARTED | HAS_TARGET;
    constexpr std::uint16_t MUST_NOT = PAUSED | KILLED | HAS_ON_UPDATE;
    // One masked comparison checks that both required flags are set and no forbidden one is. The
    // kind test goes by order, so the kinds handled below must stay at the front of Kind. Step and
    // complete callbacks need no test, because the next check turns away any loop end.
    if ((slot.flags & (MUST_HAVE | MUST_NOT)) != MUST_HAVE || slot.kind > Kind::LocalScale || slot.axes != 0b111) {
        return false;
    }
    const float time = slot.time + dt;
    // Negated so that a zero duration or a NaN time also leaves here, before the division. The
    // slot is still unchanged at every `return false`, which matters because Advance then adds the
    // same dt itself.
    if (!(time < slot.duration)) {
        return false;
    }
    if (slot.targetToken.expired()) {
        return false;
    }
    slot.time = time;
    float progress = time / slot.duration;
    // Odd loops of a Yoyo run backwards: a quarter of the way through loop 1 gives progress 0.75.
    if (slot.loopType == LoopType::Yoyo && (slot.completedLoops & 1) != 0) {
        progress = 1.0f - progress;
    }
    float amount = EvaluateEaseInRange(slot.ease, progress, slot.easeParams);
    // Each finished loop adds a whole span: 2 loops done and an eased 0.5 give 2.5 times the way
    // from `from` to `to`.
    if (slot.loopType == LoopType::Incremental) {
        amount += static_cast<float>(slot.completedLoops);
    }
    const Vec3 from = Xyz(slot.from);
    const Vec3 value = from + (Xyz(slot.to) - from) * amount;
    switch (slot.kind) {
    case Kind::LocalPosition:
        slot.transform->SetLocalPosition(value);
        break;
    case Kind::Position:
        slot.transform->SetPosition(value);
        break;
    default:
        slot.transform->SetLocalScale(value);
        break;
    }
    return true;
}

// Plays one update type's list and compacts it in the same pass: entries that stay are copied down
// to `write`, the others drop out. The list is read by index up to the count taken at the start,
// because callbacks may append to it meanwhile. With a dt of zero nothing advances, but killed and
// moved tweens are still sorted out.
void TweenManager::Update(UpdateType type, float dt) {
    auto& list = m_Running[ListOf(type)];
    ++m_UpdateDepth;
    const std::size_t count = list.size();
    std::size_t write = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = list[i];
        if (dt > 0.0f && !TryAdvanceSimply(m_Slots[index], dt)) {
            Advance(index, dt);
        }
        // Looked up after the advance, since callbacks run in there may have killed the tween, put
        // it in a sequence or changed its update type.
        Slot& slot = m_Slots[index];
        if (slot.parent != NO_SLOT) {
            continue; // moved into a sequence
        }
        if (slot.flags & KILLED) {
            // Killing only sets a flag. The slot is freed here, once Advance has returned, so it
            // is not reset under code that is still playing it.
            FreeSlot(index);
        } else if (slot.update != type) {
            m_Running[ListOf(slot.update)].push_back(index);
        } else {
            list[write++] = index;
        }
    }
    // Tweens made by callbacks during this update start with the next one.
    for (std::size_t i = count; i < list.size(); ++i) {
        // With 4 entries at the start, one freed and one added by a callback, `write` is 3 here
        // and the new entry moves from place 4 to 3.
        list[write++] = list[i];
    }
    list.resize(write);
    --m_UpdateDepth;
}

// The general path: uses up the delay, starts the tween, steps over loop ends, renders, then calls
// back. After rendering and after callbacks the slot is looked up again and KILLED is checked, as
// user code may have killed this tween or made others.
void TweenManager::Advance(std::uint32_t index, float dt) {
    Slot* slot = &m_Slots[index];
    if (slot->flags & (KILLED | PAUSED)) {
        return;
    }
    if (!IsTargetAlive(*slot)) {
        slot->flags |= KILLED; // the target is gone: end quietly
        return;
    }
    if (slot->delayLeft > 0.0f) {
        slot->delayLeft -= dt;
        if (slot->delayLeft > 0.0f) {
            return;
        }
        // The delay left is now the overshoot, negated: 0.1 left and a dt of 0.25 give -0.15, so
        // the tween plays 0.15 in this same update.
        dt = -slot->delayLeft;
        slot->delayLeft = 0.0f;
    }
    // Starting waits for the delay to end, so the start value is what the target holds then.
    if (!(slot->flags & STARTED)) {
        Start(index);
    }
    const float duration = slot->duration;
    float time = slot->time + dt;
    int loop = slot->completedLoops;
    bool finished = false;
    // A tween without length ends at once on its last loop, where Render uses progress 1. With 4
    // Yoyo loops that is loop 3, which runs backwards and so ends on the start value.
    if (duration <= 0.0f) {
        finished = true;
        loop = std::max(slot->loops, 1) - 1;
        time = 0.0f;
    } else {
        int stepped = 0;
        // With a duration of 1, 3 loops and a time of 2.5 in loop 0, this shows the ends of loops
        // 0 and 1 and leaves loop 2 at 0.5.
        while (time >= duration) {
            // The last loop does not wrap: time stops at the duration, so the final render lands
            // exactly on the end. A negative loop count never finishes here.
            if (slot->loops >= 0 && loop + 1 >= slot->loops) {
                time = duration;
                finished = true;
                break;
            }
            if (++stepped > MAX_LOOPS_PER_UPDATE) {
                const int skipped = static_cast<int>(time / duration);
                loop = slot->loops >= 0 ? std::min(loop + skipped, slot->loops - 1) : loop + skipped;
                time = std::fmod(time, duration);
                continue;
            }
            // Show the end of the loop that ended before telling anyone.
            Render(index, loop, duration);
            ++loop;
            time -= duration;
            slot = &m_Slots[index];
            if (slot->flags & KILLED) {
                return;
            }
            // Stored before the callback, so code reading the slot from inside it finds the new
            // loop already begun.
            slot->completedLoops = loop;
            slot->time = time;
            if (slot->flags & HAS_ON_STEP) {
                Call(index, &Extras::onStepComplete);
                slot = &m_Slots[index];
                if (slot->flags & KILLED) {
                    return;
                }
            }
        }
    }
    slot->time = time;
    slot->completedLoops = loop;
    Render(index, loop, time);
    slot = &m_Slots[index];
    if (slot->flags & KILLED) {
        return;
    }
    if (slot->flags & HAS_ON_UPDATE) {
        Call(index, &Extras::onUpdate);
        if (m_Slots[index].flags & KILLED) {
            return;
        }
    }
    // Comes after the last render and onUpdate, so completion listeners find the end value in
    // place.
    if (finished) {
        Finish(index);
    }
}

// Captures the start value and, for most kinds, makes a relative target absolute. That rewrites
// `to` or the waypoints in place, so a second run would add the offset twice; callers test STARTED
// first.
void TweenManager::Start(std::uint32_t index) {
    Slot& slot = m_Slots[index];
    slot.flags |= STARTED | LOCKED;
    const bool relative = (slot.flags & RELATIVE) != 0;
    Transform* transform = slot.transform;
    switch (slot.kind) {
    case Kind::LocalPosition:
    case Kind::Position: {
        const Vec3 current = slot.kind == Kind::Position ? transform->Position() : transform->LocalPosition();
        slot.from = Vec4(current, 0.0f);
        if (relative) {
            // Axes the tween does not own get a zero offset: from (1, 2, 3) with `to` (5, 9, 9)
            // and only x owned, the target becomes (6, 2, 3).
            slot.to = Vec4(current + Masked(Vec3(0.0f), Xyz(slot.to), slot.axes), 0.0f);
        }
        break;
    }
    case Kind::LocalScale:
        slot.from = Vec4(transform->LocalScale(), 0.0f);
        if (relative) {
            slot.to += slot.from;
        }
        break;
    case Kind::LocalRotation:
    case Kind::Rotation: {
        const Quat current = slot.kind == Kind::Rotation ? transform->Rotation() : transform->LocalRotation();
        slot.from = FromQuat(current);
        if (relative) {
            // Multiplied on the right, so the turn is taken about the target's own axes.
            slot.to = FromQuat(current * ToQuat(slot.to));
        }
        break;
    }
    case Kind::LocalEuler:
    case Kind::Euler: {
        const Quat current = slot.kind == Kind::Euler ? transform->Rotation() : transform->LocalRotation();
        // Relative turns apply on top of the start rotation; absolute ones run the angles themselves.
        slot.from = relative ? FromQuat(current) : Vec4(EulerFromQuat(current), 0.0f);
        break;
    }
    case Kind::Path: {
        Extras& extras = *slot.extras;
        Vec3 start = transform->Position();
        std::vector<Vec3>& points = extras.waypoints;
        if (relative) {
            for (Vec3& point : points) {
                point += start;
            }
        }
        // Built only now because the curve begins where the transform is at the start; relative
        // points must be shifted before this.
        extras.path = BezierPath::Build(start, points, extras.pathOptions.type, extras.pathOptions.closed,
                                        extras.pathOptions.resolution);
        break;
    }
    case Kind::ShakePosition:
        slot.from = Vec4(transform->LocalPosition(), 0.0f);
        break;
    case Kind::ShakeRotation:
        slot.from = FromQuat(transform->LocalRotation());
        break;
    case Kind::Value:
        slot.from = slot.extras->get();
        if (relative) {
            slot.to += slot.from;
        }
        break;
    case Kind::ValueQuat: {
        const Vec4 current = slot.extras->get();
        slot.from = current;
        if (relative) {
            slot.to = FromQuat(ToQuat(current) * ToQuat(slot.to));
        }
        break;
    }
    case Kind::Callback:
    case Kind::Sequence:
        break;
    }
}

// Turns a loop number and a time within that loop into an eased amount. It does not store them in
// the slot; callers do that themselves.
void TweenManager::Render(std::uint32_t index, int loop, float time) {
    const Slot& slot = m_Slots[index];
    // Playback keeps `time` within [0, duration], so the progress needs no clamp.
    float progress = slot.duration > 0.0f ? time / slot.duration : 1.0f;
    if (slot.loopType == LoopType::Yoyo && (loop & 1) != 0) {
        progress = 1.0f - progress;
    }
    const float eased = EvaluateEaseInRange(slot.ease, progress, slot.easeParams);
    if (slot.kind == Kind::Sequence) {
        // The ease bends the whole timeline: an eased 0.5 on a length of 4 puts the children at
        // position 2. Where the eased value falls, the sequence plays backwards.
        RenderSequence(index, eased * slot.duration, loop);
        return;
    }
    Apply(index, eased, slot.loopType == LoopType::Incremental ? loop : 0);
}

void TweenManager::Apply(std::uint32_t index, float eased, int increments) {
    const Slot& slot = m_Slots[index];
    Transform* transform = slot.transform;
    // May lie beyond 1. From 0 to 2, in Incremental loop 3 with an eased 0.5, the amount is 3.5
    // and the value 7. Slerped rotations, paths and shakes use `eased` alone, so they repeat the
    // same span in each loop.
    const float amount = eased + static_cast<float>(increments);
    switch (slot.kind) {
    case Kind::LocalPosition: {
        const Vec3 value = Xyz(slot.from) + (Xyz(slot.to) - Xyz(slot.from)) * amount;
        transform->SetLocalPosition(slot.axes == 0b111 ? value : Masked(transform->LocalPosition(), value, slot.axes));
        break;
    }
    case Kind::Position: {
        const Vec3 value = Xyz(slot.from) + (Xyz(slot.to) - Xyz(slot.from)) * amount;
        transform->SetPosition(slot.axes == 0b111 ? value : Masked(transform->Position(), value, slot.axes));
        break;
    }
    case Kind::LocalScale:
        transform->SetLocalScale(Xyz(slot.from) + (Xyz(slot.to) - Xyz(slot.from)) * amount);
        break;
    case Kind::LocalRotation:
        transform->SetLocalRotation(glm::slerp(ToQuat(slot.from), ToQuat(slot.to), eased));
        break;
    case Kind::Rotation:
        transform->SetRotation(glm::slerp(ToQuat(slot.from), ToQuat(slot.to), eased));
        break;
    case Kind::LocalEuler:
    case Kind::Euler: {
        Quat rotation;
        if (slot.flags & RELATIVE) {
            // The angles are scaled before they become a rotation, so more than a full turn is
            // played out, where a slerp would take the shorter way.
            rotation = ToQuat(slot.from) * QuatFromEuler(Xyz(slot.to) * amount);
        } else {
            rotation = QuatFromEuler(Xyz(slot.from) + (Xyz(slot.to) - Xyz(slot.from)) * amount);
        }
        if (slot.kind == Kind::Euler) {
            transform->SetRotation(rotation);
        } else {
            transform->SetLocalRotation(rotation);
        }
        break;
    }
    case Kind::Path: {
        const Extras& extras = *slot.extras;
        const BezierPath& path = extras.path;
        const Vec3 position = path.PointAt(eased);
        transform->SetPosition(position);
        const float lookAhead = extras.pathOptions.lookAhead;
        if (lookAhead > 0.0f) {
            Vec3 direction{0.0f};
            if (path.IsClosed()) {
                // A closed path wraps: 0.95 with a look-ahead of 0.1 looks at 0.05.
                direction = path.PointAt(std::fmod(eased + lookAhead, 1.0f)) - position;
            } else if (eased + lookAhead <= 1.0f) {
                direction = path.PointAt(eased + lookAhead) - position;
            } else {
                // Near the end of an open path there is nothing ahead to look at, so the direction
                // comes from the point the same distance behind.
                direction = position - path.PointAt(eased - lookAhead);
            }
            // A direction of almost no length gives no heading, so the last rotation is kept.
            if (glm::dot(direction, direction) > 1e-10f) {
                transform->LookAt(position + direction, extras.pathOptions.up);
            }
        }
        break;
    }
    case Kind::ShakePosition:
    case Kind::ShakeRotation: {
        const std::vector<Vec3>& points = slot.extras->shakePoints;
        // Needs at least two points. With 5 points, an eased 0.6 gives 2.4: 0.4 of the way from
        // point 2 to point 3. The clamp keeps overshooting eases inside the list, and the cap on
        // `k` lets 1.0 land on the last point.
        const float scaled = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
        const auto k = std::min(static_cast<std::size_t>(scaled), points.size() - 2);
        const Vec3 offset = glm::mix(points[k], points[k + 1], scaled - static_cast<float>(k));
        if (slot.kind == Kind::ShakePosition) {
            transform->SetLocalPosition(Xyz(slot.from) + offset);
        } else {
            transform->SetLocalRotation(ToQuat(slot.from) * QuatFromEuler(offset));
        }
        break;
    }
    case Kind::Value:
        slot.extras->set(slot.from + (slot.to - slot.from) * amount);
        break;
    case Kind::ValueQuat:
        slot.extras->set(FromQuat(glm::slerp(ToQuat(slot.from), ToQuat(slot.to), eased)));
        break;
    case Kind::Callback:
    case Kind::Sequence:
        break;
    }
}

// Moves the children to their places for `position`, then runs the callbacks passed on the way.
// Each item remembers the position it last got, so children that would not move are left alone.
void TweenManager::RenderSequence(std::uint32_t index, float position, int loop) {
    {
        Slot& slot = m_Slots[index];
        Extras& extras = *slot.extras;
        // At a stepped loop end Advance has already shown the old loop's end under its old number.
        // A Yoyo plays back from there, so it needs no rewind.
        if (loop != extras.lastLoop && extras.lastLoop >= 0 && slot.loopType != LoopType::Yoyo) {
            // A new loop from the start: put back what was played, latest first, so the earliest
            // tween of each value has the last word; then play forward from the start again.
            for (std::size_t i = extras.items.size(); i-- > 0;) {
                SequenceItem& item = m_Slots[index].extras->items[i];
                if (item.lastPosition > 0.0f) {
                    item.lastPosition = 0.0f;
                    // Not forward, so the rewind reports no steps or completion.
                    MoveChildTo(item.tween.m_Index, 0.0f, false);
                }
                if (Slot* child = Resolve(m_Slots[index].extras->items[i].tween)) {
                    // Cleared so the child can report completion again in the new loop.
                    child->flags &= static_cast<std::uint16_t>(~CHILD_DONE);
                }
            }
            // Below zero, so that a callback placed at time 0 counts as passed again.
            m_Slots[index].extras->lastPosition = -1.0f;
        }
        m_Slots[index].extras->lastLoop = loop;
    }
    const float previous = m_Slots[index].extras->lastPosition;
    const bool forward = position >= previous;
    const std::size_t count = m_Slots[index].extras->items.size();
    for (std::size_t n = 0; n < count; ++n) {
        // Going backwards, the children are visited last to first, so where two drive one value
        // the earlier one writes last.
        const std::size_t i = forward ? n : count - 1 - n;
        SequenceItem& item = m_Slots[index].extras->items[i];
        const Slot* child = Resolve(item.tween);
        if (!child || (child->flags & KILLED)) {
            continue;
        }
        const float local = position - item.start - child->delay;
        // A child not yet reached is not started either, so its start value is read only when its
        // turn comes.
        if (local < 0.0f && item.lastPosition < 0.0f) {
            continue; // not reached yet
        }
        // With a start of 1, a delay of 0.5 and a length of 1, position 3 gives 1.5, clamped to 1:
        // a child jumped over by a long step still lands on its end.
        const float clamped = std::clamp(local, 0.0f, FullDuration(*child));
        // Also keeps a finished child from overwriting a value that a later one now drives.
        if (clamped == item.lastPosition) {
            continue;
        }
        item.lastPosition = clamped;
        MoveChildTo(item.tween.m_Index, clamped, forward);
        if (m_Slots[index].flags & KILLED) {
            return;
        }
    }
    m_Slots[index].extras->lastPosition = position;
    if (!forward) {
        return;
    }
    for (std::size_t i = 0; i < m_Slots[index].extras->callbacks.size(); ++i) {
        const float time = m_Slots[index].extras->callbacks[i].time;
        // Open at the lower end, closed at the upper: going 0.4, 0.5, 0.6, a callback at 0.5 runs
        // in the first step and not again in the second.
        if (time > previous && time <= position) {
            // The extras stay put (see Extras), so the callback may run in place.
            m_Slots[index].extras->callbacks[i].callback();
            if (m_Slots[index].flags & KILLED) {
                return;
            }
        }
    }
}

// Puts a child at a position in its own time, counted across its loops with the delay already
// taken off. Backward moves still call onUpdate, but not onStepComplete or onComplete.
void TweenManager::MoveChildTo(std::uint32_t index, float position, bool forward) {
    Slot* slot = &m_Slots[index];
    if (slot->flags & KILLED) {
        return;
    }
    if (!IsTargetAlive(*slot)) {
        slot->flags |= KILLED;
        return;
    }
    if (!(slot->flags & STARTED)) {
        Start(index);
    }
    const int loops = std::max(slot->loops, 1);
    const float full = FullDuration(*slot);
    const bool atEnd = position >= full;
    int loop = loops - 1;
    float time = slot->duration;
    if (!atEnd && slot->duration > 0.0f) {
        // With a duration of 2 and 3 loops, position 5 is loop 2 at time 1; position 6 is the end
        // and keeps loop 2 at time 2.
        loop = std::min(static_cast<int>(position / slot->duration), loops - 1);
        time = position - static_cast<float>(loop) * slot->duration;
    }
    const int previousLoops = slot->completedLoops;
    slot->completedLoops = loop;
    slot->time = time;
    Render(index, loop, time);
    if (m_Slots[index].flags & HAS_ON_UPDATE) {
        Call(index, &Extras::onUpdate);
    }
    if (!forward) {
        return;
    }
    // One call for each loop end passed, so going from loop 0 to loop 2 makes two. The last loop's
    // own end is reported below.
    for (int step = previousLoops; step < loop && (m_Slots[index].flags & HAS_ON_STEP); ++step) {
        Call(index, &Extras::onStepComplete);
    }
    slot = &m_Slots[index];
    if (atEnd && !(slot->flags & CHILD_DONE) && !(slot->flags & KILLED)) {
        // The child is marked done rather than KILLED, so the sequence can still move it back or
        // replay it.
        slot->flags |= CHILD_DONE;
        if (slot->flags & HAS_ON_STEP) {
            Call(index, &Extras::onStepComplete);
        }
        if (m_Slots[index].flags & HAS_ON_COMPLETE) {
            Call(index, &Extras::onComplete);
        }
    }
}

// With KILLED set first, a KillSlot from inside these callbacks returns at once and onKill is not
// run twice.
void TweenManager::Finish(std::uint32_t index) {
    // Inactive from here on, so checks made inside the callbacks see it as done.
    m_Slots[index].flags |= KILLED;
    if (m_Slots[index].flags & HAS_ON_STEP) {
        Call(index, &Extras::onStepComplete);
    }
    if (m_Slots[index].flags & HAS_ON_COMPLETE) {
        Call(index, &Extras::onComplete);
    }
    if (m_Slots[index].flags & HAS_ON_KILL) {
        Call(index, &Extras::onKill);
    }
    KillChildren(index);
}

void TweenManager::JumpToEnd(std::uint32_t index) {
    Slot& slot = m_Slots[index];
    if (!IsTargetAlive(slot)) {
        return;
    }
    if (!(slot.flags & STARTED)) {
        Start(index);
    }
    Slot& started = m_Slots[index];
    started.delayLeft = 0.0f;
    // The last loop decides the end value: 4 Yoyo loops end in loop 3, back at the start value.
    // Endless tweens end the loop they are in.
    const int loop = started.loops >= 0 ? std::max(started.loops, 1) - 1 : started.completedLoops;
    started.completedLoops = loop;
    started.time = started.duration;
    Render(index, loop, started.duration);
}

void TweenManager::KillSlot(std::uint32_t index, bool complete) {
    if (m_Slots[index].flags & KILLED) {
        return;
    }
    // Completing needs a living target to write to; without one this becomes a plain kill, with
    // onKill but no onComplete.
    if (complete && IsTargetAlive(m_Slots[index])) {
        JumpToEnd(index);
        // Rendering the end can run callbacks that kill this tween, and Finish would then call
        // onKill again.
        if (!(m_Slots[index].flags & KILLED)) {
            Finish(index);
        }
        return;
    }
    m_Slots[index].flags |= KILLED;
    if (m_Slots[index].flags & HAS_ON_KILL) {
        Call(index, &Extras::onKill);
    }
    KillChildren(index);
}

// Marks children at every depth without calling their onKill. Their slots stay taken until
// FreeSlot runs for the sequence.
void TweenManager::KillChildren(std::uint32_t index) {
    if (m_Slots[index].kind != Kind::Sequence) {
        return;
    }
    for (std::size_t i = 0; i < m_Slots[index].extras->items.size(); ++i) {
        if (Slot* child = Resolve(m_Slots[index].extras->items[i].tween)) {
            child->flags |= KILLED;
            KillChildren(m_Slots[index].extras->items[i].tween.m_Index);
        }
    }
}

// Leaves out the delay. Endless loops count as one: a duration of 2 gives 6 with 3 loops and 2
// with -1.
float TweenManager::FullDuration(const Slot& slot) const noexcept {
    return slot.duration * static_cast<float>(std::max(slot.loops, 1));
}

void TweenManager::Call(std::uint32_t index, std::function<void()> Extras::*callback) {
    Extras* extras = m_Slots[index].extras.get();
    if (extras->*callback) {
        (extras->*callback)();
    }
}

void TweenManager::FreeSlot(std::uint32_t index) {
    Slot& slot = m_Slots[index];
    if (slot.kind == Kind::Sequence) {
        // Children are freed with their sequence; they are in no running list.
        for (std::size_t i = 0; i < m_Slots[index].extras->items.size(); ++i) {
            const Tween child = m_Slots[index].extras->items[i].tween;
            if (Resolve(child)) {
                FreeSlot(child.m_Index);
            }
        }
    }
    Slot& freed = m_Slots[index];
    freed.flags = 0;
    freed.transform = nullptr;
    freed.targetKey = nullptr;
    freed.targetToken.reset();
    freed.parent = NO_SLOT;
    // A new generation tells handles to the old tween from those to the next one in this slot. It
    // wraps to 1, passing over 0.
    freed.generation = freed.generation == 0xffffffffu ? 1 : freed.generation + 1;
    freed.extras->Reset();
    m_FreeSlots.push_back(index);
}

} // namespace engine
