#pragma once

#include <cstdint>

namespace engine {

/// Names one started routine: a slot and its generation, so a handle to a routine that has ended
/// never resolves to a later routine reusing the slot.
struct RoutineHandle {
    std::uint32_t slot = UINT32_MAX;
    std::uint32_t generation = 0;

    [[nodiscard]] bool IsEmpty() const noexcept { return slot == UINT32_MAX; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

} // namespace engine
