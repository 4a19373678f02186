/*
 * Packs named pictures into as few shelves and pages as a simple first-fit search finds, then
 * makes one texture per page and one sprite per picture. Pack checks and sorts the pictures and
 * places all of them before it creates any canvas, because a page's final size is known only then.
 * Pixels are copied next, and texture coordinates come last since they depend on that size. The
 * result moves into the output at the very end, so a returned failure leaves the output untouched.
 * Find and Placement then look names up in the finished entries.
 */
#include "engine/resources/SpriteAtlas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <tuple>

namespace engine {
namespace {

// A horizontal strip of a page, filled from left to right. The picture that opens it fixes its
// height; later ones may be lower, and the space below them stays unused.
struct Shelf {
    int Y = 0;
    int Height = 0;
    int UsedWidth = 0;
};

// UsedWidth is the widest shelf and UsedHeight the sum of the shelf heights. Together they become
// the canvas size, so a page can end up smaller than PageSize.
struct Page {
    std::vector<Shelf> Shelves;
    int UsedWidth = 0;
    int UsedHeight = 0;
};

// A picture with its padding, waiting for a place.
struct Item {
    // Both pointers refer to the caller's map, which has to outlive the packing. Width and Height
    // include the padding on both sides.
    const std::string* Name;
    const RgbaImage* Image;
    int Width;
    int Height;
};

// Later steps rely on these checks: Blit clamps to the last row and column, so it needs at least
// one pixel, and it copies straight from the pixel buffer, so the byte count must match the size.
Status CheckImage(const std::string& name, const RgbaImage& image, const SpriteAtlasSettings& settings) {
    if (image.IsEmpty()) {
        return Status::Fail(fmt::format("sprite atlas: picture \"{}\" is empty ({}x{})", name, image.Width, image.Height));
    }
    if (!image.IsConsistent()) {
        return Status::Fail(fmt::format("sprite atlas: picture \"{}\" holds {} bytes, not the {} of {}x{} pixels", name,
                                        image.Pixels.size(), static_cast<std::size_t>(image.Width) * image.Height * 4,
                                        image.Width, image.Height));
    }
    // With PageSize 256 and Padding 2, the largest side allowed is 252. This bound also means that
    // an empty page can take any checked picture.
    const int padded = 2 * settings.Padding;
    if (image.Width + padded > settings.PageSize || image.Height + padded > settings.PageSize) {
        return Status::Fail(fmt::format("sprite atlas: picture \"{}\" ({}x{} and {} px padding) is larger than a {}x{} page",
                                        name, image.Width, image.Height, settings.Padding, settings.PageSize,
                                        settings.PageSize));
    }
    return Status::Ok();
}

// A place on an existing shelf of any page, else a new shelf, else a new page; false when the
// pages are used up.
bool Place(const Item& item, std::vector<Page>& pages, const SpriteAtlasSettings& settings, int& page, int& x, int& y) {
    // The first shelf that is high and wide enough wins, not the tightest one. On a 64-pixel page,
    // 40x30 opens a shelf at y 0, 30x30 does not fit beside it (70 > 64) and opens one at y 30,
    // and 20x10 goes back to the first shelf at x 40. The page ends up 60x60 in use.
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (Shelf& shelf : pages[p].Shelves) {
            if (item.Height <= shelf.Height && shelf.UsedWidth + item.Width <= settings.PageSize) {
                page = static_cast<int>(p);
                x = shelf.UsedWidth;
                y = shelf.Y;
                shelf.UsedWidth += item.Width;
                pages[p].UsedWidth = std::max(pages[p].UsedWidth, shelf.UsedWidth);
                return true;
            }
        }
    }
    // Runs one step past the last page: that extra step appends a new page, unless MaxPages is
    // reached, and then tries it like the others.
    for (std::size_t p = 0; p <= pages.size(); ++p) {
        if (p == pages.size()) {
            if (static_cast<int>(pages.size()) == settings.MaxPages) {
                return false;
            }
            pages.emplace_back();
        }
        Page& candidate = pages[p];
        // Only the height needs a test here, as CheckImage has already limited the width to a
        // page.
        if (candidate.UsedHeight + item.Height <= settings.PageSize) {
            candidate.Shelves.push_back({candidate.UsedHeight, item.Height, item.Width});
            page = static_cast<int>(p);
            x = 0;
            // Must be read before UsedHeight grows, as the old value is the new shelf's top.
            y = candidate.UsedHeight;
            candidate.UsedHeight += item.Height;
            candidate.UsedWidth = std::max(candidate.UsedWidth, item.Width);
            return true;
        }
    }
    return false;
}

// Copies `image` to (x, y) of `page` and repeats its edge pixels `padding` times around it.
void Blit(const RgbaImage& image, int x, int y, int padding, RgbaImage& page) {
    // Negative and overshooting positions are clamped to the nearest edge pixel. For a width of 4
    // and padding 2, columns -2 to 5 read source columns 0, 0, 0, 1, 2, 3, 3, 3. Filtering at a
    // sprite's border then blends with its own colour instead of a neighbour's. The given corner
    // is that of the picture itself, so the caller must leave room for the padding before it.
    for (int row = -padding; row < image.Height + padding; ++row) {
        const int sourceRow = std::clamp(row, 0, image.Height - 1);
        for (int column = -padding; column < image.Width + padding; ++column) {
            const int sourceColumn = std::clamp(column, 0, image.Width - 1);
            std::memcpy(&page.Pixels[page.Offset(x + column, y + row)], &image.Pixels[image.Offset(sourceColumn, sourceRow)], 4);
        }
    }
}

} // namespace

Status SpriteAtlas::Pack(const std::map<std::string, RgbaImage>& images, SpriteAtlas& out,
                         const SpriteAtlasSettings& settings) {
    // The settings are preconditions for the caller, checked only in builds with assertions on;
    // bad pictures, by contrast, come back as a failed Status.
    assert(settings.PageSize >= 16 && settings.PageSize <= 16384 && "sprite atlas page size out of range");
    assert(settings.Padding >= 0 && settings.Padding <= 64 && "sprite atlas padding out of range");
    assert(settings.MaxPages >= 1 && "a sprite atlas needs a page");

    std::vector<Item> items;
    items.reserve(images.size());
    for (const auto& [name, image] : images) {
        if (Status valid = CheckImage(name, image, settings); !valid) {
            return valid;
        }
        items.push_back({&name, &image, image.Width + 2 * settings.Padding, image.Height + 2 * settings.Padding});
    }
    // Tallest first fills each shelf with pictures of its height; names break ties so the layout
    // never depends on anything but the pictures.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // Height and Width have a and b swapped, which sorts them in descending order, while names
        // stay ascending. Map keys are unique, so no two items compare equal.
        return std::tie(b.Height, b.Width, *a.Name) < std::tie(a.Height, a.Width, *b.Name);
    });

    // An empty picture map skips all the loops below and succeeds with no pages and no entries.
    std::vector<Page> pages;
    std::map<std::string, Entry, std::less<>> entries;
    for (const Item& item : items) {
        int page = 0;
        int x = 0;
        int y = 0;
        if (!Place(item, pages, settings, page, x, y)) {
            return Status::Fail(fmt::format("sprite atlas: {} pictures do not fit in {} pages of {}x{} (no room for \"{}\")",
                                            images.size(), settings.MaxPages, settings.PageSize, settings.PageSize,
                                            *item.Name));
        }
        // Place returns the corner of the padded box; the stored placement is the picture alone.
        // With Padding 2, a box at (0, 0) gives a placement at (2, 2).
        entries[*item.Name].Placement = {page, x + settings.Padding, y + settings.Padding, item.Image->Width,
                                         item.Image->Height};
    }

    std::vector<RgbaImage> canvases;
    canvases.reserve(pages.size());
    for (const Page& page : pages) {
        canvases.push_back(RgbaImage::Blank(page.UsedWidth, page.UsedHeight));
    }
    for (const Item& item : items) {
        const AtlasPlacement& placement = entries[*item.Name].Placement;
        Blit(*item.Image, placement.X, placement.Y, settings.Padding, canvases[static_cast<std::size_t>(placement.Page)]);
    }

    std::vector<std::shared_ptr<Texture>> textures;
    textures.reserve(canvases.size());
    for (const RgbaImage& canvas : canvases) {
        textures.push_back(Texture::Create(canvas.Width, canvas.Height, canvas.Pixels, settings.Filter));
    }
    for (auto& [name, entry] : entries) {
        const AtlasPlacement& at = entry.Placement;
        const auto& texture = textures[static_cast<std::size_t>(at.Page)];
        // Divides by the real texture size, not PageSize, because pages are cropped. A 16x8
        // picture at (2, 2) on a 64x32 page gets u 2/64, v (32 - 2 - 8)/32 = 0.6875, and a width
        // and height of 0.25 each.
        const auto pageWidth = static_cast<float>(texture->Width());
        const auto pageHeight = static_cast<float>(texture->Height());
        entry.Sprite.Texture = texture;
        // Texture coordinates count from the bottom row; placements from the top one.
        entry.Sprite.Uv = {static_cast<float>(at.X) / pageWidth, static_cast<float>(texture->Height() - at.Y - at.Height) / pageHeight,
                           static_cast<float>(at.Width) / pageWidth, static_cast<float>(at.Height) / pageHeight};
        entry.Sprite.Size = {static_cast<float>(at.Width), static_cast<float>(at.Height)};
    }
    out.m_Entries = std::move(entries);
    out.m_Pages = std::move(textures);
    return Status::Ok();
}

// The pointer leads into the entry map, so packing into this atlas again invalidates it; an
// unknown name gives null.
const Sprite* SpriteAtlas::Find(std::string_view name) const {
    const auto found = m_Entries.find(name);
    return found == m_Entries.end() ? nullptr : &found->second.Sprite;
}

const AtlasPlacement* SpriteAtlas::Placement(std::string_view name) const {
    const auto found = m_Entries.find(name);
    return found == m_Entries.end() ? nullptr : &found->second.Placement;
}

} // namespace engine
