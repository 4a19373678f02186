#pragma once

#include "save/SaveGame.h"
#include "engine/nrbf/Document.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark {

struct SaveDecodeResult {
    std::optional<SaveGame> game;
    std::string error; ///< why the file cannot be used (with the byte offset for format errors)

    [[nodiscard]] bool Ok() const { return game.has_value(); }
};

/// Maps a SaveGame to and from the binary form of the save file: a string-keyed dictionary of
/// objects, serialized as the standard formatter serializes Dictionary<string, object>, whose
/// values are the managers' records as classes of the game's library.
///
/// Decoding trusts nothing in the stream: records are recognised only by comparing their type
/// names with the fixed list of the game's records, members are looked up by name with their
/// exact types, and values are checked against their ranges.
class SaveCodec {
public:
    /// The game's code library as named in the file. Readers match records by type name only.
    static constexpr std::string_view LIBRARY_NAME = "Bulwark, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    [[nodiscard]] static engine::nrbf::Document ToDocument(const SaveGame& game);
    [[nodiscard]] static std::vector<std::uint8_t> Encode(const SaveGame& game);

    [[nodiscard]] static SaveDecodeResult FromDocument(const engine::nrbf::Document& document);
    [[nodiscard]] static SaveDecodeResult Decode(std::span<const std::uint8_t> bytes);

    /// Range checks on values the game relies on; returns the first problem, or an empty string.
    [[nodiscard]] static std::string Validate(const SaveGame& game);
};

} // namespace bulwark
