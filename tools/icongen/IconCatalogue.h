#pragma once

#include "Canvas.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace icongen {

/// One picture the tool makes: its sprite name, its size in pixels, its 9-slice border and how
/// it is painted.
struct IconDrawing {
    std::string Name;
    int Width = 128;
    int Height = 128;
    /// Pixels of each edge that keep their size when the sprite is stretched: left, bottom,
    /// right, top; all zero for a picture that scales whole.
    std::array<int, 4> Border{0, 0, 0, 0};
    /// White, for the interface to tint; false for pictures in their own colours.
    bool Tintable = true;
    std::function<void(Canvas&)> Paint;
};

/// Every icon and interface picture of the game, in the order of the manifest.
class IconCatalogue {
public:
    IconCatalogue() = delete;

    [[nodiscard]] static const std::vector<IconDrawing>& All();
};

} // namespace icongen
