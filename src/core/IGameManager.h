#pragma once

#include "core/ManagerStatus.h"

#include "engine/routine/Routine.h"

#include <any>

namespace bulwark {

/// The loading protocol every manager follows (the order of the operations is fixed).
class IGameManager {
public:
    virtual ~IGameManager() = default;

    /// Initialises the manager: status LOADING at its first step, STARTED when done.
    virtual engine::Routine Init() = 0;
    /// The manager's save record, boxed; empty when it has none. May throw NotImplementedError.
    [[nodiscard]] virtual std::any GetData() = 0;
    /// Restores the manager from a save record; `data` is empty when there is no save.
    /// May throw NotImplementedError.
    virtual engine::Routine UpdateData(std::any data) = 0;
    [[nodiscard]] virtual bool IsReady() const = 0;
    [[nodiscard]] virtual ManagerStatus GetStatus() const = 0;
};

} // namespace bulwark
