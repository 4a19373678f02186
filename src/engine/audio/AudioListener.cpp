/*
 * Stores the clamped global volume; the finite test stops NaN, which std::clamp would return.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioListener::SetVolume(float volume) noexcept {
    if (std::isfinite(volume)) {
        s_Volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

} // namespace engine
