#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// The ear of the game. Sound is not positional, so the component only marks the camera that
/// listens; the global volume scales every voice. Main thread only.
class AudioListener : public Component {
public:
    /// Global volume in [0, 1] (values outside are clamped, non-finite values ignored); 0 mutes all.
    static void SetVolume(float volume) noexcept;
    [[nodiscard]] static float Volume() noexcept { return s_Volume; }

private:
    static inline float s_Volume = 1.0f;
};

} // namespace engine
