#pragma once

// The engine's JSON document: what the resource reader parses, and what game code builds or reads
// where a document is the thing itself (save exports, analytics lines, input scripts). Game code
// includes this header, never the JSON library.
#include <nlohmann/json.hpp>

namespace engine {

/// A JSON document or value; objects keep their keys sorted.
using Json = nlohmann::json;
/// A JSON document whose objects keep their keys in insertion order (files people read).
using OrderedJson = nlohmann::ordered_json;

} // namespace engine
