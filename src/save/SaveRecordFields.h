/*
 * Describes each save record as a class name plus an ordered walk over its members. A
 * SaveRecordTraits specialisation hands a visitor each member's name and a reference to it, and
 * the visitor decides whether to read or write. ForEachEntry does the same for the top-level
 * entries of a SaveGame. Generic code uses the SaveRecord concept to tell a record from a plain
 * value or a list, and so knows when to recurse.
 */
#pragma once

// The one list of every save record's members, in file order. The binary codec, the JSON form
// and the checks all walk these lists, so a member cannot be added to one and missed by another.

#include "save/SaveGame.h"

#include <string_view>

namespace bulwark {

/// How an empty list is written: as an empty array, or (for the turret lists) as a null array.
enum class EmptyArray { Written, Null };

// Declared but not defined, so SaveRecord is false for a type without a specialisation. A new
// specialisation must come before any code that tests the concept for its type, because the answer
// may not change later in the build.
template <typename T>
struct SaveRecordTraits;

template <typename T>
concept SaveRecord = requires { SaveRecordTraits<T>::CLASS_NAME; };

template <>
struct SaveRecordTraits<TurretSaveData> {
    // The plus sign is how .NET names a nested class. Readers recognise records by this text, so
    // it must stay the same even if the C++ type is renamed.
    static constexpr std::string_view CLASS_NAME = "TurretData+TurretSaveData";
    // R is deduced as const when writing and non-const when reading, so one list serves both. The
    // visitor must accept calls with and without the EmptyArray argument.
    template <typename V, typename R>
    static void Fields(V& v, R& r) {
        v("locationIndex", r.locationIndex);
        v("turretID", r.turretID);
    }
};

template <>
struct SaveRecordTraits<MissionSaveData> {
    static constexpr std::string_view CLASS_NAME = "MissionManager+MissionSaveData";
    template <typename V, typename R>
    static void Fields(V& v, R& r) {
        // The quoted names are part of the saved form. SaveJson refuses a missing member, so
        // adding one here makes JSON written earlier unreadable to it.
        v("baseHealth", r.baseHealth);
        v("waveTimer", r.waveTimer);
        v("waveIndex", r.waveIndex);
        v("lastPlayedWaveIndex", r.lastPlayedWaveIndex);
        v("purchasedTurrets", r.purchasedTurrets, EmptyArray::Null);
        v("placedTurrets", r.placedTurrets, EmptyArray::Null);
        v("clearedBonusStages", r.clearedBonusStages);
    }
};

template <>
struct SaveRecordTraits<GeneralStatistics> {
    static constexpr std::string_view CLASS_NAME = "StatisticsManager+GeneralStatistics";
    template <typename V, typename R>
    static void Fields(V& v, R& r) {
        v("zombieKilled", r.zombieKilled);
        v("bossKilled", r.bossKilled);
        v("headshotCount", r.headshotCount);
        v("moneyGained", r.moneyGained);
    }
};

template <>
struct SaveRecordTraits<StageStatistic> {
    static constexpr std::string_view CLASS_NAME = "StatisticsManager+StageStatistic";
    template <typename V, typename R>
    static void Fields(V& v, R& r) {
        // The first four names match GeneralStatistics, but the lists are separate: a member added
        // to one does not appear in the other.
        v("zombieKilled", r.zombieKilled);
        v("bossKilled", r.bossKilled);
        v("headshotCount", r.headshotCount);
        v("moneyGained", r.moneyGained);
        v("stageReward", r.stageReward);
    }
};

template <>
struct SaveRecordTraits<StatisticsSaveData> {
    static constexpr std::string_view CLASS_NAME = "StatisticsManager+StatisticsSaveData";
    template <typename V, typename R>
    static void Fields(V& v, R& r) {
        // For a member whose type is itself a SaveRecord, the JSON visitors walk that record's own
        // list, so its members are not repeated here.
        v("generalStats", r.generalStats);
        v("stageStats", r.stageStats);
    }
};

template <>
struct SaveRecordTraits<WeaponSaveData> {
    static constexpr std::string_view CLASS_NAME = "Weapon+WeaponSaveData";
    template <typename V, typename R>
    static void Fields(V& v, R& r) {
        v("id", r.id);
        v("remainingBulletCount", r.remainingBulletCount);
        v("pluggablePartIds", r.pluggablePartIds);
        v("purchasedPluggableParts", r.purchasedPluggableParts);
        v("isOwned", r.isOwned);
        v("numberOfAdsWatched", r.numberOfAdsWatched);
        v("hasUnlockedIndicator", r.hasUnlockedIndicator);
        v("wasUnlocked", r.wasUnlocked);
    }
};

template <>
struct SaveRecordTraits<InventoryData> {
    static constexpr std::string_view CLASS_NAME = "InventoryManager+InventoryData";
    template <typename V, typename R>
    static void Fields(V& v, R& r) {
        v("equippedWeaponId", r.equippedWeaponId);
        v("weaponSaveDatas", r.weaponSaveDatas);
    }
};

template <>
struct SaveRecordTraits<AchievementSaveData> {
    static constexpr std::string_view CLASS_NAME = "AchievementManager+AchievementSaveData";
    template <typename V, typename R>
    static void Fields(V& v, R& r) {
        v("maxReachedLevel", r.maxReachedLevel);
        v("totalSpentChip", r.totalSpentChip);
        v("totalEarnedChip", r.totalEarnedChip);
        v("maxChipEarnedInOneGo", r.maxChipEarnedInOneGo);
        v("maxChipHeldAtOnce", r.maxChipHeldAtOnce);
        v("killCount", r.killCount);
        v("weaponBuyCount", r.weaponBuyCount);
        v("turretBuyCount", r.turretBuyCount);
        v("turretUpgradeCount", r.turretUpgradeCount);
        v("turretSellCount", r.turretSellCount);
        v("achievementLevels", r.achievementLevels);
    }
};

template <>
struct SaveRecordTraits<DailyTaskSaveData> {
    static constexpr std::string_view CLASS_NAME = "DailyTaskManager+DailyTaskSaveData";
    template <typename V, typename R>
    static void Fields(V& v, R& r) {
        v("id", r.id);
        v("currentProgress", r.currentProgress);
        v("isCompleted", r.isCompleted);
    }
};

template <>
struct SaveRecordTraits<DailyTaskManagerSaveData> {
    static constexpr std::string_view CLASS_NAME = "DailyTaskManager+DailyTaskManagerSaveData";
    template <typename V, typename R>
    static void Fields(V& v, R& r) {
        v("dailyTaskDatas", r.dailyTaskDatas);
        v("dailyTaskCompletedBarProgress", r.dailyTaskCompletedBarProgress);
        v("lastFetchYear", r.lastFetchYear);
        v("lastFetchMonth", r.lastFetchMonth);
        v("lastFetchDay", r.lastFetchDay);
        v("hasClaimed", r.hasClaimed);
    }
};

/// Calls `f(key, entry)` for the six entries of a save in file order (entry is a std::optional).
template <typename G, typename F>
void ForEachEntry(G& game, F&& f) {
    // Empty entries are passed too: SaveJson::ToJson skips them itself, while FromJson needs every
    // key to know which ones are allowed.
    f(SaveGame::ACHIEVEMENT_STATE, game.achievementState);
    f(SaveGame::DAILY_TASK_STATE, game.dailyTaskState);
    f(SaveGame::INVENTORY_STATE, game.inventoryState);
    f(SaveGame::MISSION_STATE, game.missionState);
    // The one entry that is not a record: a callback has to branch on std::int32_t before using
    // SaveRecordTraits.
    f(SaveGame::ECONOMY_STATE, game.economyState);
    f(SaveGame::STATISTICS_STATE, game.statisticsState);
}

} // namespace bulwark
