#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <functional>

namespace bulwark {

/// Starts, on `owner`, a routine that waits `delay` seconds of game time and then calls `callback`
/// (when there is one). It stops with the owner like every routine.
inline engine::RoutineHandle WaitAndPerform(engine::Component& owner, float delay, std::function<void()> callback) {
    auto routine = [](float seconds, std::function<void()> action) -> engine::Routine {
        co_await engine::WaitForSeconds(seconds);
        if (action) {
            action();
        }
    };
    return owner.StartRoutine(routine(delay, std::move(callback)));
}

} // namespace bulwark
