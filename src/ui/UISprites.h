#pragma once

#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"

#include <string_view>

namespace bulwark {

/// The interface's pictures: the icons and slice sources listed in `Resources/UI/Sprites/Sprites.json`,
/// packed into one atlas at start-up. Decoding needs no GL (the atlas uploads on first draw), so
/// headless runs load them too. Main thread only.
class UISprites {
public:
    UISprites() = delete;

    /// Reads the manifest and every picture it lists, once; later calls find them read. Bad data
    /// (a broken manifest, a missing or damaged PNG, a size that is not the listed one, pictures
    /// that do not fit one atlas) throws a `ResourceError` naming the file and the field.
    static void Load();

    /// The sprite `name` ("Coin") with its 9-slice border; an empty sprite when there is none, with
    /// an error naming it (once per name).
    [[nodiscard]] static engine::Sprite Get(std::string_view name);
    /// The 9-slice border of `name` in pixels: left, bottom, right, top (x, y, z, w); zeros for
    /// a picture that scales whole or that does not exist.
    [[nodiscard]] static engine::Vec4 Border(std::string_view name);
    /// True when `name` is loaded.
    [[nodiscard]] static bool Has(std::string_view name);

    /// Forgets every picture (tests; sprites handed out before keep their texture).
    static void Unload();
};

} // namespace bulwark
