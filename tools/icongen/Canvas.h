#pragma once

#include "Shape.h"

#include "engine/math/Math.h"
#include "engine/render/RgbaImage.h"

#include <vector>

namespace icongen {

using engine::Vec4;

/// A picture being painted: shapes are filled one over the other with anti-aliased edges
/// (coverage from the signed distance at each pixel's centre), or cut out of what is there.
class Canvas {
public:
    /// A transparent picture of `width` × `height` pixels [Limit: 1..4096].
    Canvas(int width, int height);

    [[nodiscard]] int Width() const noexcept { return m_Width; }
    [[nodiscard]] int Height() const noexcept { return m_Height; }

    /// Paints `shape` in `colour` (straight RGBA 0..1) over the picture.
    void Fill(const Shape& shape, Vec4 colour);
    /// Makes the picture transparent where `shape` is.
    void Cut(const Shape& shape);
    /// Paints `other` over this picture, its top-left corner at `offset` pixels, each of its
    /// pixels multiplied by `tint`.
    void Draw(const Canvas& other, engine::Vec2 offset, Vec4 tint = Vec4(1.0f));

    /// The picture at half its size (rounded up), each pixel the mean of four: how it looks
    /// drawn small.
    [[nodiscard]] Canvas Halved() const;

    /// The picture as 8-bit straight RGBA. Transparent pixels next to painted ones take their
    /// colour, so that filtering between an edge and its transparent surroundings never darkens.
    [[nodiscard]] engine::RgbaImage ToImage() const;

private:
    [[nodiscard]] Vec4& At(int x, int y) { return m_Premultiplied[static_cast<std::size_t>(y * m_Width + x)]; }
    [[nodiscard]] const Vec4& At(int x, int y) const { return m_Premultiplied[static_cast<std::size_t>(y * m_Width + x)]; }

    int m_Width;
    int m_Height;
    std::vector<Vec4> m_Premultiplied;
};

} // namespace icongen
