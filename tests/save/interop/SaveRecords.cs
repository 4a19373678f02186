// The game's save records as C# classes with the same nested names and members, for the
// formatter side of the interoperability test.
using System;

public class TurretData {
    [Serializable] public class TurretSaveData { public int locationIndex; public int turretID; }
}

public class MissionManager {
    [Serializable] public class MissionSaveData {
        public int baseHealth;
        public float waveTimer;
        public int waveIndex;
        public int lastPlayedWaveIndex;
        public int[] purchasedTurrets;
        public TurretData.TurretSaveData[] placedTurrets;
        public int[] clearedBonusStages;
    }
}

public class StatisticsManager {
    [Serializable] public class GeneralStatistics { public int zombieKilled; public int bossKilled; public int headshotCount; public int moneyGained; }
    [Serializable] public class StageStatistic { public int zombieKilled; public int bossKilled; public int headshotCount; public int moneyGained; public int stageReward; }
    [Serializable] public class StatisticsSaveData { public GeneralStatistics generalStats; public StageStatistic stageStats; }
}

public class Weapon {
    [Serializable] public class WeaponSaveData {
        public int id;
        public int remainingBulletCount;
        public int[] pluggablePartIds;
        public bool[] purchasedPluggableParts;
        public bool isOwned;
        public int numberOfAdsWatched;
        public bool hasUnlockedIndicator;
        public bool wasUnlocked;
    }
}

public class InventoryManager {
    [Serializable] public class InventoryData { public int equippedWeaponId; public Weapon.WeaponSaveData[] weaponSaveDatas; }
}

public class AchievementManager {
    [Serializable] public class AchievementSaveData {
        public int maxReachedLevel;
        public int totalSpentChip;
        public int totalEarnedChip;
        public int maxChipEarnedInOneGo;
        public int maxChipHeldAtOnce;
        public int killCount;
        public int weaponBuyCount;
        public int turretBuyCount;
        public int turretUpgradeCount;
        public int turretSellCount;
        public int[] achievementLevels;
    }
}

public class DailyTaskManager {
    [Serializable] public class DailyTaskSaveData { public int id; public int currentProgress; public bool isCompleted; }
    [Serializable] public class DailyTaskManagerSaveData {
        public DailyTaskSaveData[] dailyTaskDatas;
        public int dailyTaskCompletedBarProgress;
        public int lastFetchYear;
        public int lastFetchMonth;
        public int lastFetchDay;
        public bool hasClaimed;
    }
}
