#pragma once

#include "engine/math/Math.h"

// Colours of the pictures that carry their own (RGBA 0..1); the hues follow the interface theme
// so that these sit with the tinted ones.
namespace icongen::palette {

using engine::Vec4;

inline constexpr Vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vec4 SHADOW{0.0f, 0.0f, 0.0f, 0.35f};

inline constexpr Vec4 SUCCESS{0.35f, 0.68f, 0.30f, 1.0f};
inline constexpr Vec4 SUCCESS_DARK{0.18f, 0.40f, 0.16f, 1.0f};
inline constexpr Vec4 ACCENT{0.95f, 0.63f, 0.15f, 1.0f};
inline constexpr Vec4 ACCENT_DARK{0.62f, 0.36f, 0.05f, 1.0f};
inline constexpr Vec4 STONE{0.40f, 0.43f, 0.43f, 1.0f};
inline constexpr Vec4 STONE_DARK{0.22f, 0.24f, 0.24f, 1.0f};
inline constexpr Vec4 STONE_LIGHT{0.80f, 0.82f, 0.80f, 1.0f};
inline constexpr Vec4 TRACK_OFF{0.30f, 0.34f, 0.33f, 1.0f};

inline constexpr Vec4 GOLD{1.0f, 0.82f, 0.26f, 1.0f};
inline constexpr Vec4 GOLD_DARK{0.74f, 0.50f, 0.08f, 1.0f};
inline constexpr Vec4 GOLD_LIGHT{1.0f, 0.94f, 0.62f, 1.0f};

inline constexpr Vec4 NOTE{0.42f, 0.70f, 0.38f, 1.0f};
inline constexpr Vec4 NOTE_DARK{0.17f, 0.40f, 0.18f, 1.0f};
inline constexpr Vec4 NOTE_LIGHT{0.70f, 0.88f, 0.62f, 1.0f};

inline constexpr Vec4 WOOD{0.78f, 0.55f, 0.29f, 1.0f};
inline constexpr Vec4 WOOD_DARK{0.46f, 0.29f, 0.13f, 1.0f};
inline constexpr Vec4 WOOD_LIGHT{0.88f, 0.68f, 0.42f, 1.0f};

} // namespace icongen::palette
