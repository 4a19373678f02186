#pragma once

#include "progression/Prize.h"

namespace bulwark {

/// Money, paid through the coin flight: the coins land in the wallet and the flight pays.
class MoneyPrize final : public Prize {
public:
    /// Raises "UI_SPAWN_COIN_ANIMATION" from `at.source` to `at.destination` with `amount`.
    void Claim(const PrizeClaimPoints& at) override;
    void FillOne(IPrizeDisplay& display, int index) const override;

    std::string moneySprite; ///< interface picture of the prize slot

protected:
    void ReadFields(const engine::JsonReader& reader) override;
};

} // namespace bulwark
