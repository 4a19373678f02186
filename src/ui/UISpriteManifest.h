#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace engine {
class JsonReader;
}

namespace bulwark {

/// The list of the interface's pictures, `Resources/UI/Sprites/Sprites.json` (made by the icon
/// painter, tools/icongen): {"sprites": [{"name", "file", "size", "border"}, ...]}.
struct UISpriteManifest {
    struct Entry {
        /// What code asks for ("Coin"); unique in the manifest.
        std::string name;
        /// The PNG file, relative to the manifest's folder.
        std::string file;
        /// Width and height in pixels; the file must have them.
        glm::ivec2 size{0, 0};
        /// 9-slice border in pixels: left, bottom, right, top; zeros when the picture scales whole.
        glm::ivec4 border{0, 0, 0, 0};

        static Entry FromJson(engine::JsonReader& reader);
    };

    std::vector<Entry> sprites;

    static UISpriteManifest FromJson(engine::JsonReader& reader);
};

} // namespace bulwark
