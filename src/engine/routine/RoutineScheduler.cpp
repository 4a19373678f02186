/*
 * Keeps each routine in a numbered slot and resumes it from the queue its current wait was put in.
 * Queues hold small entries instead of pointers: an entry counts only while its generation and
 * wait number match the slot, so stopping a routine or starting a new wait never has to search the
 * queues. Resume is the one place where a coroutine runs; afterwards it finishes the routine,
 * carries out a stop requested meanwhile, or leaves it suspended. An ended routine frees its slot
 * first and then lets its parent and its waiters go on.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <cassert>
#include <utility>

namespace engine {
namespace {

// Rethrowing is the way to look inside an exception_ptr; `failure` must not be null.
std::string DescribeFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

// Destroys the suspended frames directly, without waking parents or waiters, since nothing will be
// resumed any more.
RoutineScheduler::~RoutineScheduler() {
    for (std::uint32_t slot = 0; slot < m_Slots.size(); ++slot) {
        if (At(slot).alive) {
            Free(slot);
        }
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Handle<Component> owner) {
    const RoutineHandle handle = Create(std::move(routine), std::move(owner));
    Run(handle);
    return handle;
}

RoutineHandle RoutineScheduler::Create(Routine routine, Handle<Component> owner) {
    const Routine::CoroutineHandle coroutine = routine.Release();
    // An empty Routine (moved from or already released) gives an empty handle, which Run ignores.
    if (!coroutine) {
        return {};
    }
    const std::uint32_t slot = Allocate(coroutine, std::move(owner));
    return {slot, At(slot).generation};
}

void RoutineScheduler::Run(RoutineHandle created) {
    // The routine may have been stopped between Create and Run; its handle then no longer matches.
    if (IsRunning(created)) {
        Resume(created.slot);
    }
}

std::uint32_t RoutineScheduler::Allocate(Routine::CoroutineHandle coroutine, Handle<Component> owner) {
    std::uint32_t slot;
    if (!m_FreeSlots.empty()) {
        slot = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    // Looked up only now, because emplace_back may have moved the slots. The generation is left as
    // Free advanced it: if the last routine here was {3, 0}, the new one is {3, 1}.
    Slot& state = At(slot);
    state.coroutine = coroutine;
    state.owner = std::move(owner);
    state.alive = true;
    state.parent = NONE;
    state.child = NONE;
    state.stopRequested = false;
    state.childFailure = nullptr;
    // The awaitables find their slot through the promise, so this must be set before the first
    // resume.
    coroutine.promise().slot = slot;
    ++m_LiveCount;
    return slot;
}

void RoutineScheduler::Resume(std::uint32_t slot) {
    // This copy of the handle stays usable after the resume, because StopSlot does not free a slot
    // marked as running.
    const Routine::CoroutineHandle coroutine = At(slot).coroutine;
    At(slot).running = true;
    coroutine.resume();
    // The routine may have started others, which can move the slots: look this one up again.
    Slot& state = At(slot);
    state.running = false;
    if (coroutine.done()) {
        Finish(slot);
    } else if (state.stopRequested) {
        StopSlot(slot, true);
    }
}

void RoutineScheduler::Finish(std::uint32_t slot) {
    Slot& state = At(slot);
    // Failure, parent and waiters are taken out before Free, which destroys the promise and clears
    // the slot.
    const std::exception_ptr failure = state.coroutine.promise().error;
    const std::uint32_t parent = state.parent;
    std::vector<Entry> waiters = std::move(state.waiters);
    Free(slot);

    // The parent may have been stopped, and its slot reused, in the meantime; only a live one that
    // still names this slot as its child is told.
    if (parent != NONE && At(parent).alive && At(parent).child == slot) {
        Slot& parentState = At(parent);
        parentState.child = NONE;
        parentState.childFailure = failure;
        // A parent still inside its own await (the child ended at once) carries on by itself.
        if (!parentState.running) {
            Resume(parent);
        }
    } else if (failure) {
        Log::ErrorWithStack("Routine failed: {}", DescribeFailure(failure));
    }
    WakeWaiters(waiters);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (IsRunning(handle)) {
        StopSlot(handle.slot, true);
    }
}

// Passes false for `wakeParent` because the parents are being stopped too.
void RoutineScheduler::StopAll() {
    for (std::uint32_t slot = 0; slot < m_Slots.size(); ++slot) {
        if (At(slot).alive) {
            StopSlot(slot, false);
        }
    }
}

// True from creation until the slot is freed, so also while the routine is suspended in a wait.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const noexcept {
    return !handle.IsEmpty() && handle.slot < m_Slots.size() && m_Slots[handle.slot].alive &&
           m_Slots[handle.slot].generation == handle.generation;
}

void RoutineScheduler::StopSlot(std::uint32_t slot, bool wakeParent) {
    Slot& state = At(slot);
    // The awaited child goes first, and without waking its parent, which is itself being stopped.
    if (state.child != NONE && At(state.child).alive) {
        StopSlot(state.child, false);
    }
    if (state.running) {
        // Destroying a frame that is executing is undefined: end it when it next suspends.
        state.stopRequested = true;
        return;
    }
    const std::uint32_t parent = state.parent;
    std::vector<Entry> waiters = std::move(state.waiters);
    Free(slot);
    // No failure is stored, so the parent continues as if the child had finished normally. It is
    // queued for the next RunFrameWaits, not resumed from inside this call.
    if (wakeParent && parent != NONE && At(parent).alive && At(parent).child == slot) {
        At(parent).child = NONE;
        if (!At(parent).running) {
            m_Ready.push_back(Register(parent));
        }
    }
    WakeWaiters(waiters);
}

void RoutineScheduler::Free(std::uint32_t slot) {
    Slot& state = At(slot);
    state.coroutine.destroy();
    state.coroutine = {};
    state.owner.Reset();
    state.condition = nullptr;
    state.waiters.clear();
    state.alive = false;
    state.running = false;
    // Both counters outlive the routine: the new generation invalidates old handles, and queued
    // entries go stale with it.
    ++state.generation;
    ++state.waitSeq;
    --m_LiveCount;
    m_FreeSlots.push_back(slot);
}

void RoutineScheduler::WakeWaiters(const std::vector<Entry>& waiters) {
    for (const Entry& waiter : waiters) {
        if (IsValid(waiter) && !At(waiter.slot).running) {
            m_Ready.push_back(Register(waiter.slot));
        }
    }
}

// Makes a new entry the only valid one of its slot. If an entry with wait number 4 is still
// queued, the slot moves on to 5 and the old entry is skipped when its turn comes.
RoutineScheduler::Entry RoutineScheduler::Register(std::uint32_t slot) {
    Slot& state = At(slot);
    ++state.waitSeq;
    state.registeredFrame = m_Frame;
    return {slot, state.generation, state.waitSeq};
}

bool RoutineScheduler::IsValid(const Entry& entry) const noexcept {
    const Slot& state = m_Slots[entry.slot];
    return state.alive && state.generation == entry.generation && state.waitSeq == entry.waitSeq;
}

void RoutineScheduler::WaitNextFrame(std::uint32_t slot) { m_NextFrame.push_back(Register(slot)); }

void RoutineScheduler::WaitGameTime(std::uint32_t slot, double seconds) {
    // The running order number breaks ties, so timers with equal wake times resume in the order
    // they were registered.
    m_GameTimers.push({Time::GameTime() + seconds, m_TimerOrder++, Register(slot)});
}

void RoutineScheduler::WaitRealTime(std::uint32_t slot, double seconds) {
    m_RealTimers.push({Time::RealTime() + seconds, m_TimerOrder++, Register(slot)});
}

void RoutineScheduler::WaitEndOfFrame(std::uint32_t slot) { m_EndOfFrame.push_back(Register(slot)); }

void RoutineScheduler::WaitPhysicsStep(std::uint32_t slot) { m_PhysicsStep.push_back(Register(slot)); }

void RoutineScheduler::WaitCondition(std::uint32_t slot, const std::function<bool()>& condition,
                                     bool resumeWhen) {
    At(slot).condition = condition;
    At(slot).resumeWhen = resumeWhen;
    m_Conditions.push_back(Register(slot));
}

// Runs the child at once, inside the parent's await, with the parent still marked as running.
// Finish and StopSlot see that mark and do not resume or queue the parent; the return value
// decides whether it suspends.
bool RoutineScheduler::StartChild(std::uint32_t parent, Routine::CoroutineHandle child) {
    const std::uint32_t childSlot = Allocate(child, At(parent).owner);
    const std::uint32_t childGeneration = At(childSlot).generation;
    At(childSlot).parent = parent;
    At(parent).child = childSlot;
    At(parent).childFailure = nullptr;
    // The parent now waits for its child alone: any earlier queued wait of it goes stale.
    static_cast<void>(Register(parent));
    Resume(childSlot);
    // The generation is compared too, since the child's slot may already belong to another
    // routine.
    const bool childEnded = !(At(childSlot).alive && At(childSlot).generation == childGeneration);
    if (childEnded) {
        At(parent).child = NONE;
        // Suspend anyway when the parent itself was stopped meanwhile, so that it is ended.
        return At(parent).stopRequested;
    }
    return true;
}

void RoutineScheduler::RethrowChildFailure(std::uint32_t slot) {
    // Taking the failure out of the slot ensures it is thrown only once.
    if (std::exception_ptr failure = std::exchange(At(slot).childFailure, nullptr)) {
        std::rethrow_exception(failure);
    }
}

bool RoutineScheduler::WaitForEnd(std::uint32_t slot, RoutineHandle target) {
    // A routine waiting for itself would never wake, so that case does not wait either.
    if (!IsRunning(target) || target.slot == slot) {
        return false;
    }
    At(target.slot).waiters.push_back(Register(slot));
    return true;
}

// Resumes the valid entries of `list` and drops stale ones. With `sameFrameAllowed` false, entries
// registered in the current frame go back unchanged for a later one.
void RoutineScheduler::RunList(std::vector<Entry>& list, bool sameFrameAllowed) {
    // Resumed routines may queue new waits on `list`; work on a scratch copy whose storage is kept.
    std::vector<Entry>& due = m_Scratch;
    due.clear();
    // The swap empties `list`, so a routine that waits again on the same list is kept for the next
    // call and cannot loop here. The scratch vector is shared, so a phase must not be started from
    // inside a routine.
    due.swap(list);
    for (const Entry& entry : due) {
        if (!IsValid(entry)) {
            continue;
        }
        if (!sameFrameAllowed && At(entry.slot).registeredFrame >= m_Frame) {
            list.push_back(entry);
            continue;
        }
        Resume(entry.slot);
    }
}

void RoutineScheduler::RunTimers(TimerQueue& queue, double now) {
    std::vector<TimerEntry>& notYet = m_TimerScratch;
    notYet.clear();
    while (!queue.empty() && queue.top().wakeTime <= now) {
        const TimerEntry timer = queue.top();
        queue.pop();
        if (!IsValid(timer.entry)) {
            continue;
        }
        // A wait of 0 seconds registered in frame 10 is due at once but must run in frame 11 at
        // the earliest. It is set aside until the loop ends; pushed straight back, it would be on
        // top again and the loop would not finish.
        if (At(timer.entry.slot).registeredFrame >= m_Frame) {
            notYet.push_back(timer);
            continue;
        }
        Resume(timer.entry.slot);
    }
    for (const TimerEntry& timer : notYet) {
        queue.push(timer);
    }
}

void RoutineScheduler::RunFrameWaits() {
    // Routines released by an ended child or target come first. Any released later in this call
    // stay in `m_Ready` until the next call.
    RunList(m_Ready, true);
    RunList(m_NextFrame, false);
    RunTimers(m_GameTimers, Time::GameTime());
    RunTimers(m_RealTimers, Time::RealTime());

    std::vector<Entry>& conditions = m_Scratch;
    conditions.clear();
    conditions.swap(m_Conditions);
    for (const Entry& entry : conditions) {
        if (!IsValid(entry)) {
            continue;
        }
        const Slot& state = At(entry.slot);
        // Also holds back conditions registered by routines that were resumed earlier in this same
        // call.
        if (state.registeredFrame >= m_Frame) {
            m_Conditions.push_back(entry);
            continue;
        }
        // A copy: the condition may start routines, which can move the slots while it runs.
        const std::function<bool()> condition = state.condition;
        const bool resumeWhen = state.resumeWhen;
        bool met = false;
        try {
            met = condition() == resumeWhen;
        } catch (const std::exception& error) {
            Log::ErrorWithStack("Routine wait condition failed: {}", error.what());
            // A condition that throws ends its routine; an awaiting parent is woken without a
            // failure.
            StopSlot(entry.slot, true);
            continue;
        }
        if (met) {
            Resume(entry.slot);
        } else {
            // The same entry goes back without a new Register, so it stays valid and is checked
            // again next frame.
            m_Conditions.push_back(entry);
        }
    }
}

// Same-frame entries are allowed because the wait is meant to end in the frame it began; waiting
// again from here lasts until the next call.
void RoutineScheduler::RunEndOfFrame() { RunList(m_EndOfFrame, true); }

void RoutineScheduler::RunPhysicsStep() { RunList(m_PhysicsStep, true); }

} // namespace engine
