/*
 * Builds the overlay's draw list on the CPU: every shape becomes quads of four vertices and six
 * indices, grouped into batches that share a texture and clip. A draw call first rejects what
 * can't show, then selects a batch through UseBatch, then appends through PushQuad, which adds to
 * the batch at the back of the list, so that order must hold. The clip stack and the transform are
 * state that later draws pick up. Positions go through the transform as they are stored, while
 * clips stay in screen pixels.
 */
#include "engine/render/Overlay.h"

#include "engine/render/Font.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

// Maps all four corners, because under a rotation or skew any of them can become the extreme one.
// A quarter turn taking (x, y) to (-y, x) maps the rectangle {0, 0, 2, 1} to the box {-1, 0, 1,
// 2}.
Rect OverlayTransform::Bounds(const Rect& rect) const noexcept {
    const Vec2 corners[4] = {Apply({rect.X, rect.Y}), Apply({rect.XMax(), rect.Y}),
                             Apply({rect.XMax(), rect.YMax()}), Apply({rect.X, rect.YMax()})};
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (const Vec2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Also drops clips still pushed and switches the transform off, so neither carries over into the
// next list.
void Overlay::Clear() noexcept {
    m_Vertices.clear();
    m_Indices.clear();
    m_Batches.clear();
    m_Clips.clear();
    m_Transformed = false;
}

void Overlay::SetTransform(const OverlayTransform& transform) noexcept {
    m_Transform = transform;
    m_Transformed = true;
}

void Overlay::PushClip(const Rect& clip) {
    // Each entry is stored already intersected with those below it, so the top entry alone is the
    // effective clip. Clips that don't overlap give a zero-sized entry, which hides the shapes
    // tested by FullyClipped.
    m_Clips.push_back(m_Clips.empty() ? clip : m_Clips.back().Intersect(clip));
}

void Overlay::PopClip() {
    assert(!m_Clips.empty() && "PopClip without PushClip");
    // With asserts compiled out, this check still keeps pop_back off an empty vector, which would
    // be undefined behaviour.
    if (!m_Clips.empty()) {
        m_Clips.pop_back();
    }
}

std::uint32_t Overlay::PackColor(const Vec4& color) noexcept {
    const auto channel = [](float value) {
        // Clamping comes first so a channel can't spill into its neighbour's bits. The colour (1,
        // 0.5, 0, 1) gives 255, 128, 0, 255 and packs to 0xFF0080FF.
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return channel(color.r) | (channel(color.g) << 8) | (channel(color.b) << 16) | (channel(color.a) << 24);
}

bool Overlay::FullyClipped(const Rect& bounds) const noexcept {
    if (m_Clips.empty()) {
        return false;
    }
    // The clip is in screen pixels, so the bounds must be mapped before they are compared. For a
    // turned shape the box is larger than the shape, so some invisible quads pass, but no visible
    // one is dropped.
    return m_Clips.back().Intersect(m_Transformed ? m_Transform.Bounds(bounds) : bounds).IsEmpty();
}

void Overlay::UseBatch(const std::shared_ptr<const Texture>& texture) {
    const bool clipped = !m_Clips.empty();
    const Rect clip = clipped ? m_Clips.back() : Rect{};
    if (!m_Batches.empty()) {
        const OverlayBatch& last = m_Batches.back();
        // Only the last batch is compared: joining an earlier one would draw the new quad beneath
        // shapes added in between.
        if (last.Texture == texture && last.Clipped == clipped && (!clipped || last.Clip == clip)) {
            return;
        }
    }
    // The batch starts with no indices, so callers come here only once a quad is sure to follow.
    m_Batches.push_back({texture, clipped, clip, static_cast<std::uint32_t>(m_Indices.size()), 0});
}

void Overlay::PushQuad(const std::array<OverlayVertex, 4>& corners) {
    // Indices count from the start of the whole vertex list, not from the batch. The second quad
    // has first = 4 and adds 4, 5, 6, 4, 6, 7.
    const auto first = static_cast<std::uint32_t>(m_Vertices.size());
    m_Vertices.insert(m_Vertices.end(), corners.begin(), corners.end());
    if (m_Transformed) {
        for (std::size_t i = first; i < m_Vertices.size(); ++i) {
            m_Vertices[i].Position = m_Transform.Apply(m_Vertices[i].Position);
        }
    }
    m_Indices.insert(m_Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    m_Batches.back().IndexCount += 6;
}

void Overlay::AddQuad(const Rect& rect, const Vec4& color) { AddSprite(rect, nullptr, color); }

void Overlay::AddSprite(const Rect& rect, const std::shared_ptr<const Texture>& texture, const Vec4& tint,
                        const SpriteOptions& options) {
    // A NaN or infinite fill amount counts as full, since clamping would let NaN through.
    const float amount = std::isfinite(options.FillAmount) ? std::clamp(options.FillAmount, 0.0f, 1.0f) : 1.0f;
    if (rect.IsEmpty() || amount <= 0.0f || tint.a <= 0.0f) {
        return;
    }
    // The shown part of the rectangle, in local units 0..1.
    Rect shown{0.0f, 0.0f, 1.0f, 1.0f};
    Vec2 radial(0.0f);
    switch (options.Fill) {
    case FillMethod::Horizontal:
        // Reversed with an amount of 0.25, the shown part starts at 0.75; on a rectangle with X
        // 100 and Width 200 that covers 250 to 300.
        shown = {options.FillReversed ? 1.0f - amount : 0.0f, 0.0f, amount, 1.0f};
        break;
    case FillMethod::Vertical:
        shown = {0.0f, options.FillReversed ? 1.0f - amount : 0.0f, 1.0f, amount};
        break;
    case FillMethod::Radial360:
        if (amount < 1.0f) {
            // A radial fill keeps the whole quad and passes the amount and direction on in the
            // vertices. A full circle leaves both at zero, which means no radial fill.
            radial = {amount, options.FillReversed ? 2.0f : 1.0f};
        }
        break;
    }
    const Rect bounds{rect.X + shown.X * rect.Width, rect.Y + shown.Y * rect.Height, shown.Width * rect.Width,
                      shown.Height * rect.Height};
    if (FullyClipped(bounds)) {
        return;
    }
    UseBatch(texture);
    const Rect& uv = options.Uv;
    const std::uint32_t color = PackColor(tint);
    // Position and texture coordinates come from the same local point, so a partial fill crops the
    // picture instead of squeezing it.
    const auto corner = [&](float lx, float ly) {
        return OverlayVertex{Vec2(rect.X + lx * rect.Width, rect.Y + ly * rect.Height),
                             Vec2(uv.X + lx * uv.Width, uv.Y + ly * uv.Height), color, Vec2(lx, ly), radial};
    };
    PushQuad({corner(shown.X, shown.Y), corner(shown.XMax(), shown.Y), corner(shown.XMax(), shown.YMax()),
              corner(shown.X, shown.YMax())});
}

void Overlay::AddSlicedSprite(const Rect& rect, const std::shared_ptr<const Texture>& texture,
                              const Vec4& tint, const SliceOptions& options) {
    if (rect.IsEmpty() || tint.a <= 0.0f) {
        return;
    }
    Vec4 border = glm::max(options.Border, Vec4(0.0f));
    const float across = border.x + border.z;
    // Both sides are scaled by one factor, taken from the sum before either changes. Borders of 30
    // and 50 on a width of 40 become 15 and 25. The texture insets are not scaled, so the corners
    // still show their whole picture, only smaller.
    if (across > rect.Width) {
        border.x *= rect.Width / across;
        border.z *= rect.Width / across;
    }
    const float down = border.y + border.w;
    if (down > rect.Height) {
        border.y *= rect.Height / down;
        border.w *= rect.Height / down;
    }
    const Rect& uv = options.Uv;
    const Vec4& inset = options.UvBorder;
    // Four cut positions per axis bound three columns and three rows; cell i runs from entry i to
    // entry i + 1, on screen and in the texture alike.
    const float xs[4] = {rect.X, rect.X + border.x, rect.XMax() - border.z, rect.XMax()};
    const float ys[4] = {rect.Y, rect.Y + border.y, rect.YMax() - border.w, rect.YMax()};
    const float us[4] = {uv.X, uv.X + inset.x, uv.XMax() - inset.z, uv.XMax()};
    const float vs[4] = {uv.Y, uv.Y + inset.y, uv.YMax() - inset.w, uv.YMax()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !options.FillCenter) {
                continue;
            }
            SpriteOptions part;
            part.Uv = {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
            // Collapsed borders give empty rectangles, which AddSprite drops.
            AddSprite({xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]}, texture,
                      tint, part);
        }
    }
}

void Overlay::AddQuadCorners(const std::array<Vec2, 4>& corners, const Vec4& color,
                             const std::shared_ptr<const Texture>& texture, const std::array<Vec2, 4>& uvs) {
    if (color.a <= 0.0f) {
        return;
    }
    // There is no FullyClipped test here: the quad is stored even when it lies outside the clip,
    // and its batch carries the clip rectangle.
    UseBatch(texture);
    const std::uint32_t packed = PackColor(color);
    static constexpr Vec2 LOCAL[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::array<OverlayVertex, 4> vertices;
    for (std::size_t i = 0; i < 4; ++i) {
        vertices[i] = {corners[i], uvs[i], packed, LOCAL[i], Vec2(0.0f)};
    }
    PushQuad(vertices);
}

void Overlay::AddText(const Font& font, std::string_view utf8, const Vec2& origin, float size, const Vec4& color) {
    if (utf8.empty() || !(size > 0.0f) || color.a <= 0.0f) {
        return;
    }
    const std::shared_ptr<const Texture> atlas = font.Atlas(size);
    const std::uint32_t packed = PackColor(color);
    Vec2 pen = origin;
    std::size_t offset = 0;
    char32_t current = Font::NextCodePoint(utf8, offset);
    while (current != 0) {
        // Decoding one code point ahead lets the advance below depend on the pair of glyphs. A
        // zero code point ends the loop.
        const char32_t next = Font::NextCodePoint(utf8, offset);
        if (current == U'\n') {
            // y grows upwards, so a new line lowers the pen.
            pen = {origin.x, pen.y - font.LineHeight(size)};
            current = next;
            continue;
        }
        Font::GlyphQuad glyph;
        if (font.GetGlyphQuad(current, size, glyph)) {
            // On whole pixels, so a glyph drawn at its band's size maps texel to pixel.
            const Rect bounds{std::round(pen.x + glyph.Bounds.X), std::round(pen.y + glyph.Bounds.Y),
                              glyph.Bounds.Width, glyph.Bounds.Height};
            // A clipped or missing glyph adds no quad, but the pen still advances below, so the
            // following glyphs keep their places.
            if (!FullyClipped(bounds)) {
                UseBatch(atlas);
                const Rect& uv = glyph.Uv;
                PushQuad({OverlayVertex{Vec2(bounds.X, bounds.Y), Vec2(uv.X, uv.Y), packed, Vec2(0, 0), Vec2(0)},
                          OverlayVertex{Vec2(bounds.XMax(), bounds.Y), Vec2(uv.XMax(), uv.Y), packed, Vec2(1, 0), Vec2(0)},
                          OverlayVertex{Vec2(bounds.XMax(), bounds.YMax()), Vec2(uv.XMax(), uv.YMax()), packed,
                                        Vec2(1, 1), Vec2(0)},
                          OverlayVertex{Vec2(bounds.X, bounds.YMax()), Vec2(uv.X, uv.YMax()), packed, Vec2(0, 1),
                                        Vec2(0)}});
            }
        }
        // Before a line break 0 is passed as the next glyph, so the newline never takes part in a
        // pair.
        pen.x += font.Advance(current, next == U'\n' ? 0 : next, size);
        current = next;
    }
}

} // namespace engine
