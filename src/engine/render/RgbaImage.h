#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Pixels in memory: 4 bytes (red, green, blue, alpha; straight alpha) per pixel, top row first,
/// as image files and `Texture` hold them.
struct RgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;

    /// A transparent black image of `width` × `height` [Limit: >= 0].
    [[nodiscard]] static RgbaImage Blank(int width, int height) {
        return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0)};
    }
    [[nodiscard]] bool IsEmpty() const noexcept { return Width <= 0 || Height <= 0; }
    /// True when `Pixels` holds exactly Width × Height × 4 bytes.
    [[nodiscard]] bool IsConsistent() const noexcept {
        return Width >= 0 && Height >= 0 &&
               Pixels.size() == static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * 4;
    }
    /// Byte offset of pixel (x, y), y counted from the top row [Limit: inside the image].
    [[nodiscard]] std::size_t Offset(int x, int y) const noexcept {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)) * 4;
    }
};

} // namespace engine
