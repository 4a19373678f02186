#pragma once

#include "engine/platform/Status.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// How a sprite atlas lays out its pages.
struct SpriteAtlasSettings {
    /// Largest page side in pixels [Limit: 16..16384]; pages shrink to what they hold.
    int PageSize = 2048;
    /// Copies of each picture's edge pixels around it, so filtering and mipmaps never reach a
    /// neighbour [Limit: 0..64].
    int Padding = 2;
    /// Pages the pictures may fill before packing fails [Limit: >= 1].
    int MaxPages = 4;
    TextureFilter Filter = TextureFilter::Linear;
};

/// Where a picture sits: its page and its own pixels (without the padding), x from the left,
/// y from the top row.
struct AtlasPlacement {
    int Page = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

/// Many named pictures packed into one or a few textures, handed out as sprites by name. Pictures
/// are placed on shelves, tallest first, so a set of icons of few sizes packs tightly.
class SpriteAtlas {
public:
    /// Packs every picture of `images` into `out` (replacing what it held). Fails, leaving `out`
    /// as it was, naming the picture that is empty, holds the wrong number of bytes, is larger
    /// than a page, or is the first that finds no room in `MaxPages` pages.
    static Status Pack(const std::map<std::string, RgbaImage>& images, SpriteAtlas& out,
                       const SpriteAtlasSettings& settings = {});

    /// The sprite of picture `name`; nullptr when the atlas has none of that name.
    [[nodiscard]] const Sprite* Find(std::string_view name) const;
    /// Where picture `name` sits; nullptr when the atlas has none of that name.
    [[nodiscard]] const AtlasPlacement* Placement(std::string_view name) const;
    /// The textures, in page order.
    [[nodiscard]] const std::vector<std::shared_ptr<Texture>>& Pages() const noexcept { return m_Pages; }
    /// How many pictures the atlas holds.
    [[nodiscard]] std::size_t Count() const noexcept { return m_Entries.size(); }

private:
    struct Entry {
        AtlasPlacement Placement;
        engine::Sprite Sprite;
    };

    std::map<std::string, Entry, std::less<>> m_Entries;
    std::vector<std::shared_ptr<Texture>> m_Pages;
};

} // namespace engine
