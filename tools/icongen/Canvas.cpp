/*
 * Paints shapes and other canvases into an array of float pixels and turns the result into an
 * 8-bit image. Pixels are held with their colour multiplied by alpha, so that filling, cutting,
 * drawing and halving can treat all four channels alike. Fill takes straight colours and
 * multiplies them on entry; ToImage divides the alpha out again at the end. Each painting call
 * works on what the earlier ones left, so their order decides what lies on top.
 */
#include "Canvas.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace icongen {
namespace {

using engine::Vec3;

// Rings of transparent pixels around the painted ones that take the painted colour.
constexpr int COLOUR_BLEED_PASSES = 4;

// An edge through the pixel's centre (distance 0) gives 0.5; a centre half a pixel or more inside
// gives 1, and one as far outside gives 0.
float Coverage(const Shape& shape, int x, int y) {
    const float distance = shape.Distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Canvas::Canvas(int width, int height)
    : m_Width(width), m_Height(height), m_Premultiplied(static_cast<std::size_t>(width * height), Vec4(0.0f)) {
    // Within these limits width * height is at most 16,777,216, so pixel indices fit in an int.
    assert(width >= 1 && height >= 1 && width <= 4096 && height <= 4096 && "canvas size out of range");
}

void Canvas::Fill(const Shape& shape, Vec4 colour) {
    const Vec4 premultiplied(Vec3(colour) * colour.a, colour.a);
    for (int y = 0; y < m_Height; ++y) {
        for (int x = 0; x < m_Width; ++x) {
            const float coverage = Coverage(shape, x, y);
            if (coverage > 0.0f) {
                Vec4& pixel = At(x, y);
                const Vec4 source = premultiplied * coverage;
                // White at coverage 0.5 over opaque black gives 0.5 + 0 * 0.5 = 0.5 in each colour
                // channel and 0.5 + 1 * 0.5 = 1 in alpha.
                pixel = source + pixel * (1.0f - source.a);
            }
        }
    }
}

void Canvas::Cut(const Shape& shape) {
    for (int y = 0; y < m_Height; ++y) {
        for (int x = 0; x < m_Width; ++x) {
            // Scaling colour and alpha together keeps the pixel premultiplied.
            At(x, y) *= 1.0f - Coverage(shape, x, y);
        }
    }
}

void Canvas::Draw(const Canvas& other, engine::Vec2 offset, Vec4 tint) {
    const int left = static_cast<int>(std::lround(offset.x));
    const int top = static_cast<int>(std::lround(offset.y));
    for (int y = 0; y < other.m_Height; ++y) {
        for (int x = 0; x < other.m_Width; ++x) {
            const int tx = left + x;
            const int ty = top + y;
            if (tx < 0 || ty < 0 || tx >= m_Width || ty >= m_Height) {
                continue;
            }
            // With the tint (0, 0, 0, 0.35) an opaque white pixel becomes black at 35%, which
            // turns a white picture into its own shadow.
            const Vec4 source = other.At(x, y) * tint;
            Vec4& pixel = At(tx, ty);
            pixel = source + pixel * (1.0f - source.a);
        }
    }
}

Canvas Canvas::Halved() const {
    Canvas half((m_Width + 1) / 2, (m_Height + 1) / 2);
    for (int y = 0; y < half.m_Height; ++y) {
        for (int x = 0; x < half.m_Width; ++x) {
            Vec4 sum(0.0f);
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    // At an odd size the last column or row counts twice instead of being read
                    // past the edge: at width 5, x = 2 reads column 4 for both values of dx.
                    sum += At(std::min(2 * x + dx, m_Width - 1), std::min(2 * y + dy, m_Height - 1));
                }
            }
            half.At(x, y) = sum * 0.25f;
        }
    }
    return half;
}

engine::RgbaImage Canvas::ToImage() const {
    // Straight colour per pixel; transparent ones are filled in from their neighbours below.
    std::vector<Vec4> straight(m_Premultiplied.size(), Vec4(0.0f));
    std::vector<bool> known(m_Premultiplied.size(), false);
    for (std::size_t i = 0; i < m_Premultiplied.size(); ++i) {
        const Vec4& pixel = m_Premultiplied[i];
        // Alpha 0 has no colour to recover, and the division needs a non-zero alpha.
        if (pixel.a > 0.0f) {
            straight[i] = Vec4(Vec3(pixel) / pixel.a, pixel.a);
            known[i] = true;
        }
    }
    static constexpr std::array<std::array<int, 2>, 4> NEIGHBOURS{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    for (int pass = 0; pass < COLOUR_BLEED_PASSES; ++pass) {
        // New marks go into a copy, so that colour spreads one pixel per pass; set in `known`
        // directly, they would run on to the right and down within a single pass.
        std::vector<bool> next = known;
        for (int y = 0; y < m_Height; ++y) {
            for (int x = 0; x < m_Width; ++x) {
                const auto index = static_cast<std::size_t>(y * m_Width + x);
                if (known[index]) {
                    continue;
                }
                Vec3 sum(0.0f);
                int count = 0;
                for (const auto& [dx, dy] : NEIGHBOURS) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < m_Width && ny < m_Height && known[static_cast<std::size_t>(ny * m_Width + nx)]) {
                        sum += Vec3(straight[static_cast<std::size_t>(ny * m_Width + nx)]);
                        ++count;
                    }
                }
                if (count > 0) {
                    // Alpha stays 0: the pixel gains a colour for filtering but remains invisible.
                    straight[index] = Vec4(sum / static_cast<float>(count), 0.0f);
                    next[index] = true;
                }
            }
        }
        known = std::move(next);
    }

    engine::RgbaImage image = engine::RgbaImage::Blank(m_Width, m_Height);
    for (std::size_t i = 0; i < straight.size(); ++i) {
        for (int channel = 0; channel < 4; ++channel) {
            image.Pixels[i * 4 + static_cast<std::size_t>(channel)] = ToByte(straight[i][channel]);
        }
    }
    return image;
}

} // namespace icongen
