#pragma once

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

namespace engine {

class Component;

/// Runs the routines of one Engine: keeps each routine's wait and resumes it when the wait is met.
/// Waits registered in a frame are met in a later frame at the earliest (end-of-frame and physics
/// waits excepted), so a routine never runs twice in one routine phase.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Runs `routine` up to its first wait. `owner` (may be empty) is only recorded.
    RoutineHandle Start(Routine routine, Handle<Component> owner);
    /// Start in two steps, for owners that must know the handle before the routine first runs.
    RoutineHandle Create(Routine routine, Handle<Component> owner);
    void Run(RoutineHandle created);
    /// Stops a routine (and the child it awaits). A routine stopping itself ends at its next wait.
    void Stop(RoutineHandle handle);
    /// Stops every routine.
    void StopAll();
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const noexcept;
    /// Routines started and not yet ended.
    [[nodiscard]] std::size_t Count() const noexcept { return m_LiveCount; }

    // Phases, called by the Engine.
    void BeginFrame(std::uint64_t frame) noexcept { m_Frame = frame; }
    void RunFrameWaits();
    void RunEndOfFrame();
    void RunPhysicsStep();

    // Used by the awaitables.
    void WaitNextFrame(std::uint32_t slot);
    void WaitGameTime(std::uint32_t slot, double seconds);
    void WaitRealTime(std::uint32_t slot, double seconds);
    void WaitEndOfFrame(std::uint32_t slot);
    void WaitPhysicsStep(std::uint32_t slot);
    void WaitCondition(std::uint32_t slot, const std::function<bool()>& condition, bool resumeWhen);
    /// Starts `child` under `parent`; false when the child ended at once (the parent goes on).
    bool StartChild(std::uint32_t parent, Routine::CoroutineHandle child);
    /// Rethrows the failure of the child the routine last awaited, if it failed.
    void RethrowChildFailure(std::uint32_t slot);
    /// False when `target` has already ended.
    bool WaitForEnd(std::uint32_t slot, RoutineHandle target);

private:
    static constexpr std::uint32_t NONE = UINT32_MAX;

    struct Entry {
        std::uint32_t slot;
        std::uint32_t generation;
        std::uint32_t waitSeq;
    };
    struct Slot {
        Routine::CoroutineHandle coroutine;
        Handle<Component> owner;
        std::uint32_t generation = 0;
        std::uint32_t waitSeq = 0;
        std::uint64_t registeredFrame = 0;
        std::uint32_t parent = NONE;
        std::uint32_t child = NONE;
        std::vector<Entry> waiters;
        std::function<bool()> condition;
        bool resumeWhen = true;
        std::exception_ptr childFailure;
        bool alive = false;
        bool running = false;
        bool stopRequested = false;
    };
    struct TimerEntry {
        double wakeTime;
        std::uint64_t order;
        Entry entry;
        bool operator>(const TimerEntry& other) const noexcept {
            return wakeTime != other.wakeTime ? wakeTime > other.wakeTime : order > other.order;
        }
    };
    using TimerQueue = std::priority_queue<TimerEntry, std::vector<TimerEntry>, std::greater<>>;

    /// Slots live side by side for cache locality; a Slot& is only valid until the next routine starts.
    [[nodiscard]] Slot& At(std::uint32_t slot) { return m_Slots[slot]; }
    [[nodiscard]] Entry Register(std::uint32_t slot);
    [[nodiscard]] bool IsValid(const Entry& entry) const noexcept;
    std::uint32_t Allocate(Routine::CoroutineHandle coroutine, Handle<Component> owner);
    void Resume(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    void StopSlot(std::uint32_t slot, bool wakeParent);
    void Free(std::uint32_t slot);
    void WakeWaiters(const std::vector<Entry>& waiters);
    void RunTimers(TimerQueue& queue, double now);
    void RunList(std::vector<Entry>& list, bool sameFrameAllowed);

    std::vector<Slot> m_Slots;
    std::vector<std::uint32_t> m_FreeSlots;
    std::size_t m_LiveCount = 0;
    std::uint64_t m_Frame = 0;
    std::uint64_t m_TimerOrder = 0;
    std::vector<Entry> m_NextFrame;
    std::vector<Entry> m_EndOfFrame;
    std::vector<Entry> m_PhysicsStep;
    std::vector<Entry> m_Conditions;
    std::vector<Entry> m_Ready;
    std::vector<Entry> m_Scratch;
    std::vector<TimerEntry> m_TimerScratch;
    TimerQueue m_GameTimers;
    TimerQueue m_RealTimers;
};

} // namespace engine
