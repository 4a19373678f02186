#pragma once

#include <string>

namespace bulwark {

/// The pictures the store shows beside a price (resource names of designer data). The inventory
/// implements it and publishes it as `Managers::PriceIcons`; without one the names are empty.
class PriceIcons {
public:
    virtual ~PriceIcons() = default;

    /// Beside a coin price.
    [[nodiscard]] virtual std::string PaperMoneySprite() const = 0;
    /// Beside a count of ads to watch.
    [[nodiscard]] virtual std::string WatchAdSprite() const = 0;
};

} // namespace bulwark
