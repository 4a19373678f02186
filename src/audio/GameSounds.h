#pragma once

#include "engine/audio/ClipLibrary.h"

namespace bulwark {

/// The game's synthesised clip library, made on first use and kept for the program's life, so
/// that every subsystem plays from one copy.
class GameSounds {
public:
    GameSounds() = delete;

    [[nodiscard]] static const engine::ClipLibrary& Library();
};

} // namespace bulwark
