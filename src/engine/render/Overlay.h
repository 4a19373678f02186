#pragma once

#include "engine/math/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Font;

/// How a sprite's fill amount hides part of it.
enum class FillMethod : std::uint8_t {
    Horizontal, ///< shown from the left edge (from the right when reversed)
    Vertical,   ///< shown from the bottom edge (from the top when reversed)
    Radial360,  ///< shown clockwise from the top (counter-clockwise when reversed)
};

/// Optional parts of a sprite draw.
struct SpriteOptions {
    /// Texture coordinates of the part of the texture to show, (0, 0) bottom-left.
    Rect Uv{0.0f, 0.0f, 1.0f, 1.0f};
    FillMethod Fill = FillMethod::Horizontal;
    /// Shown fraction, 0..1 (1 shows all).
    float FillAmount = 1.0f;
    bool FillReversed = false;
};

/// A nine-slice sprite draw: the corners keep their size, the edges stretch along their length and
/// the centre both ways. Borders are left, bottom, right, top (x, y, z, w).
struct SliceOptions {
    /// Texture coordinates of the whole picture, (0, 0) bottom-left.
    Rect Uv{0.0f, 0.0f, 1.0f, 1.0f};
    /// Border on screen, pixels [Limit: >= 0]. Where the rectangle is narrower (or lower) than two
    /// opposite borders, both shrink in proportion to fit.
    Vec4 Border{0.0f};
    /// The same border in texture coordinates, inside Uv.
    Vec4 UvBorder{0.0f};
    /// False leaves the centre out (frames).
    bool FillCenter = true;
};

/// Maps the positions of later draws onto the screen: screen = Origin + Linear × position. Turned
/// UI elements draw in their own upright frame through one.
struct OverlayTransform {
    glm::mat2 Linear{1.0f};
    Vec2 Origin{0.0f};

    [[nodiscard]] Vec2 Apply(const Vec2& position) const noexcept { return Origin + Linear * position; }
    /// The screen bounding box of `rect` mapped.
    [[nodiscard]] Rect Bounds(const Rect& rect) const noexcept;
};

/// One vertex of the overlay (pixels, bottom-left origin). `Local` is the position inside the
/// sprite rectangle (0..1) and `Radial` the radial fill: amount, and 0 none / 1 clockwise / 2
/// counter-clockwise.
struct OverlayVertex {
    Vec2 Position;
    Vec2 Uv;
    std::uint32_t Color; // RGBA8, red in the lowest byte
    Vec2 Local;
    Vec2 Radial;
};

/// A run of triangles drawn with one texture (nullptr: plain colour) and one clip rectangle.
struct OverlayBatch {
    std::shared_ptr<const engine::Texture> Texture;
    bool Clipped = false;
    Rect Clip;
    std::uint32_t FirstIndex = 0;
    std::uint32_t IndexCount = 0;
};

/// The 2D draw list drawn over every camera each frame: coloured quads, sprites with fill amounts,
/// nine-slice sprites, text, in the order they were added (later on top), in screen pixels with
/// (0, 0) bottom-left, or in a turned frame that a transform maps there. Fill it during the frame
/// before the renderer's turn (component hooks, or a system added before the Renderer); the
/// renderer draws it and clears it. Colours are linear RGBA 0..1. Main thread only.
class Overlay {
public:
    Overlay() = default;
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    /// Drops everything (the renderer does this after drawing).
    void Clear() noexcept;

    /// Later draws show only inside `clip` (intersected with the clip already pushed).
    void PushClip(const Rect& clip);
    /// Undoes the last PushClip; extra pops are ignored (asserted).
    void PopClip();

    /// Later draws are given in a frame that `transform` maps onto the screen (clips stay in screen
    /// pixels). Replaces any transform set before.
    void SetTransform(const OverlayTransform& transform) noexcept;
    /// Later draws are in screen pixels again.
    void ResetTransform() noexcept { m_Transformed = false; }

    /// A filled rectangle.
    void AddQuad(const Rect& rect, const Vec4& color);
    /// A textured rectangle tinted by `tint` (white shows the texture as it is).
    void AddSprite(const Rect& rect, const std::shared_ptr<const Texture>& texture, const Vec4& tint,
                   const SpriteOptions& options = {});
    /// A nine-slice sprite over `rect`, tinted by `tint`: up to nine quads, in rows from the bottom.
    void AddSlicedSprite(const Rect& rect, const std::shared_ptr<const Texture>& texture, const Vec4& tint,
                         const SliceOptions& options);
    /// A free quad, for rotated or skewed shapes: corners bottom-left, bottom-right, top-right,
    /// top-left, with their texture coordinates; no fill.
    void AddQuadCorners(const std::array<Vec2, 4>& corners, const Vec4& color,
                        const std::shared_ptr<const Texture>& texture = nullptr,
                        const std::array<Vec2, 4>& uvs = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)});
    /// Text whose first baseline starts at `origin`; lines break at '\n' and go down. Sizes in pixels
    /// (the font's size band follows them); glyphs sit on whole pixels of the current frame.
    void AddText(const Font& font, std::string_view utf8, const Vec2& origin, float size, const Vec4& color);

    [[nodiscard]] const std::vector<OverlayVertex>& Vertices() const noexcept { return m_Vertices; }
    [[nodiscard]] const std::vector<std::uint32_t>& Indices() const noexcept { return m_Indices; }
    [[nodiscard]] const std::vector<OverlayBatch>& Batches() const noexcept { return m_Batches; }
    [[nodiscard]] bool IsEmpty() const noexcept { return m_Indices.empty(); }
    [[nodiscard]] std::size_t QuadCount() const noexcept { return m_Indices.size() / 6; }

    [[nodiscard]] static std::uint32_t PackColor(const Vec4& color) noexcept;

private:
    // Starts a new batch when the texture or clip differs from the last one.
    void UseBatch(const std::shared_ptr<const Texture>& texture);
    void PushQuad(const std::array<OverlayVertex, 4>& corners);
    [[nodiscard]] bool FullyClipped(const Rect& bounds) const noexcept;

    std::vector<OverlayVertex> m_Vertices;
    std::vector<std::uint32_t> m_Indices;
    std::vector<OverlayBatch> m_Batches;
    std::vector<Rect> m_Clips;
    bool m_Transformed = false;
    OverlayTransform m_Transform;
};

} // namespace engine
