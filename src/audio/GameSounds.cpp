#include "audio/GameSounds.h"

namespace bulwark {

const engine::ClipLibrary& GameSounds::Library() {
    static const engine::ClipLibrary library = engine::ClipLibrary::Synthesize();
    return library;
}

} // namespace bulwark
