#pragma once

#include "engine/nrbf/Document.h"
#include "engine/nrbf/ReadError.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace engine::nrbf {

/// Bounds that keep a hostile stream from exhausting memory or time. Defaults fit save files with
/// a wide margin.
struct ReadLimits {
    std::size_t maxStreamSize = 16u << 20;  ///< bytes [Limit: > 0]
    std::size_t maxDepth = 64;              ///< inline objects nested inside one another
    std::size_t maxRecords = 1u << 20;      ///< records of any kind
    std::size_t maxValues = 4u << 20;       ///< member and element values in total, nulls included
    std::size_t maxArrayLength = 1u << 20;  ///< elements of one array
    std::size_t maxStringLength = 1u << 20; ///< bytes of one string
    std::size_t maxMembers = 1024;          ///< members of one class
};

struct ReadResult {
    Document document;              ///< complete only when `error` is empty
    std::optional<ReadError> error; ///< why the stream was refused
    std::size_t endOffset = 0;      ///< offset just past the message end record

    [[nodiscard]] bool Ok() const { return !error.has_value(); }
};

/// Decodes one binary-format stream into a Document. Never trusts the input: every fault is a
/// ReadError with its offset. Bytes after the message end record are ignored.
class Reader {
public:
    [[nodiscard]] static ReadResult Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});
};

} // namespace engine::nrbf
