/*
 * Loads a TrueType font with stb_truetype, measures text from its unscaled metrics and bakes glyph
 * atlases when they are first needed. LoadFromMemory checks the data and fixes the glyph table and
 * its order, which all size bands then share. Measuring reads only that table, while drawing goes
 * from BandFor to BakedBand and then scales the packed glyph to the wanted size. Baking changes
 * shared state from const methods without a lock, so threads drawing with one font must be kept
 * apart by the caller.
 */
#include "engine/render/Font.h"

#include "engine/platform/Log.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <unordered_map>

namespace engine {
namespace {

constexpr const char* DEFAULT_FONT_PATHS[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
};

// Font files larger than this are refused rather than read whole.
constexpr std::size_t MAX_FONT_FILE_BYTES = 64u * 1024u * 1024u;

// Code points baked into the atlas: Latin with Latin-1 and Extended-A, Greek, Cyrillic, and the
// punctuation and symbols game texts use.
struct CodeRange {
    // Both ends are included, so a single code point is written with First equal to Last.
    char32_t First;
    char32_t Last;
};
constexpr CodeRange BAKED_RANGES[] = {
    {0x20, 0x7E},     {0xA0, 0x17F},    {0x391, 0x3C9},   {0x400, 0x45F},   {0x2013, 0x2014},
    {0x2018, 0x201E}, {0x2022, 0x2022}, {0x2026, 0x2026}, {0x20AC, 0x20AC}, {0x2122, 0x2122},
};

// Smallest atlas side tried; each band doubles it until every glyph fits.
constexpr int MIN_ATLAS_SIZE = 256;

// Has to lie inside BAKED_RANGES, since loading fails for a font without it and Resolve relies on
// it being there.
constexpr char32_t FALLBACK_CODE_POINT = U'?';
// Returned for malformed UTF-8. It is outside the baked ranges, so it is drawn and measured as
// '?'.
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

} // namespace

// One size band: its atlas and where each glyph sits in it, baked on first use.
struct Font::Band {
    std::shared_ptr<Texture> Atlas;
    int AtlasSize = 0;
    // Indexed by GlyphInfo::PackedIndex; entries left at zero mark glyphs with nothing to draw.
    std::vector<stbtt_packedchar> Packed;
    bool Baked = false;
};

struct Font::Impl {
    // Info points into these bytes, so they must stay unchanged and live as long as it does.
    std::vector<std::uint8_t> Data;
    stbtt_fontinfo Info{};
    // The three vertical metrics are in font units, with Descent normally negative because it lies
    // below the baseline.
    int Ascent = 0;
    int Descent = 0;
    int LineGap = 0;
    float EmScale = 1.0f; // font units → pixels for an em of 1 pixel
    // Glyph index and unscaled advance of every code point the font can show and we bake.
    struct GlyphInfo {
        int Index = 0;
        int Advance = 0;
        int PackedIndex = -1;
    };
    std::unordered_map<char32_t, GlyphInfo> Glyphs;
    // The baked code points in order; a glyph's PackedIndex is its place here, in every band.
    std::vector<int> CodePoints;
    // Mutable so that the const drawing methods can bake a band on first use.
    mutable std::array<Band, BAND_SIZES.size()> Bands;

    [[nodiscard]] const GlyphInfo* Find(char32_t codePoint) const {
        const auto found = Glyphs.find(codePoint);
        return found == Glyphs.end() ? nullptr : &found->second;
    }
};

std::span<const char* const> Font::DefaultFontPaths() noexcept { return DEFAULT_FONT_PATHS; }

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> cached;
    static bool tried = false;
    if (tried) {
        return cached;
    }
    // Set before the search so that a failure is remembered too: later calls return null without
    // probing the disk or logging again.
    tried = true;
    std::string reasons;
    for (const char* path : DEFAULT_FONT_PATHS) {
        std::shared_ptr<Font> font;
        const Status status = Load(path, font);
        if (status) {
            cached = std::move(font);
            return cached;
        }
        reasons += fmt::format("\n  {}", status.Error());
    }
    Log::Error("no usable font found; install fonts-dejavu-core. Tried:{}", reasons);
    return nullptr;
}

Status Font::Load(const std::string& path, std::shared_ptr<Font>& font) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Status::Fail(fmt::format("cannot open font file {}", path));
    }
    file.seekg(0, std::ios::end);
    const std::streamoff length = file.tellg();
    // A failed tellg gives -1, so the sign is tested before the cast to an unsigned size.
    if (length <= 0 || static_cast<std::size_t>(length) > MAX_FONT_FILE_BYTES) {
        return Status::Fail(fmt::format("font file {} is empty or too large", path));
    }
    file.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> data(static_cast<std::size_t>(length));
    if (!file.read(reinterpret_cast<char*>(data.data()), length)) {
        return Status::Fail(fmt::format("cannot read font file {}", path));
    }
    return LoadFromMemory(std::move(data), path, font);
}

Status Font::LoadFromMemory(std::vector<std::uint8_t> data, const std::string& name, std::shared_ptr<Font>& font) {
    auto impl = std::make_unique<Impl>();
    // Moved into its final place before stbtt_InitFont, which keeps a pointer to the buffer.
    impl->Data = std::move(data);
    // The TrueType reader trusts table offsets: check the header and that the file is a single
    // font before handing it over.
    static constexpr std::size_t MIN_FONT_BYTES = 12;
    if (impl->Data.size() < MIN_FONT_BYTES || stbtt_GetNumberOfFonts(impl->Data.data()) < 1) {
        return Status::Fail(fmt::format("{} is not a TrueType font", name));
    }
    const int offset = stbtt_GetFontOffsetForIndex(impl->Data.data(), 0);
    if (offset < 0 || static_cast<std::size_t>(offset) >= impl->Data.size() ||
        !stbtt_InitFont(&impl->Info, impl->Data.data(), offset)) {
        return Status::Fail(fmt::format("{} is not a TrueType font", name));
    }
    stbtt_GetFontVMetrics(&impl->Info, &impl->Ascent, &impl->Descent, &impl->LineGap);
    impl->EmScale = stbtt_ScaleForMappingEmToPixels(&impl->Info, 1.0f);
    if (!(impl->EmScale > 0.0f) || impl->Ascent - impl->Descent <= 0) {
        return Status::Fail(fmt::format("{} has no usable metrics", name));
    }
    for (const CodeRange& range : BAKED_RANGES) {
        for (char32_t codePoint = range.First; codePoint <= range.Last; ++codePoint) {
            const int index = stbtt_FindGlyphIndex(&impl->Info, static_cast<int>(codePoint));
            // Index 0 means the font lacks the character, so it is left out and resolves to '?'.
            // Space is kept regardless, so that gaps never turn into question marks.
            if (index == 0 && codePoint != U' ') {
                continue;
            }
            int advance = 0;
            int bearing = 0;
            stbtt_GetGlyphHMetrics(&impl->Info, index, &advance, &bearing);
            impl->Glyphs[codePoint] = {index, advance, -1};
        }
    }
    // This guarantee lets Advance and GetGlyphQuad use the result of Find(Resolve(...)) without a
    // null check.
    if (!impl->Find(FALLBACK_CODE_POINT)) {
        return Status::Fail(fmt::format("{} has no glyph for '?'", name));
    }
    for (const auto& [codePoint, glyph] : impl->Glyphs) {
        impl->CodePoints.push_back(static_cast<int>(codePoint));
    }
    // The map has no fixed order, so sorting makes the atlas order repeatable. PackedIndex is
    // assigned afterwards, because it must match the final positions.
    std::sort(impl->CodePoints.begin(), impl->CodePoints.end());
    for (std::size_t i = 0; i < impl->CodePoints.size(); ++i) {
        impl->Glyphs[static_cast<char32_t>(impl->CodePoints[i])].PackedIndex = static_cast<int>(i);
    }
    // The output is written only here, so a failed load leaves the caller's pointer as it was. The
    // constructor is private, which rules out std::make_shared.
    font = std::shared_ptr<Font>(new Font(std::move(impl), name));
    return Status::Ok();
}

Font::Font(std::unique_ptr<Impl> impl, std::string name) : m_Impl(std::move(impl)), m_Name(std::move(name)) {}

// Defined here because Impl is an incomplete type in the header and unique_ptr needs it complete
// to delete it.
Font::~Font() = default;

// Font units times EmScale give a fraction of the em: 1536 units in a 2048-unit em at size 32 give
// 24 pixels.
float Font::Ascent(float size) const noexcept { return static_cast<float>(m_Impl->Ascent) * m_Impl->EmScale * size; }

float Font::Descent(float size) const noexcept {
    return static_cast<float>(-m_Impl->Descent) * m_Impl->EmScale * size;
}

float Font::LineHeight(float size) const noexcept {
    // Subtracting the negative descent adds it: ascent 1536, descent -512 and no gap in a
    // 2048-unit em at size 32 give 32 pixels.
    return static_cast<float>(m_Impl->Ascent - m_Impl->Descent + m_Impl->LineGap) * m_Impl->EmScale * size;
}

char32_t Font::Resolve(char32_t codePoint) const noexcept {
    return m_Impl->Find(codePoint) ? codePoint : FALLBACK_CODE_POINT;
}

float Font::Advance(char32_t codePoint, char32_t next, float size) const {
    const Impl::GlyphInfo* glyph = m_Impl->Find(Resolve(codePoint));
    int advance = glyph->Advance;
    if (next != 0) {
        const Impl::GlyphInfo* following = m_Impl->Find(Resolve(next));
        // Both sides are resolved first, so the kerning belongs to the glyphs really drawn. It is
        // in font units and is added before scaling.
        advance += stbtt_GetGlyphKernAdvance(&m_Impl->Info, glyph->Index, following->Index);
    }
    return static_cast<float>(advance) * m_Impl->EmScale * size;
}

char32_t Font::NextCodePoint(std::string_view text, std::size_t& offset) noexcept {
    if (offset >= text.size()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[offset]);
    int length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
        ++offset;
        return lead;
    }
    // The lead byte's high bits give the sequence length, and its remaining bits are the top of
    // the code point.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        // A continuation byte with no lead, or a byte that can't start a sequence.
        ++offset;
        return REPLACEMENT_CHARACTER;
    }
    // The text ends inside the sequence. Only the lead is skipped, so the bytes after it are
    // decoded on their own.
    if (offset + static_cast<std::size_t>(length) > text.size()) {
        ++offset;
        return REPLACEMENT_CHARACTER;
    }
    for (int i = 1; i < length; ++i) {
        const auto continuation = static_cast<unsigned char>(text[offset + static_cast<std::size_t>(i)]);
        // Moving one byte keeps a valid character after a broken lead: C3 41 gives U+FFFD and then
        // 'A'.
        if ((continuation & 0xC0) != 0x80) {
            ++offset;
            return REPLACEMENT_CHARACTER;
        }
        // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes 0xE9.
        codePoint = (codePoint << 6) | (continuation & 0x3F);
    }
    static constexpr char32_t MIN_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, values past the Unicode range and surrogates. The table is indexed
    // by length, so C0 80 decodes to 0, is below 0x80 and is refused.
    if (codePoint < MIN_FOR_LENGTH[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        ++offset;
        return REPLACEMENT_CHARACTER;
    }
    offset += static_cast<std::size_t>(length);
    return codePoint;
}

float Font::MeasureLine(std::string_view utf8, float size) const {
    float width = 0.0f;
    std::size_t offset = 0;
    char32_t current = NextCodePoint(utf8, offset);
    while (current != 0 && current != U'\n') {
        // Reads one code point ahead because kerning depends on the pair; a line break as the next
        // one counts as no neighbour.
        const char32_t next = NextCodePoint(utf8, offset);
        width += Advance(current, next == U'\n' ? 0 : next, size);
        current = next;
    }
    return width;
}

Vec2 Font::MeasureText(std::string_view utf8, float size) const {
    // Without this, the loop would count one empty line and return its height.
    if (utf8.empty()) {
        return Vec2(0.0f);
    }
    float widest = 0.0f;
    int lines = 0;
    std::size_t start = 0;
    // The bound includes the end, so a trailing '\n' adds an empty last line: "a\n" counts as two
    // lines.
    while (start <= utf8.size()) {
        const std::size_t end = utf8.find('\n', start);
        const std::string_view line = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        widest = std::max(widest, MeasureLine(line, size));
        ++lines;
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return {widest, Ascent(size) + Descent(size) + static_cast<float>(lines - 1) * LineHeight(size)};
}

std::size_t Font::BandFor(float size) noexcept {
    // The negated comparison is also true for NaN, which therefore gets the smallest band.
    if (!(size > BAND_SIZES.front())) {
        return 0;
    }
    // Finds the first band not below the size: 15 and 16 both use the 16 band, while 200 runs past
    // the end and uses 96.
    const auto band = std::lower_bound(BAND_SIZES.begin(), BAND_SIZES.end(), size);
    return band == BAND_SIZES.end() ? BAND_SIZES.size() - 1
                                    : static_cast<std::size_t>(band - BAND_SIZES.begin());
}

const std::shared_ptr<Texture>& Font::Atlas(float size) const {
    return BakedBand(BandFor(size)).Atlas;
}

const Font::Band& Font::BakedBand(std::size_t index) const {
    Band& band = m_Impl->Bands[index];
    if (band.Baked) {
        return band;
    }
    // Marked before the work, so a band that fails to bake is not tried and logged again on every
    // draw.
    band.Baked = true;
    const float bakeSize = BAND_SIZES[index];
    std::vector<int>& codePoints = m_Impl->CodePoints;
    // Zeroed entries have no area, so GetGlyphQuad returns false for glyphs that never get packed.
    band.Packed.assign(codePoints.size(), stbtt_packedchar{});
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes the library scale by the em instead of by ascent to descent, which
    // matches EmScale and keeps drawn glyphs in step with measured advances.
    range.font_size = STBTT_POINT_SIZE(bakeSize);
    range.array_of_unicode_codepoints = codePoints.data();
    range.num_chars = static_cast<int>(codePoints.size());
    range.chardata_for_range = band.Packed.data();
    // The smallest square atlas that holds every glyph: packing is cheap and is tried per side,
    // rendering the glyphs happens once.
    std::vector<stbrp_rect> rects(codePoints.size());
    std::vector<std::uint8_t> coverage;
    int side = MIN_ATLAS_SIZE;
    while (true) {
        coverage.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
        stbtt_pack_context context;
        // The padding of 1 leaves a gap between glyphs, so texture filtering does not pick up a
        // neighbour's edge.
        if (!stbtt_PackBegin(&context, coverage.data(), side, side, 0, 1, nullptr)) {
            Log::Error("font {}: cannot start baking the {} px glyph atlas", m_Name, bakeSize);
            break;
        }
        const int count = stbtt_PackFontRangesGatherRects(&context, &m_Impl->Info, &range, 1, rects.data());
        stbtt_PackFontRangesPackRects(&context, rects.data(), count);
        const bool allPacked = std::all_of(rects.begin(), rects.begin() + count,
                                           [](const stbrp_rect& rect) { return rect.was_packed != 0; });
        // Sides go 256, 512, 1024, 2048, 4096. At the limit, the glyphs that did fit are still
        // rendered.
        if (allPacked || side >= MAX_ATLAS_SIZE) {
            if (!allPacked) {
                Log::Warning("font {}: some {} px glyphs did not fit the {}x{} atlas", m_Name, bakeSize, side,
                             side);
            }
            stbtt_PackFontRangesRenderIntoRects(&context, &m_Impl->Info, &range, 1, rects.data());
            stbtt_PackEnd(&context);
            break;
        }
        // Frees this attempt's packing state before a context is begun for the larger side.
        stbtt_PackEnd(&context);
        side *= 2;
    }
    // White texels whose alpha is the glyph coverage, so text shares the sprite shader.
    std::vector<std::uint8_t> rgba(coverage.size() * 4);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        rgba[i * 4 + 0] = 255;
        rgba[i * 4 + 1] = 255;
        rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = coverage[i];
    }
    // The UV calculation divides by this, so it must be the side the glyphs were finally packed
    // into.
    band.AtlasSize = side;
    band.Atlas = Texture::Create(side, side, rgba);
    return band;
}

bool Font::GetGlyphQuad(char32_t codePoint, float size, GlyphQuad& quad) const {
    const std::size_t index = BandFor(size);
    const Band& band = BakedBand(index);
    const Impl::GlyphInfo* glyph = m_Impl->Find(Resolve(codePoint));
    if (glyph->PackedIndex < 0) {
        return false;
    }
    const stbtt_packedchar& packed = band.Packed[static_cast<std::size_t>(glyph->PackedIndex)];
    // Covers spaces as well as glyphs left out of a full atlas.
    if (packed.x1 <= packed.x0 || packed.y1 <= packed.y0) {
        return false;
    }
    // Shrinks from the baked size: 15 pixels from the 16 band gives 0.9375. Only sizes above the
    // largest band enlarge, so 192 from 96 gives 2.
    const float scale = size / BAND_SIZES[index];
    const float inverse = 1.0f / static_cast<float>(band.AtlasSize);
    // The packer works top-down (y grows downwards); the overlay works bottom-up.
    const float top = -packed.yoff * scale;
    const float bottom = -packed.yoff2 * scale;
    // With yoff -12, yoff2 3 and scale 1, top is 12 and bottom is -3, so the quad is 15 high and
    // reaches 3 pixels below the baseline.
    quad.Bounds = {packed.xoff * scale, bottom, (packed.xoff2 - packed.xoff) * scale, top - bottom};
    // Texture rows are uploaded top row first, so atlas row y sits at v = 1 - y / size.
    quad.Uv = {static_cast<float>(packed.x0) * inverse, 1.0f - static_cast<float>(packed.y1) * inverse,
               static_cast<float>(packed.x1 - packed.x0) * inverse,
               static_cast<float>(packed.y1 - packed.y0) * inverse};
    return true;
}

} // namespace engine
