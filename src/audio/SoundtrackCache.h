#pragma once

#include "engine/platform/Status.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace bulwark {

/// Rendered soundtrack clips kept as WAV files in a folder ("<name>-<key>.wav", the key a hash of
/// the clip's data and the composer's version), so a start-up after the first reads instead of
/// rendering. Each file carries a checksum of its samples: a file cut short or damaged is not used.
class SoundtrackCache {
public:
    explicit SoundtrackCache(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

    /// The samples stored for `name` under `key` at `rate`; nothing when there is no such file or
    /// it is damaged (logged, naming the file).
    [[nodiscard]] std::optional<std::vector<float>> Find(std::string_view name, std::uint64_t key, int rate) const;
    /// Writes the samples atomically (creating the folder) and removes the files of `name` under
    /// other keys. The error names the file.
    [[nodiscard]] engine::Status Store(std::string_view name, std::uint64_t key, std::span<const float> samples,
                                       int rate) const;
    [[nodiscard]] std::filesystem::path PathOf(std::string_view name, std::uint64_t key) const;

private:
    std::filesystem::path m_Folder;
};

} // namespace bulwark
