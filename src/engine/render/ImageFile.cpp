/*
 * Moves pictures between PNG files and RGBA8 memory through stb_image and stb_image_write. Reading
 * goes from cheap checks to costly work: file size, signature, header dimensions and only then the
 * full decode. LoadTexture builds on that path and hands the pixels to a new texture. Failures
 * come back as a Status, and the out parameter is written only on success.
 */
#include "engine/render/ImageFile.h"

#include "engine/platform/File.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>

namespace engine {
namespace {

// The texture limit; larger pictures are refused before they are decoded.
constexpr int MAX_IMAGE_SIDE = 16384;

} // namespace

Status ImageFile::ReadPng(const std::filesystem::path& path, RgbaImage& out) {
    std::string bytes;
    if (Status read = File::ReadAll(path, bytes); !read) {
        return read;
    }
    // stb takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return Status::Fail(fmt::format("{}: the file is too large for a picture", path.string()));
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    static constexpr stbi_uc PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size test comes first so that memcmp stays inside a short or empty file. stb also
    // decodes other formats such as JPEG; the signature keeps this reader to PNG.
    if (bytes.size() < sizeof(PNG_SIGNATURE) || std::memcmp(data, PNG_SIGNATURE, sizeof(PNG_SIGNATURE)) != 0) {
        return Status::Fail(fmt::format("{}: not a PNG file", path.string()));
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
        return Status::Fail(fmt::format("{}: damaged PNG ({})", path.string(), stbi_failure_reason()));
    }
    // Checked on the header alone, because a decode at the limit already needs 16384 x 16384 x 4
    // bytes, which is 1 GiB.
    if (width < 1 || height < 1 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE) {
        return Status::Fail(fmt::format("{}: {}x{} pixels is outside 1..{} per side", path.string(), width, height,
                                        MAX_IMAGE_SIDE));
    }
    // The final 4 forces RGBA output; `channels` still reports the file's own count, so the copy
    // below must not use it.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (pixels == nullptr) {
        return Status::Fail(fmt::format("{}: damaged PNG ({})", path.string(), stbi_failure_reason()));
    }
    out.Width = width;
    out.Height = height;
    out.Pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return Status::Ok();
}

Status ImageFile::LoadTexture(const std::filesystem::path& path, std::shared_ptr<Texture>& out, TextureFilter filter) {
    RgbaImage image;
    if (Status read = ReadPng(path, image); !read) {
        return read;
    }
    out = Texture::Create(image.Width, image.Height, image.Pixels, filter);
    return Status::Ok();
}

Status ImageFile::WritePng(const std::filesystem::path& path, const RgbaImage& image) {
    if (image.IsEmpty() || !image.IsConsistent()) {
        return Status::Fail(fmt::format("{}: cannot write an empty or inconsistent {}x{} picture", path.string(),
                                        image.Width, image.Height));
    }
    // The last argument is the row stride in bytes: rows are tightly packed, 4 bytes per pixel.
    if (stbi_write_png(path.string().c_str(), image.Width, image.Height, 4, image.Pixels.data(), image.Width * 4) == 0) {
        return Status::Fail(fmt::format("{}: cannot write the PNG file", path.string()));
    }
    return Status::Ok();
}

} // namespace engine
