#pragma once

#include "engine/routine/Routine.h"

namespace bulwark {

/// The save manager as the layers below it see it: a game start reloads the saved state through
/// it. The save manager implements it and publishes it as `Managers::SaveLoader`; without one,
/// nothing is reloaded.
class SaveLoader {
public:
    virtual ~SaveLoader() = default;

    /// Reads the save and restores the managers from it.
    virtual engine::Routine LoadGameData() = 0;
};

} // namespace bulwark
