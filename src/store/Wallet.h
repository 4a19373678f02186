#pragma once

namespace bulwark {

/// The player's money as the store asks about it. The economy implements it and publishes it as
/// `Managers::Wallet`; without one nothing is affordable.
class Wallet {
public:
    virtual ~Wallet() = default;

    /// The money covers `amount`.
    [[nodiscard]] virtual bool HaveEnoughMoney(int amount) const = 0;
};

} // namespace bulwark
