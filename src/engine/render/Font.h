#pragma once

#include "engine/math/Math.h"
#include "engine/platform/Status.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A TrueType font for the overlay: metrics and text measurement on the CPU (headless runs too),
/// and glyph atlases baked on first draw, one per size band so small text and titles both stay
/// sharp: text draws from the smallest band at least its on-screen size (slightly reduced, never
/// enlarged up to the largest band). Measurement comes from the font's own metrics and is the same
/// at every size. Sizes are em sizes in pixels. Text is UTF-8; code points outside the baked set
/// (Latin, Greek, Cyrillic and common punctuation) or missing from the font show and measure as
/// '?'. Lines break at '\n'.
class Font {
public:
    /// Where Default() looks, in order.
    [[nodiscard]] static std::span<const char* const> DefaultFontPaths() noexcept;
    /// The first loadable font of DefaultFontPaths, loaded once and shared; nullptr (and one error in
    /// the log naming every path tried) when none loads.
    [[nodiscard]] static std::shared_ptr<Font> Default();
    /// Loads a .ttf file; fails with the path and the reason.
    [[nodiscard]] static Status Load(const std::string& path, std::shared_ptr<Font>& font);
    /// Loads font data already in memory; `name` appears in messages.
    [[nodiscard]] static Status LoadFromMemory(std::vector<std::uint8_t> data, const std::string& name,
                                               std::shared_ptr<Font>& font);

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    [[nodiscard]] const std::string& Name() const noexcept { return m_Name; }

    /// Distance from the baseline up to the top of the tallest glyphs, in pixels at `size`.
    [[nodiscard]] float Ascent(float size) const noexcept;
    /// Distance from the baseline down to the lowest glyphs (positive), in pixels at `size`.
    [[nodiscard]] float Descent(float size) const noexcept;
    /// Baseline-to-baseline distance of consecutive lines, in pixels at `size`.
    [[nodiscard]] float LineHeight(float size) const noexcept;
    /// Width of the widest line and height of all lines (ascent + descent of one line plus a line
    /// height per further line), in pixels at `size`; zero for empty text.
    [[nodiscard]] Vec2 MeasureText(std::string_view utf8, float size) const;
    /// Width of `utf8` up to its first line break, in pixels at `size`.
    [[nodiscard]] float MeasureLine(std::string_view utf8, float size) const;

    /// One glyph placed for drawing: its rectangle relative to the pen on the baseline (pixels,
    /// y up) and its atlas texture coordinates (bottom-left origin).
    struct GlyphQuad {
        Rect Bounds;
        Rect Uv;
    };
    /// The atlas of the size band for text at `size` pixels, holding every glyph, baked on its first
    /// call (a few milliseconds to a few tens for the large bands).
    [[nodiscard]] const std::shared_ptr<Texture>& Atlas(float size) const;
    /// The quad of a code point at `size`, in the atlas of Atlas(size) (bakes it if needed); false
    /// for glyphs with no pixels (spaces).
    [[nodiscard]] bool GetGlyphQuad(char32_t codePoint, float size, GlyphQuad& quad) const;
    /// Pen advance from `codePoint` to `next` (kerning included; next 0 for none), pixels at `size`.
    [[nodiscard]] float Advance(char32_t codePoint, char32_t next, float size) const;
    /// The code point actually drawn for `codePoint` ('?' when it cannot be shown).
    [[nodiscard]] char32_t Resolve(char32_t codePoint) const noexcept;

    /// Decodes the next code point of `text` at `offset` and moves past it; malformed bytes give
    /// U+FFFD one byte at a time. Returns 0 at the end.
    [[nodiscard]] static char32_t NextCodePoint(std::string_view text, std::size_t& offset) noexcept;

    /// Em sizes (pixels) the size bands are baked at: close steps for small text, where scaling
    /// blurs most, wider ones for titles.
    static constexpr std::array<float, 13> BAND_SIZES = {12, 14, 16, 18, 20, 22, 24, 28, 32, 40, 48, 64, 96};
    /// Index into BAND_SIZES of the band that draws text at `size` pixels: the smallest at least
    /// `size`, the largest for anything bigger (and the smallest for non-positive or NaN sizes).
    [[nodiscard]] static std::size_t BandFor(float size) noexcept;
    /// Largest atlas side tried, texels; glyphs that do not fit it are left out, with a warning.
    static constexpr int MAX_ATLAS_SIZE = 4096;

private:
    struct Impl;
    struct Band;
    explicit Font(std::unique_ptr<Impl> impl, std::string name);
    [[nodiscard]] const Band& BakedBand(std::size_t index) const;

    std::unique_ptr<Impl> m_Impl;
    std::string m_Name;
};

} // namespace engine
