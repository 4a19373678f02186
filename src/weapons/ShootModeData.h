#pragma once

#include "engine/resources/EnumNames.h"
#include "engine/resources/JsonReader.h"

#include <cstdint>

namespace bulwark {

/// The five kinds of shoot mode a weapon names (the shot casting itself lives with the shoot modes).
enum class ShootModeType : std::int32_t {
    SINGLE = 0,           ///< one ray through the aim point
    MULTI = 1,            ///< several rays with random screen offsets
    RANDOMIZED_MULTI = 2, ///< the same random spread
    HORIZONTAL_MULTI = 3, ///< several rays in an evenly spaced horizontal row
    SCOPE = 4,            ///< one ray, bent at random when fired without aiming
};

/// The shoot mode a weapon entry names, with the mode's designer numbers. Fields a kind does not use
/// keep their defaults.
struct ShootModeData {
    ShootModeType type = ShootModeType::SINGLE;
    float m_BaseDistort = 0.0f;        ///< base spread; sizes the hip-fire crosshair
    int m_BulletCount = 1;             ///< rays per shot of the multi kinds [Limit: >= 1]
    float m_DistortAmount = 0.0f;      ///< spread (multi: fraction of the screen) or bend (scope) from the hip
    float m_DistortAmountAimed = 0.0f; ///< spread of the multi kinds while aiming
    float m_Interval = 0.0f;           ///< row spacing of HORIZONTAL_MULTI, fraction of the screen width

    /// Pellets per shot: `m_BulletCount` for the multi kinds, 1 otherwise.
    [[nodiscard]] int FiredRoundCount() const noexcept {
        const bool multi = type == ShootModeType::MULTI || type == ShootModeType::RANDOMIZED_MULTI ||
                           type == ShootModeType::HORIZONTAL_MULTI;
        return multi ? m_BulletCount : 1;
    }

    static ShootModeData FromJson(engine::JsonReader& reader);
};

} // namespace bulwark

template <>
struct engine::EnumNames<bulwark::ShootModeType> {
    using E = bulwark::ShootModeType;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"SINGLE", E::SINGLE}, {"MULTI", E::MULTI}, {"RANDOMIZED_MULTI", E::RANDOMIZED_MULTI},
        {"HORIZONTAL_MULTI", E::HORIZONTAL_MULTI}, {"SCOPE", E::SCOPE}};
};
