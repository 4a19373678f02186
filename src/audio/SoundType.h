#pragma once

#include <cstdint>

namespace bulwark {

/// The interface sounds; indexes the audio manager's UI clips.
enum class SoundType : std::int32_t { PLASTIC = 0, METALLIC = 1, SHORT = 2, SUBTLE = 3, KNOCK = 4, DISTINCT = 5 };

inline constexpr int SOUND_TYPE_COUNT = 6;

} // namespace bulwark
