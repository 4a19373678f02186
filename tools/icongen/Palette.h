/*
 * Holds the colours that the drawing code shares, as straight RGBA, the form Canvas::Fill expects.
 * Many hues come with a darker partner for rims and outlines, and some with a lighter one for
 * highlights. The constants are inline, so several source files can include them; changing one
 * recolours every picture that uses it.
 */
#pragma once

#include "engine/math/Math.h"

// Colours of the pictures that carry their own (RGBA 0..1); the hues follow the interface theme
// so that these sit with the tinted ones.
namespace icongen::palette {

using engine::Vec4;

// The colour of the tintable pictures: multiplying white by a tint gives exactly that tint.
inline constexpr Vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
// Serves as a fill colour under shapes and also as the tint that turns a white badge symbol into
// its shadow.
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

// The first two also colour the money-held achievement badge, not only the banknotes.
inline constexpr Vec4 NOTE{0.42f, 0.70f, 0.38f, 1.0f};
inline constexpr Vec4 NOTE_DARK{0.17f, 0.40f, 0.18f, 1.0f};
inline constexpr Vec4 NOTE_LIGHT{0.70f, 0.88f, 0.62f, 1.0f};

inline constexpr Vec4 WOOD{0.78f, 0.55f, 0.29f, 1.0f};
inline constexpr Vec4 WOOD_DARK{0.46f, 0.29f, 0.13f, 1.0f};
inline constexpr Vec4 WOOD_LIGHT{0.88f, 0.68f, 0.42f, 1.0f};

// The achievement and daily-task badges: one hue for each kind of goal.
inline constexpr Vec4 RED{0.78f, 0.24f, 0.20f, 1.0f};
inline constexpr Vec4 RED_DARK{0.46f, 0.11f, 0.09f, 1.0f};
inline constexpr Vec4 BLUE{0.24f, 0.47f, 0.76f, 1.0f};
inline constexpr Vec4 BLUE_DARK{0.11f, 0.24f, 0.44f, 1.0f};
inline constexpr Vec4 PURPLE{0.55f, 0.34f, 0.72f, 1.0f};
inline constexpr Vec4 PURPLE_DARK{0.30f, 0.16f, 0.42f, 1.0f};
inline constexpr Vec4 TEAL{0.20f, 0.60f, 0.60f, 1.0f};
inline constexpr Vec4 TEAL_DARK{0.08f, 0.33f, 0.34f, 1.0f};
inline constexpr Vec4 BRONZE{0.72f, 0.45f, 0.24f, 1.0f};
inline constexpr Vec4 BRONZE_DARK{0.42f, 0.23f, 0.10f, 1.0f};
inline constexpr Vec4 STEEL{0.40f, 0.47f, 0.58f, 1.0f};
inline constexpr Vec4 STEEL_DARK{0.20f, 0.25f, 0.33f, 1.0f};

} // namespace icongen::palette
