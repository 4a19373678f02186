#pragma once

#include "engine/resources/EnumNames.h"

#include <cstdint>

namespace bulwark {

/// How a catalogue entry is bought.
enum class PurchaseMethodType : std::int32_t {
    COINAD = 0,  ///< coins, the price lowered by every watched ad
    AD_ONLY = 1, ///< ads only
};

} // namespace bulwark

template <>
struct engine::EnumNames<bulwark::PurchaseMethodType> {
    using E = bulwark::PurchaseMethodType;
    static constexpr engine::EnumEntry<E> Entries[] = {{"COINAD", E::COINAD}, {"AD_ONLY", E::AD_ONLY}};
};
