#pragma once

#include "core/EventSubscription.h"
#include "core/ManagerBase.h"
#include "core/SaveLoader.h"
#include "save/SaveGame.h"

#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"

#include <any>
#include <filesystem>
#include <mutex>
#include <string_view>

namespace bulwark {

/// The save manager, last of the loading protocol: its `Init` reads "GameData.dat" from the
/// persistent data folder and hands six managers their records, one after the other; while the
/// game runs it writes the file when the app goes to the background or quits, on the developer key
/// T, when a manager asks (`SaveGameData`, `PerformSave`, or "SAVE_GAME_STATE" from the managers
/// below it), and at the end of a frame in which the player bought, equipped or changed something
/// (a weapon, an attachment, a turret) or a claimed reward landed in the wallet, so that quitting
/// right after keeps it. "GAME_RESET" deletes
/// the file.
///
/// Records travel boxed in std::any as the managers' own record types: AchievementSaveData,
/// DailyTaskManagerSaveData, InventoryData, MissionSaveData, int (the money) and
/// StatisticsSaveData. Restoring, an empty std::any means "no record" (a key the file lacks);
/// saving, every manager must give its record, else nothing is written.
///
/// Nothing is written until the saved state has been handed to the managers (`HasFileLoaded`), so
/// a half-restored or default state never replaces a save that has not been read. All file work
/// goes through SaveFileStore: writes are crash-safe, a damaged file is kept aside and the game
/// starts from the backup or from defaults.
class DataManager final : public ManagerBase, public SaveLoader {
public:
    /// The managers whose records the save holds. Unless set, those of the Managers registry.
    struct SavedManagers {
        engine::Handle<ManagerBase> achievementManager;
        engine::Handle<ManagerBase> dailyTaskManager;
        engine::Handle<ManagerBase> inventoryManager;
        engine::Handle<ManagerBase> sceneController;
        engine::Handle<ManagerBase> missionManager;
        engine::Handle<ManagerBase> economyManager;
        engine::Handle<ManagerBase> statisticsManager;
    };

    DataManager() = default;
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;
    ~DataManager() override;

    /// Uses these managers instead of the registry's (tests, tools).
    void SetSavedManagers(const SavedManagers& managers);

    /// Logs "Data manager init started", computes the file path, loads the save
    /// (`LoadGameData`) and logs "Data manager init ended".
    engine::Routine Init() override;
    /// Not supported: the save manager has no record of its own.
    [[nodiscard]] std::any GetData() override;
    /// Not supported: the save manager has no record of its own.
    engine::Routine UpdateData(std::any data) override;

    /// Reads the save and restores the managers: with a save, Achievement, DailyTask, Inventory,
    /// Economy, Mission and Statistics in turn, each finished before the next starts; with none,
    /// every manager but the achievements starts from its defaults. Raises "LOADING_SAVE_COMPLETED".
    engine::Routine LoadGameData() override;

    /// Writes the save while holding the save mutex. False (and logged) when nothing was written;
    /// the previous save is then untouched.
    bool SaveGameData();
    /// Writes the save: every manager's record, collected now. False (and logged) when nothing was
    /// written: before the saved state has been restored, with no data folder, when a manager
    /// cannot give its record, or when the write fails.
    bool PerformSave();

    /// The save file at the file path exists.
    [[nodiscard]] bool SaveExists() const;
    /// Deletes the save file of the persistent data folder, and its backup, if they exist.
    void DeleteSavedData();

    /// The full path of the save file; empty until `Init` has computed it.
    [[nodiscard]] const std::filesystem::path& FilePath() const noexcept { return m_FilePath; }
    /// The saved state has been handed to the managers; saves are written only then.
    [[nodiscard]] bool HasFileLoaded() const noexcept { return m_HasFileLoaded; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnDestroy() override;

private:
    [[nodiscard]] SavedManagers Participants() const;
    [[nodiscard]] std::filesystem::path DataFolder() const;
    [[nodiscard]] bool CollectSaveGame(SaveGame& game);
    engine::Routine Restore(engine::Handle<ManagerBase> manager, std::string_view key, std::any record, bool& restored);
    void StartFresh(const engine::Handle<ManagerBase>& manager, std::string_view key);
    /// "SAVE_GAME_STATE": a manager below the save asks for the file to be written now.
    void OnSaveRequested();
    /// A purchase, an equip or a turret change: one save at the end of the frame, once every
    /// listener of the event has applied it (the economy's payment, the inventory's equip).
    void SaveAtEndOfFrame();
    engine::Routine SaveWhenFrameEnds();
    void OnGameReset();

    std::mutex m_SaveMutex;
    std::filesystem::path m_FilePath;
    bool m_HasFileLoaded = false;
    EventSubscriptions<10> m_Subscriptions;
    bool m_IsSaveScheduled = false;
    bool m_HasSavedManagers = false;
    SavedManagers m_SavedManagers;
    /// Records of the file whose manager could not take them; written back as they were, so a
    /// failed restore does not turn into lost progress at the next save.
    SaveGame m_Unrestored;
};

} // namespace bulwark
