#pragma once

#include "engine/routine/RoutineHandle.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

/// A routine: a function that runs across frames, written as a C++20 coroutine.
/// ```
/// Routine Countdown() {
///     while (m_Timer > 0) { --m_Timer; co_await WaitForSeconds(1.0f); }
/// }
/// ```
/// Start it with Component::StartRoutine; it runs at once up to its first wait. Awaiting another
/// Routine (`co_await Child();`) runs the child on the same owner and resumes when it ends; a failure
/// (exception) in the child is rethrown in the parent. A routine that fails otherwise is logged and
/// ends. Coroutine frames come from a pool, so starting routines often does not touch the heap.
class Routine {
public:
    struct promise_type {
        std::uint32_t slot = UINT32_MAX;
        std::exception_ptr error;

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_Handle(other.m_Handle) { other.m_Handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over to the scheduler; the Routine is empty afterwards.
    [[nodiscard]] CoroutineHandle Release() noexcept {
        const CoroutineHandle handle = m_Handle;
        m_Handle = {};
        return handle;
    }

    // Awaiting a routine runs it as a child of the awaiting one.
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    bool await_suspend(CoroutineHandle parent);
    void await_resume();

private:
    explicit Routine(CoroutineHandle handle) noexcept : m_Handle(handle) {}

    CoroutineHandle m_Handle;
    CoroutineHandle m_Parent;
};

/// Waits `seconds` of game time; stands still while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float duration) : seconds(duration) {}
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float duration) : seconds(duration) {}
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame, after OnFrame.
struct NextFrame {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

/// Resumes at the end of the current frame, after rendering.
struct EndOfFrame {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

/// Resumes after the next fixed physics step.
struct WaitForPhysicsStep {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

/// Resumes in the first later frame in which `condition` is true (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> predicate) : condition(std::move(predicate)) {}
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

/// Resumes in the first later frame in which `condition` is false (checked once per frame).
struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> predicate) : condition(std::move(predicate)) {}
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

/// Waits for a started routine to end (finish or be stopped); an ended routine does not wait.
struct WaitForRoutine {
    RoutineHandle target;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

[[nodiscard]] inline WaitForRoutine operator co_await(RoutineHandle target) noexcept { return {target}; }

} // namespace engine
