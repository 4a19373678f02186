#pragma once

#include "engine/platform/Status.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <memory>

namespace engine {

/// PNG files to and from pixels in memory. Reading needs no GL: a texture made from a file
/// uploads on first use, so headless runs decode pictures too.
class ImageFile {
public:
    ImageFile() = delete;

    /// Decodes the PNG at `path` into RGBA8 (grey, palette and RGB files gain full alpha). The
    /// error names the path and the reason (unreadable, not a PNG, damaged, too large).
    static Status ReadPng(const std::filesystem::path& path, RgbaImage& out);
    /// `ReadPng` into a new texture [Limit: sides 1..16384].
    static Status LoadTexture(const std::filesystem::path& path, std::shared_ptr<Texture>& out,
                              TextureFilter filter = TextureFilter::Linear);
    /// Writes `image` (consistent and not empty) as an RGBA PNG; the same pixels give the same
    /// bytes. The error names the path.
    static Status WritePng(const std::filesystem::path& path, const RgbaImage& image);
};

} // namespace engine
