#pragma once

#include "core/EventSubscription.h"
#include "core/ManagerBase.h"
#include "progression/AchievementIdentifier.h"
#include "progression/AchievementSaveData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace bulwark {

class TurretBase;
class TurretInfo;
class WeaponInfo;
class Zombie;

/// The ten lifetime counters the achievement tracks measure, and how many levels of each track
/// the player has claimed. Follows the bus; saved as its AchievementSaveData.
class AchievementManager final : public ManagerBase {
public:
    using ProgressGetter = std::function<int()>;

    engine::Routine Init() override;
    [[nodiscard]] std::any GetData() override;
    engine::Routine UpdateData(std::any data) override;

    /// Where the LEVEL counter comes from: the stage index of the furthest wave reached, plus 1
    /// (the mission layer answers it; 0 until it is set).
    void SetMaxLevelSource(ProgressGetter source);

    [[nodiscard]] int GetMaxLevelAchieved() const;
    [[nodiscard]] int GetKillCount() const noexcept { return m_KillCount; }
    [[nodiscard]] int GetTotalEarnedChip() const noexcept { return m_TotalEarnedChip; }
    [[nodiscard]] int GetTotalSpentChip() const noexcept { return m_TotalSpentChip; }
    [[nodiscard]] int GetMaxChipEarnedInOneGo() const noexcept { return m_MaxChipEarnedInOneGo; }
    [[nodiscard]] int GetMaxChipHeldAtOnce() const noexcept { return m_MaxChipHeldAtOnce; }
    [[nodiscard]] int GetWeaponBuyCount() const noexcept { return m_WeaponBuyCount; }
    [[nodiscard]] int GetTurretBuyCount() const noexcept { return m_TurretBuyCount; }
    [[nodiscard]] int GetTurretUpgradeCount() const noexcept { return m_TurretUpgradeCount; }
    [[nodiscard]] int GetTurretSellCount() const noexcept { return m_TurretSellCount; }

    /// The getter of `identifier`'s counter (empty for COUNT).
    [[nodiscard]] ProgressGetter GetCorrespondingProgressTrackerForAchievement(AchievementIdentifier identifier) const;
    [[nodiscard]] int GetLevelForAchievementTrack(AchievementIdentifier identifier) const;
    void UpdateAchievementTrackLevel(AchievementIdentifier identifier, int newLevel);
    /// Catalogue tracks that are completed and not finished.
    [[nodiscard]] int GetNumberOfAchievementsReadyToRedeem() const;
    [[nodiscard]] bool IsAnyAchievementReadyToReedem() const;
    void ResetAchievementLevels();
    /// Every counter but the furthest level back to 0.
    void ResetAchievementValues();

protected:
    void OnFrame() override; // the developer key L

private:
    void OnReachedMaxWaveChanged(int newMax);
    void OnZombieKilled(Zombie& zombie);
    void OnMoneyAmountChanged(int total, int amount);
    void OnGunPurchased(WeaponInfo& weapon, bool isGift);
    void OnTurretPurchased(TurretInfo& turret);
    void OnTurretUpgraded(TurretBase& turret);
    void OnTurretSold(TurretBase& turret);
    /// Adds one kill, raising the kill increase first.
    void CountKill();

    // The counters saturate at the 32-bit limit rather than wrap to negative values.
    std::array<std::int32_t, static_cast<std::size_t>(AchievementIdentifier::COUNT)> m_AchievementTrackLevels{};
    std::array<ProgressGetter, static_cast<std::size_t>(AchievementIdentifier::COUNT)> m_Getters;
    ProgressGetter m_MaxLevelSource;
    std::int32_t m_MaxReachedLevel = 0;
    std::int32_t m_TotalSpentChip = 0;
    std::int32_t m_TotalEarnedChip = 0;
    std::int32_t m_MaxChipEarnedInOneGo = 0;
    std::int32_t m_MaxChipHeldAtOnce = 0;
    std::int32_t m_KillCount = 0;
    std::int32_t m_WeaponBuyCount = 0;
    std::int32_t m_TurretBuyCount = 0;
    std::int32_t m_TurretUpgradeCount = 0;
    std::int32_t m_TurretSellCount = 0;
    std::vector<EventSubscription> m_Subscriptions;
};

} // namespace bulwark
