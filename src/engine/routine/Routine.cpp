/*
 * Serves coroutine frames from a per-thread pool and turns each wait into a call on the Engine's
 * scheduler. An awaitable reads the slot number from the awaiting coroutine's promise and
 * registers the wait under it, so a routine can wait only once the scheduler has given it a slot.
 * A Routine object owns its frame until Release hands it over; after that the scheduler destroys
 * it, and the promise's operator delete brings the memory back to the pool.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Engine.h"

#include <array>
#include <cassert>
#include <new>
#include <vector>

namespace engine {
namespace {

// Coroutine frames are recycled by size class: routines start and end all the time (a spawn, a
// reload, a tween wait) and a pooled frame is several times cheaper than the general heap.
class FramePool {
public:
    static constexpr std::size_t GRANULE = 64;
    static constexpr std::size_t CLASSES = 32; // frames up to 2 KiB are pooled

    ~FramePool() {
        for (auto& list : m_Free) {
            for (void* frame : list) {
                ::operator delete(frame);
            }
        }
    }

    void* Allocate(std::size_t size) {
        // Rounds up to whole granules: 100 bytes gives class 2, a 128-byte block.
        const std::size_t sizeClass = (size + GRANULE - 1) / GRANULE;
        // Sizes above 1984 bytes (31 * 64) reach class 32 and bypass the pool, here and in Release
        // alike.
        if (sizeClass >= CLASSES) {
            return ::operator new(size);
        }
        auto& list = m_Free[sizeClass];
        if (list.empty()) {
            // Allocates the full class size, not `size`, because a later, larger frame of the same
            // class may reuse the block.
            return ::operator new(sizeClass * GRANULE);
        }
        void* frame = list.back();
        list.pop_back();
        return frame;
    }

    void Release(void* frame, std::size_t size) noexcept {
        const std::size_t sizeClass = (size + GRANULE - 1) / GRANULE;
        if (sizeClass >= CLASSES) {
            ::operator delete(frame);
            return;
        }
        // Growing the list can throw, which would terminate the program in a noexcept function;
        // the frame is then given back to the heap.
        try {
            m_Free[sizeClass].push_back(frame);
        } catch (...) {
            ::operator delete(frame);
        }
    }

private:
    std::array<std::vector<void*>, CLASSES> m_Free;
};

FramePool& Pool() {
    // One pool per thread needs no lock; a frame released on another thread joins that thread's
    // list.
    thread_local FramePool pool;
    return pool;
}

RoutineScheduler& Scheduler() { return Engine::Get().Routines(); }

std::uint32_t SlotOf(Routine::CoroutineHandle routine) {
    const std::uint32_t slot = routine.promise().slot;
    assert(slot != UINT32_MAX && "a routine awaits only after it was started with StartRoutine");
    return slot;
}

} // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Pool().Allocate(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    Pool().Release(frame, size);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // A Routine that was never started still owns its frame, which would leak if just
        // overwritten.
        if (m_Handle) {
            m_Handle.destroy();
        }
        m_Handle = other.m_Handle;
        other.m_Handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) {
        m_Handle.destroy();
    }
}

// Keeps the parent for await_resume. A false result lets the parent carry on without suspending.
bool Routine::await_suspend(CoroutineHandle parent) {
    m_Parent = parent;
    return Scheduler().StartChild(SlotOf(parent), Release());
}

// Runs in the parent whether it really suspended or the child ended at once, so both paths deliver
// the failure.
void Routine::await_resume() {
    if (m_Parent) {
        Scheduler().RethrowChildFailure(SlotOf(m_Parent));
    }
}

void WaitForSeconds::await_suspend(Routine::CoroutineHandle routine) const {
    Scheduler().WaitGameTime(SlotOf(routine), seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::CoroutineHandle routine) const {
    Scheduler().WaitRealTime(SlotOf(routine), seconds);
}

void NextFrame::await_suspend(Routine::CoroutineHandle routine) const {
    Scheduler().WaitNextFrame(SlotOf(routine));
}

void EndOfFrame::await_suspend(Routine::CoroutineHandle routine) const {
    Scheduler().WaitEndOfFrame(SlotOf(routine));
}

void WaitForPhysicsStep::await_suspend(Routine::CoroutineHandle routine) const {
    Scheduler().WaitPhysicsStep(SlotOf(routine));
}

void WaitUntil::await_suspend(Routine::CoroutineHandle routine) const {
    // The flag is the result of `condition` that ends the wait: true here, false for WaitWhile.
    Scheduler().WaitCondition(SlotOf(routine), condition, true);
}

void WaitWhile::await_suspend(Routine::CoroutineHandle routine) const {
    Scheduler().WaitCondition(SlotOf(routine), condition, false);
}

bool WaitForRoutine::await_suspend(Routine::CoroutineHandle routine) const {
    return Scheduler().WaitForEnd(SlotOf(routine), target);
}

} // namespace engine
