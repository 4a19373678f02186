#pragma once

#include <cstdint>

namespace bulwark {

/// The saved purchase state of one store entry: what a purchase method restores from the entry's
/// save record (the record itself belongs to the entry's own kind).
struct PurchaseState {
    std::int32_t itemID = 0;
    bool isOwned = false;
    std::int32_t numberOfAdsWatched = 0;
};

} // namespace bulwark
