#pragma once

#include "core/EventSubscription.h"
#include "core/ManagerBase.h"
#include "store/Wallet.h"

#include <cstdint>
#include <string_view>

namespace bulwark {

class TurretBase;
class TurretInfo;
class WeaponInfo;

/// The player's money: the only place where it changes. Listens for what earns or costs money
/// (kills, head shots, rewards, purchases, upgrades, sales, repairs), applies each amount and
/// announces every change with "MONEY_AMOUNT_CHANGED" (new total, change). It refuses nothing:
/// callers ask `HaveEnoughMoney` first. The sum saturates at the limits of its 32-bit count.
/// Publishes itself as the registry's `Wallet` when created.
class EconomyManager final : public ManagerBase, public Wallet {
public:
    /// Money taken by one base repair.
    static constexpr int BASE_REPAIR_COST = 100;
    /// Money added for each head shot fired by the player.
    static constexpr int MOB_HS_REWARD = 5;
    /// Money the developer key K grants.
    static constexpr int TEST_MONEY_AMOUNT = 50000;
    /// Money a fresh game starts with when the bootstrap's test switch is on.
    static constexpr int TEST_START_MONEY = 1000000;
    /// The developer key's event, raised and handled here.
    static constexpr std::string_view TEST_MONEY_INCREASE = "TESTMONEYINCREASE";

    [[nodiscard]] int CurrentMoney() const noexcept { return m_CurrentMoney; }
    /// True when the money covers `amount` (equal is enough).
    [[nodiscard]] bool HaveEnoughMoney(int amount) const noexcept override {
        return m_CurrentMoney >= amount;
    }

    engine::Routine Init() override;
    /// The money, boxed as a 32-bit int.
    [[nodiscard]] std::any GetData() override;
    /// A saved int sets the money and raises "SET_MONEY"; no record keeps 0 (or, with the test
    /// switch, adds the test start money).
    engine::Routine UpdateData(std::any data) override;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    /// The single way the money changes: saturating sum, then "MONEY_AMOUNT_CHANGED" with the
    /// new total and the change actually applied; nothing happens when nothing changes.
    void AddAmount(int amount);

    void OnTurretPurchased(TurretInfo& info);
    void OnTurretSold(TurretBase& turret);
    void OnTurretUpgraded(TurretBase& turret);
    void OnGunPurchased(WeaponInfo& info, bool isGift);
    void OnRepairBase();
    void OnClaimReward(int amount);
    void OnTestMoneyIncrease(int amount);

    std::int32_t m_CurrentMoney = 0;
    bool isTest = false;
    EventSubscriptions<10> m_Subscriptions;
};

} // namespace bulwark
