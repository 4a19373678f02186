// Reads and writes save files with the standard binary formatter and prints what it saw as the
// game's JSON form of a save, so the test can compare values on both sides.
//   SaveInterop read FILE    deserialize FILE as Dictionary<string, object>, print it
//   SaveInterop write FILE   serialize a fixed save (null arrays, empty arrays, repeated records)
//   SaveInterop bench N      time N serializations and N deserializations of a full save
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

sealed class GameBinder : SerializationBinder {
    public const string LIBRARY = "Bulwark, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    public override Type BindToType(string assemblyName, string typeName) {
        if (assemblyName == LIBRARY) {
            return Assembly.GetExecutingAssembly().GetType(typeName, true);
        }
        return null; // the formatter's own lookup
    }

    public override void BindToName(Type type, out string assemblyName, out string typeName) {
        assemblyName = null;
        typeName = null;
        if (type.Assembly == Assembly.GetExecutingAssembly()) {
            assemblyName = LIBRARY;
            typeName = type.FullName;
        }
    }
}

static class Json {
    public static string Ints(int[] values) {
        if (values == null) return "[]"; // an absent array is an empty list in the game
        var parts = new List<string>();
        foreach (var v in values) parts.Add(v.ToString(CultureInfo.InvariantCulture));
        return "[" + string.Join(",", parts) + "]";
    }
    public static string Bools(bool[] values) {
        if (values == null) return "[]";
        var parts = new List<string>();
        foreach (var v in values) parts.Add(Bool(v));
        return "[" + string.Join(",", parts) + "]";
    }
    public static string Bool(bool v) { return v ? "true" : "false"; }
    public static string Int(int v) { return v.ToString(CultureInfo.InvariantCulture); }
    public static string Float(float v) { return v.ToString("R", CultureInfo.InvariantCulture); }
    public static string List<T>(T[] values, Func<T, string> each) {
        if (values == null) return "[]";
        var parts = new List<string>();
        foreach (var v in values) parts.Add(each(v));
        return "[" + string.Join(",", parts) + "]";
    }
    public static string Obj(params string[] pairs) {
        var parts = new List<string>();
        for (int i = 0; i < pairs.Length; i += 2) parts.Add("\"" + pairs[i] + "\":" + pairs[i + 1]);
        return "{" + string.Join(",", parts) + "}";
    }
}

static class Program {
    static string ToJson(TurretData.TurretSaveData t) {
        return Json.Obj("locationIndex", Json.Int(t.locationIndex), "turretID", Json.Int(t.turretID));
    }
    static string ToJson(Weapon.WeaponSaveData w) {
        return Json.Obj("id", Json.Int(w.id), "remainingBulletCount", Json.Int(w.remainingBulletCount),
            "pluggablePartIds", Json.Ints(w.pluggablePartIds), "purchasedPluggableParts", Json.Bools(w.purchasedPluggableParts),
            "isOwned", Json.Bool(w.isOwned), "numberOfAdsWatched", Json.Int(w.numberOfAdsWatched),
            "hasUnlockedIndicator", Json.Bool(w.hasUnlockedIndicator), "wasUnlocked", Json.Bool(w.wasUnlocked));
    }
    static string ToJson(DailyTaskManager.DailyTaskSaveData d) {
        return Json.Obj("id", Json.Int(d.id), "currentProgress", Json.Int(d.currentProgress), "isCompleted", Json.Bool(d.isCompleted));
    }
    static string ValueToJson(string key, object value) {
        switch (key) {
        case "AchievementState": {
            var a = (AchievementManager.AchievementSaveData)value;
            return Json.Obj("maxReachedLevel", Json.Int(a.maxReachedLevel), "totalSpentChip", Json.Int(a.totalSpentChip),
                "totalEarnedChip", Json.Int(a.totalEarnedChip), "maxChipEarnedInOneGo", Json.Int(a.maxChipEarnedInOneGo),
                "maxChipHeldAtOnce", Json.Int(a.maxChipHeldAtOnce), "killCount", Json.Int(a.killCount),
                "weaponBuyCount", Json.Int(a.weaponBuyCount), "turretBuyCount", Json.Int(a.turretBuyCount),
                "turretUpgradeCount", Json.Int(a.turretUpgradeCount), "turretSellCount", Json.Int(a.turretSellCount),
                "achievementLevels", Json.Ints(a.achievementLevels));
        }
        case "DailyTaskState": {
            var d = (DailyTaskManager.DailyTaskManagerSaveData)value;
            return Json.Obj("dailyTaskDatas", Json.List(d.dailyTaskDatas, ToJson),
                "dailyTaskCompletedBarProgress", Json.Int(d.dailyTaskCompletedBarProgress),
                "lastFetchYear", Json.Int(d.lastFetchYear), "lastFetchMonth", Json.Int(d.lastFetchMonth),
                "lastFetchDay", Json.Int(d.lastFetchDay), "hasClaimed", Json.Bool(d.hasClaimed));
        }
        case "InventoryState": {
            var i = (InventoryManager.InventoryData)value;
            return Json.Obj("equippedWeaponId", Json.Int(i.equippedWeaponId), "weaponSaveDatas", Json.List(i.weaponSaveDatas, ToJson));
        }
        case "MissionState": {
            var m = (MissionManager.MissionSaveData)value;
            return Json.Obj("baseHealth", Json.Int(m.baseHealth), "waveTimer", Json.Float(m.waveTimer),
                "waveIndex", Json.Int(m.waveIndex), "lastPlayedWaveIndex", Json.Int(m.lastPlayedWaveIndex),
                "purchasedTurrets", Json.Ints(m.purchasedTurrets), "placedTurrets", Json.List(m.placedTurrets, ToJson),
                "clearedBonusStages", Json.Ints(m.clearedBonusStages));
        }
        case "EconomyState": return Json.Int((int)value);
        case "StatisticsState": {
            var s = (StatisticsManager.StatisticsSaveData)value;
            var g = s.generalStats;
            var t = s.stageStats;
            return Json.Obj(
                "generalStats", Json.Obj("zombieKilled", Json.Int(g.zombieKilled), "bossKilled", Json.Int(g.bossKilled),
                    "headshotCount", Json.Int(g.headshotCount), "moneyGained", Json.Int(g.moneyGained)),
                "stageStats", Json.Obj("zombieKilled", Json.Int(t.zombieKilled), "bossKilled", Json.Int(t.bossKilled),
                    "headshotCount", Json.Int(t.headshotCount), "moneyGained", Json.Int(t.moneyGained),
                    "stageReward", Json.Int(t.stageReward)));
        }
        }
        throw new InvalidDataException("unknown key " + key);
    }
    static string ToJson(Dictionary<string, object> save) {
        var parts = new List<string>();
        foreach (var pair in save) parts.Add("\"" + pair.Key + "\":" + ValueToJson(pair.Key, pair.Value));
        return "{" + string.Join(",", parts) + "}";
    }

    static Weapon.WeaponSaveData MakeWeapon(int id, bool owned) {
        var w = new Weapon.WeaponSaveData();
        w.id = id;
        w.remainingBulletCount = owned ? 17 + id : 30;
        w.pluggablePartIds = new int[] { id % 3, -1, 2, -1 };
        w.purchasedPluggableParts = new bool[] { true, false, id % 2 == 0, false, true };
        w.isOwned = owned;
        w.numberOfAdsWatched = id % 4;
        w.hasUnlockedIndicator = id % 5 == 0;
        w.wasUnlocked = owned;
        return w;
    }

    // A save with the shapes a real game produces: null arrays, empty arrays, many records of one
    // type and one record referenced twice.
    static Dictionary<string, object> MakeSave(int weapons) {
        var save = new Dictionary<string, object>();
        var a = new AchievementManager.AchievementSaveData();
        a.maxReachedLevel = 12; a.totalSpentChip = 45000; a.totalEarnedChip = 2147483647; a.maxChipEarnedInOneGo = 900;
        a.maxChipHeldAtOnce = 30000; a.killCount = 1234; a.weaponBuyCount = 3; a.turretBuyCount = 4;
        a.turretUpgradeCount = 5; a.turretSellCount = -1;
        a.achievementLevels = null;
        save["AchievementState"] = a;

        var d = new DailyTaskManager.DailyTaskManagerSaveData();
        d.dailyTaskDatas = new DailyTaskManager.DailyTaskSaveData[3];
        for (int i = 0; i < 3; ++i) {
            d.dailyTaskDatas[i] = new DailyTaskManager.DailyTaskSaveData();
            d.dailyTaskDatas[i].id = i + 1; d.dailyTaskDatas[i].currentProgress = i * 7; d.dailyTaskDatas[i].isCompleted = i == 1;
        }
        d.dailyTaskCompletedBarProgress = 66; d.lastFetchYear = 2026; d.lastFetchMonth = 12; d.lastFetchDay = 23; d.hasClaimed = true;
        save["DailyTaskState"] = d;

        var inv = new InventoryManager.InventoryData();
        inv.equippedWeaponId = 2;
        inv.weaponSaveDatas = new Weapon.WeaponSaveData[weapons + 1];
        for (int i = 0; i < weapons; ++i) inv.weaponSaveDatas[i] = MakeWeapon(i, i < weapons / 2);
        inv.weaponSaveDatas[weapons] = inv.weaponSaveDatas[0]; // the same record twice
        inv.weaponSaveDatas[1].pluggablePartIds = new int[0];
        inv.weaponSaveDatas[1].purchasedPluggableParts = null;
        save["InventoryState"] = inv;

        var m = new MissionManager.MissionSaveData();
        m.baseHealth = 73; m.waveTimer = 4.2f; m.waveIndex = 31; m.lastPlayedWaveIndex = 29;
        m.purchasedTurrets = null;
        m.placedTurrets = new TurretData.TurretSaveData[0];
        m.clearedBonusStages = new int[] { 1, -1, -1 };
        save["MissionState"] = m;

        save["EconomyState"] = 98765;

        var s = new StatisticsManager.StatisticsSaveData();
        s.generalStats = new StatisticsManager.GeneralStatistics();
        s.generalStats.zombieKilled = 5000; s.generalStats.bossKilled = 7; s.generalStats.headshotCount = 800; s.generalStats.moneyGained = 123456;
        s.stageStats = new StatisticsManager.StageStatistic();
        s.stageStats.zombieKilled = 40; s.stageStats.bossKilled = 1; s.stageStats.headshotCount = 9; s.stageStats.moneyGained = 700; s.stageStats.stageReward = 250;
        save["StatisticsState"] = s;
        return save;
    }

    static BinaryFormatter Formatter() {
        var formatter = new BinaryFormatter();
        formatter.Binder = new GameBinder();
        return formatter;
    }

    static int Main(string[] args) {
        if (args.Length == 2 && args[0] == "read") {
            object read;
            using (var file = File.OpenRead(args[1])) read = Formatter().Deserialize(file);
            if (read.GetType() != typeof(Dictionary<string, object>)) {
                Console.Error.WriteLine("read a " + read.GetType().FullName);
                return 3;
            }
            Console.WriteLine(ToJson((Dictionary<string, object>)read));
            return 0;
        }
        if (args.Length == 2 && args[0] == "write") {
            var save = MakeSave(8);
            using (var file = File.Create(args[1])) Formatter().Serialize(file, save);
            Console.WriteLine(ToJson(save));
            return 0;
        }
        if (args.Length == 2 && args[0] == "bench") {
            int n = int.Parse(args[1], CultureInfo.InvariantCulture);
            var save = MakeSave(20);
            var formatter = Formatter();
            byte[] bytes = null;
            for (int i = 0; i < n / 10 + 1; ++i) { // warm up the JIT
                var warm = new MemoryStream(); formatter.Serialize(warm, save); bytes = warm.ToArray();
                formatter.Deserialize(new MemoryStream(bytes));
            }
            var clock = Stopwatch.StartNew();
            for (int i = 0; i < n; ++i) { var stream = new MemoryStream(); formatter.Serialize(stream, save); bytes = stream.ToArray(); }
            double writeNs = clock.Elapsed.TotalMilliseconds * 1e6 / n;
            clock.Restart();
            for (int i = 0; i < n; ++i) formatter.Deserialize(new MemoryStream(bytes));
            double readNs = clock.Elapsed.TotalMilliseconds * 1e6 / n;
            Console.WriteLine(string.Format(CultureInfo.InvariantCulture, "write_ns={0:F0} read_ns={1:F0} bytes={2}", writeNs, readNs, bytes.Length));
            return 0;
        }
        Console.Error.WriteLine("usage: SaveInterop read FILE | write FILE | bench N");
        return 2;
    }
}
