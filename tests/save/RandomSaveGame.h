/*
 * Produces save states for the codec tests from one seeded generator. One entry point leaves out
 * entries and varies list lengths at random, while the other fills every entry and fixes the list
 * sizes and values that tests rely on. Both build on the same private helpers, one per part of the
 * save, which draw bounded numbers, flags and lists. Every draw advances the shared generator, so
 * a state depends on the seed and on all calls made before it.
 */
#pragma once

#include "save/SaveGame.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace savetest {

/// Valid save states drawn from a seeded generator: any entry may be absent, lists may be empty,
/// integers cover their whole range where the game allows it.
class RandomSaveGame {
public:
    explicit RandomSaveGame(std::uint64_t seed) : m_Random(seed) {}

    bulwark::SaveGame Next() {
        bulwark::SaveGame game;
        // Each entry is tossed on its own, so about 38 percent of saves hold all six (0.85 to the
        // sixth power) and an entirely empty save is possible but very rare.
        if (Chance(0.85)) game.achievementState = Achievement();
        if (Chance(0.85)) game.dailyTaskState = DailyTasks();
        if (Chance(0.85)) game.inventoryState = Inventory();
        if (Chance(0.85)) game.missionState = Mission();
        if (Chance(0.85)) game.economyState = AnyInt();
        if (Chance(0.85)) game.statisticsState = Statistics();
        return game;
    }

    /// A full save: every entry, `weapons` weapons with attachments, turrets on both lists.
    bulwark::SaveGame Full(int weapons) {
        bulwark::SaveGame game;
        game.achievementState = Achievement();
        game.achievementState->achievementLevels.assign(10, 2);
        game.dailyTaskState = DailyTasks();
        game.inventoryState = Inventory();
        // Inventory() has already drawn up to 25 random weapons; they are dropped so that the list
        // holds exactly the requested number, with ids 0, 1, 2 and so on.
        game.inventoryState->weaponSaveDatas.clear();
        for (int i = 0; i < weapons; ++i) {
            bulwark::WeaponSaveData weapon = Weapon();
            weapon.id = i;
            weapon.pluggablePartIds.assign(4, i % 3);
            // All twelve flags are equal within a weapon and alternate between weapons: true for
            // weapon 0, false for weapon 1.
            weapon.purchasedPluggableParts.assign(12, i % 2 == 0);
            game.inventoryState->weaponSaveDatas.push_back(weapon);
        }
        game.missionState = Mission();
        game.missionState->purchasedTurrets = {1, 2, 3};
        game.missionState->placedTurrets = {{0, 5}, {1, 6}, {2, 7}, {3, 8}};
        game.economyState = 123456;
        game.statisticsState = Statistics();
        return game;
    }

    // Both bounds are inclusive, and low must not exceed high.
    std::int32_t Int(std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(m_Random);
    }

private:
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_Random); }
    // Three of the six outcomes are fixed extremes, so half of the draws are the minimum, the
    // maximum or zero; 3, 4 and 5 fall through to a uniform draw.
    std::int32_t AnyInt() {
        // Extremes often, since they are where encodings break.
        switch (Int(0, 5)) {
        case 0: return std::numeric_limits<std::int32_t>::min();
        case 1: return std::numeric_limits<std::int32_t>::max();
        case 2: return 0;
        default: return Int(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
        }
    }
    std::int32_t Count() { return Int(0, 1'000'000); }
    // Draws a random bit pattern rather than a number, so subnormals, huge values and negative
    // zero turn up too. Patterns with all exponent bits set are infinities or NaN, about 1 in 256,
    // and are drawn again; a NaN would also never compare equal after a round trip.
    float AnyFiniteFloat() {
        for (;;) {
            const auto bits = static_cast<std::uint32_t>(Int(std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
            const float value = std::bit_cast<float>(bits);
            if (std::isfinite(value)) {
                return value;
            }
        }
    }
    template <typename T, typename F>
    std::vector<T> List(int max, F&& make) {
        // The length is drawn before the elements and may be anything from 0 to max inclusive.
        std::vector<T> values(static_cast<std::size_t>(Int(0, max)));
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = make();
        }
        return values;
    }

    bulwark::AchievementSaveData Achievement() {
        bulwark::AchievementSaveData a;
        for (std::int32_t* counter : {&a.maxReachedLevel, &a.totalSpentChip, &a.totalEarnedChip, &a.maxChipEarnedInOneGo,
                                      &a.maxChipHeldAtOnce, &a.killCount, &a.weaponBuyCount, &a.turretBuyCount,
                                      &a.turretUpgradeCount, &a.turretSellCount}) {
            *counter = AnyInt();
        }
        a.achievementLevels = List<std::int32_t>(12, [&] { return Int(0, 20); });
        return a;
    }
    bulwark::DailyTaskManagerSaveData DailyTasks() {
        bulwark::DailyTaskManagerSaveData d;
        d.dailyTaskDatas = List<bulwark::DailyTaskSaveData>(6, [&] {
            return bulwark::DailyTaskSaveData{Int(0, 100), Count(), Chance(0.5)};
        });
        d.dailyTaskCompletedBarProgress = Int(0, 100);
        d.lastFetchYear = Int(2000, 2100);
        // Month and day are drawn independently, so day 31 can come with month 2.
        d.lastFetchMonth = Int(1, 12);
        d.lastFetchDay = Int(1, 31);
        d.hasClaimed = Chance(0.5);
        return d;
    }
    bulwark::WeaponSaveData Weapon() {
        bulwark::WeaponSaveData w;
        w.id = Int(0, 40);
        w.remainingBulletCount = Int(0, 200);
        w.pluggablePartIds = List<std::int32_t>(5, [&] { return Int(-1, 30); });
        w.purchasedPluggableParts = List<bool>(20, [&] { return Chance(0.5); });
        w.isOwned = Chance(0.5);
        w.numberOfAdsWatched = Int(0, 10);
        w.hasUnlockedIndicator = Chance(0.5);
        w.wasUnlocked = Chance(0.5);
        return w;
    }
    bulwark::InventoryData Inventory() {
        return bulwark::InventoryData{Int(-1, 40), List<bulwark::WeaponSaveData>(25, [&] { return Weapon(); })};
    }
    bulwark::MissionSaveData Mission() {
        bulwark::MissionSaveData m;
        m.baseHealth = Int(0, 100);
        m.waveTimer = AnyFiniteFloat();
        m.waveIndex = Int(0, 500);
        m.lastPlayedWaveIndex = Int(0, 500);
        m.purchasedTurrets = List<std::int32_t>(4, [&] { return Int(0, 20); });
        m.placedTurrets = List<bulwark::TurretSaveData>(6, [&] { return bulwark::TurretSaveData{Int(0, 12), Int(0, 20)}; });
        m.clearedBonusStages = List<std::int32_t>(4, [&] { return Chance(0.5) ? 1 : -1; });
        return m;
    }
    bulwark::StatisticsSaveData Statistics() {
        bulwark::StatisticsSaveData s;
        // Braced initializers are evaluated left to right, so the draws keep a fixed order and a
        // seed gives the same save again.
        s.generalStats = {Count(), Count(), Count(), AnyInt()};
        s.stageStats = {Count(), Count(), Count(), AnyInt(), AnyInt()};
        return s;
    }

    // Adding, removing or reordering a draw shifts every later value for the same seed.
    std::mt19937_64 m_Random;
};

} // namespace savetest
