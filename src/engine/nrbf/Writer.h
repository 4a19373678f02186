#pragma once

#include "engine/nrbf/Document.h"

#include <cstdint>
#include <vector>

namespace engine::nrbf {

/// Encodes a Document from its root the way the standard binary formatter lays out the same
/// objects: each library once before its first use, the first object of a type with its member
/// names and types and later ones as class-with-id records that reuse that metadata, each string
/// once and references to it after, arrays and referenced objects as records of their own after
/// the object that refers to them (in order of first reference), value types inline, and nulls as
/// null records (runs of nulls in arrays as one record).
class Writer {
public:
    /// Throws std::invalid_argument for a malformed document (a member value that does not fit its
    /// declared type, invalid UTF-8, a root that is not an object, array or string): a programmer
    /// fault, since documents are built by code.
    [[nodiscard]] static std::vector<std::uint8_t> Write(const Document& document);
};

} // namespace engine::nrbf
