#pragma once

#include "engine/math/Math.h"

#include <string>

namespace bulwark {

/// What a prize shows in one prize slot of a screen: an interface picture and its amount.
struct PrizeLook {
    std::string picture;    ///< interface picture name (UI/Sprites)
    std::string amountText; ///< the amount as text
    bool amountShown = false; ///< the amount is written only when it is above 1
};

/// Where a claimed prize flies from and to, in screen pixels (bottom-left origin), as the coin
/// flight takes them: the claim button and the wallet of the shown screen.
struct PrizeClaimPoints {
    engine::Vec3 source{0.0f};
    engine::Vec3 destination{0.0f};
};

/// A screen part with prize slots (a list slot, the unlocked banner, the in-game tracker). Prizes
/// describe themselves; the screen draws them.
class IPrizeDisplay {
public:
    virtual ~IPrizeDisplay() = default;

    [[nodiscard]] virtual int PrizeSlotCount() const = 0;
    /// Shows slot `index` (frame and picture) with `look`; an index out of range is ignored.
    virtual void FillPrizeSlot(int index, const PrizeLook& look) = 0;
    /// Hides slot `index` (frame, picture and amount); an index out of range is ignored.
    virtual void HidePrizeSlot(int index) = 0;
};

} // namespace bulwark
