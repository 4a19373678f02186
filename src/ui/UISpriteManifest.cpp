/*
 * Reads the picture list from JSON and rejects entries that cannot be used. Entry::FromJson checks
 * what one entry can tell by itself; UISpriteManifest::FromJson adds the check that needs the
 * whole list, that names are unique.
 */
#include "ui/UISpriteManifest.h"

#include "engine/resources/JsonReader.h"

#include <fmt/format.h>

#include <set>

namespace bulwark {

UISpriteManifest::Entry UISpriteManifest::Entry::FromJson(engine::JsonReader& reader) {
    Entry entry;
    entry.name = reader.Required<std::string>("name");
    entry.file = reader.Required<std::string>("file");
    entry.size = reader.Required<glm::ivec2>("size");
    entry.border = reader.Optional<glm::ivec4>("border", glm::ivec4(0));
    if (entry.name.empty()) {
        reader.Fail("name", "must not be empty");
    }
    // Two dots in a row are refused anywhere in the name, since as a path step they lead to the
    // parent folder.
    if (entry.file.empty() || entry.file.find("..") != std::string::npos) {
        reader.Fail("file", "must name a file in the manifest's folder");
    }
    if (entry.size.x < 1 || entry.size.y < 1) {
        reader.Fail("size", fmt::format("{}x{} is not a picture size", entry.size.x, entry.size.y));
    }
    const glm::ivec4& b = entry.border;
    // Left and right share the width, bottom and top the height. On a picture 32 wide, 16 and 16
    // just fit; 17 and 16 make 33 and fail.
    if (b.x < 0 || b.y < 0 || b.z < 0 || b.w < 0 || b.x + b.z > entry.size.x || b.y + b.w > entry.size.y) {
        reader.Fail("border", fmt::format("[{}, {}, {}, {}] does not fit a {}x{} picture", b.x, b.y, b.z, b.w,
                                          entry.size.x, entry.size.y));
    }
    return entry;
}

UISpriteManifest UISpriteManifest::FromJson(engine::JsonReader& reader) {
    UISpriteManifest manifest;
    manifest.sprites = reader.Required<std::vector<Entry>>("sprites");
    std::set<std::string> names;
    for (std::size_t i = 0; i < manifest.sprites.size(); ++i) {
        if (!names.insert(manifest.sprites[i].name).second) {
            reader.Fail(fmt::format("sprites[{}].name", i), fmt::format("\"{}\" is listed twice", manifest.sprites[i].name));
        }
    }
    return manifest;
}

} // namespace bulwark
