#pragma once

#include "core/EventTracer.h"

#include "engine/math/Math.h"

#include <cstdint>

namespace bulwark {

/// Payload of "UI_SPAWN_COIN_ANIMATION": where the coins of a paid amount fly from and to, in
/// screen pixels (bottom-left origin), and the amount the flight pays when it lands.
struct CoinSpawnData {
    engine::Vec3 source{0.0f};
    engine::Vec3 destination{0.0f};
    std::int32_t addAmount = 0;
};

inline void WriteTraceValue(TraceWriter& writer, const CoinSpawnData& data) {
    writer.BeginObject();
    writer.Key("source");
    writer.BeginArray();
    writer.Float(data.source.x);
    writer.Float(data.source.y);
    writer.EndArray();
    writer.Key("destination");
    writer.BeginArray();
    writer.Float(data.destination.x);
    writer.Float(data.destination.y);
    writer.EndArray();
    writer.Key("addAmount");
    writer.Int(data.addAmount);
    writer.EndObject();
}

} // namespace bulwark
