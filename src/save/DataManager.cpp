#include "save/DataManager.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/NotImplementedError.h"
#include "core/SceneController.h"
#include "core/events/EconomyEvents.h"
#include "core/events/GunEvents.h"
#include "core/events/SaveEvents.h"
#include "core/events/TurretEvents.h"
#include "save/SaveCodec.h"
#include "save/SaveFileStore.h"

#include "economy/EconomyManager.h"
#include "economy/InventoryManager.h"
#include "mission/MissionManager.h"
#include "mission/StatisticsManager.h"
#include "progression/AchievementManager.h"
#include "progression/DailyTaskManager.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretInfo.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponInfo.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/TypeName.h"

#include <exception>
#include <optional>
#include <string>
#include <system_error>

namespace bulwark {
namespace {

namespace fs = std::filesystem;
using engine::Log;

template <typename T>
std::any Box(const std::optional<T>& entry) {
    return entry ? std::any(*entry) : std::any();
}

/// Takes `manager`'s record for `key` into `out`. False when the save must not be written: the
/// manager failed, or gave something that is not its record (writing on would drop its progress).
template <typename T>
bool Collect(ManagerBase* manager, std::string_view key, std::optional<T>& out) {
    out.reset();
    if (manager == nullptr) {
        Log::Error("Save not written: the manager of {} is missing", key);
        return false;
    }
    std::any boxed;
    try {
        boxed = manager->GetData();
    } catch (const std::exception& error) {
        Log::ErrorWithStack("Save not written: the manager of {} cannot give its record: {}", key, error.what());
        return false;
    }
    if (!boxed.has_value()) {
        // Every participant has a record: a missing one would drop its progress from the file.
        Log::ErrorWithStack("Save not written: the manager of {} gave no record", key);
        return false;
    }
    if (const T* record = std::any_cast<T>(&boxed)) {
        out = *record;
        return true;
    }
    Log::ErrorWithStack("Save not written: the manager of {} gave a {}, not a {}", key,
                        engine::ReadableTypeName(boxed.type()), engine::ReadableTypeName(typeid(T)));
    return false;
}

} // namespace

DataManager::~DataManager() = default;

void DataManager::SetSavedManagers(const SavedManagers& managers) {
    m_SavedManagers = managers;
    m_HasSavedManagers = true;
}

DataManager::SavedManagers DataManager::Participants() const {
    if (m_HasSavedManagers) {
        return m_SavedManagers;
    }
    // Read at each use: the registry is filled after this component is created.
    return SavedManagers{Managers::AchievementManager, Managers::DailyTaskManager, Managers::InventoryManager,
                         Managers::SceneController,    Managers::MissionManager,   Managers::EconomyManager,
                         Managers::StatisticsManager};
}

fs::path DataManager::DataFolder() const {
    return m_FilePath.empty() ? engine::Paths::DataDir() : m_FilePath.parent_path();
}

// ---- loading ------------------------------------------------------------------------------------

engine::Routine DataManager::Init() {
    Log::Info("Data manager init started");
    m_HasFileLoaded = false;
    m_Status = ManagerStatus::LOADING;
    co_await engine::NextFrame();

    const fs::path folder = engine::Paths::DataDir();
    m_FilePath = folder.empty() ? fs::path() : folder / SaveFileStore::FILE_NAME;
    Log::Info("File Path {}", m_FilePath.string());
    if (folder.empty()) {
        Log::Error("No persistent data folder (no home folder found): progress will not be saved");
    }

    co_await LoadGameData();

    m_Status = ManagerStatus::STARTED;
    Log::Info("Data manager init ended");
}

engine::Routine DataManager::LoadGameData() {
    m_HasFileLoaded = false;
    m_Unrestored = SaveGame{};
    const SavedManagers managers = Participants();

    std::optional<SaveGame> saved;
    if (const fs::path folder = DataFolder(); !folder.empty()) {
        SaveFileStore store(folder);
        saved = store.Load().game;
    }

    if (!saved) {
        // Nothing readable: every manager but the achievements starts from its defaults, side by side.
        StartFresh(managers.dailyTaskManager, SaveGame::DAILY_TASK_STATE);
        StartFresh(managers.inventoryManager, SaveGame::INVENTORY_STATE);
        StartFresh(managers.sceneController, "SceneController");
        StartFresh(managers.missionManager, SaveGame::MISSION_STATE);
        StartFresh(managers.economyManager, SaveGame::ECONOMY_STATE);
        StartFresh(managers.statisticsManager, SaveGame::STATISTICS_STATE);
        m_HasFileLoaded = true;
        EventManager::NotifyEvent(SaveEvents::LOADING_SAVE_COMPLETED);
        co_return;
    }

    // The inventory goes before the money and the money before the mission: each restore may rely
    // on the ones before it, so each is finished before the next starts.
    bool restored = true;
    co_await Restore(managers.achievementManager, SaveGame::ACHIEVEMENT_STATE, Box(saved->achievementState), restored);
    if (!restored) {
        m_Unrestored.achievementState = saved->achievementState;
    }
    co_await Restore(managers.dailyTaskManager, SaveGame::DAILY_TASK_STATE, Box(saved->dailyTaskState), restored);
    if (!restored) {
        m_Unrestored.dailyTaskState = saved->dailyTaskState;
    }
    co_await Restore(managers.inventoryManager, SaveGame::INVENTORY_STATE, Box(saved->inventoryState), restored);
    if (!restored) {
        m_Unrestored.inventoryState = saved->inventoryState;
    }
    co_await Restore(managers.economyManager, SaveGame::ECONOMY_STATE, Box(saved->economyState), restored);
    if (!restored) {
        m_Unrestored.economyState = saved->economyState;
    }
    co_await Restore(managers.missionManager, SaveGame::MISSION_STATE, Box(saved->missionState), restored);
    if (!restored) {
        m_Unrestored.missionState = saved->missionState;
    }
    co_await Restore(managers.statisticsManager, SaveGame::STATISTICS_STATE, Box(saved->statisticsState), restored);
    if (!restored) {
        m_Unrestored.statisticsState = saved->statisticsState;
    }

    m_HasFileLoaded = true;
    EventManager::NotifyEvent(SaveEvents::LOADING_SAVE_COMPLETED);
}

engine::Routine DataManager::Restore(engine::Handle<ManagerBase> manager, std::string_view key, std::any record,
                                     bool& restored) {
    restored = false;
    ManagerBase* const target = manager.Get();
    if (target == nullptr) {
        Log::ErrorWithStack("Save: the manager of {} is missing; its saved record is kept as it is", key);
        co_return;
    }
    // A manager that fails to restore must not hold the start-up forever; its saved record is
    // written back unchanged at the next save.
    try {
        co_await target->UpdateData(std::move(record));
        restored = true;
    } catch (const std::exception& error) {
        Log::ErrorWithStack("Save: restoring {} failed: {}; its saved record is kept as it is", key, error.what());
    }
}

void DataManager::StartFresh(const engine::Handle<ManagerBase>& manager, std::string_view key) {
    ManagerBase* const target = manager.Get();
    if (target == nullptr) {
        Log::ErrorWithStack("Save: the manager of {} is missing; it cannot start from its defaults", key);
        return;
    }
    try {
        StartRoutine(target->UpdateData(std::any()));
    } catch (const std::exception& error) {
        Log::ErrorWithStack("Save: starting {} from its defaults failed: {}", key, error.what());
    }
}

// ---- saving -------------------------------------------------------------------------------------

bool DataManager::CollectSaveGame(SaveGame& game) {
    const SavedManagers managers = Participants();
    // A record the file held but its manager could not take goes back as it was.
    const auto take = [](ManagerBase* manager, std::string_view key, auto& out, const auto& unrestored) {
        if (unrestored) {
            out = unrestored;
            return true;
        }
        return Collect(manager, key, out);
    };
    return take(managers.achievementManager.Get(), SaveGame::ACHIEVEMENT_STATE, game.achievementState,
                m_Unrestored.achievementState) &&
           take(managers.dailyTaskManager.Get(), SaveGame::DAILY_TASK_STATE, game.dailyTaskState,
                m_Unrestored.dailyTaskState) &&
           take(managers.inventoryManager.Get(), SaveGame::INVENTORY_STATE, game.inventoryState,
                m_Unrestored.inventoryState) &&
           take(managers.missionManager.Get(), SaveGame::MISSION_STATE, game.missionState,
                m_Unrestored.missionState) &&
           take(managers.economyManager.Get(), SaveGame::ECONOMY_STATE, game.economyState,
                m_Unrestored.economyState) &&
           take(managers.statisticsManager.Get(), SaveGame::STATISTICS_STATE, game.statisticsState,
                m_Unrestored.statisticsState);
}

bool DataManager::SaveGameData() {
    const std::lock_guard lock(m_SaveMutex);
    return PerformSave();
}

bool DataManager::PerformSave() {
    if (!m_HasFileLoaded) {
        // Until the managers hold the saved state, theirs is a default or half-restored one.
        Log::Info("Save skipped: the saved state has not been restored yet");
        return false;
    }
    const fs::path folder = DataFolder();
    if (folder.empty()) {
        Log::Error("Save not written: there is no persistent data folder");
        return false;
    }
    SaveGame game;
    if (!CollectSaveGame(game)) {
        return false;
    }
    // The game refuses to load a save with values out of range, so it must not write one.
    if (const std::string problem = SaveCodec::Validate(game); !problem.empty()) {
        Log::ErrorWithStack("Save not written: {}", problem);
        return false;
    }
    SaveFileStore store(folder);
    return store.Save(game).ok; // a failure is logged by the store; the previous save stays
}

bool DataManager::SaveExists() const {
    std::error_code error;
    return !m_FilePath.empty() && fs::exists(m_FilePath, error);
}

void DataManager::DeleteSavedData() {
    const fs::path folder = engine::Paths::DataDir();
    if (folder.empty()) {
        return;
    }
    // The backup goes too, or the deleted progress would come back from it.
    SaveFileStore store(folder);
    (void)store.Delete();
}

// ---- triggers -----------------------------------------------------------------------------------

void DataManager::OnCreate() {
    Managers::SaveLoader = this;
    m_Subscriptions = {
        EventManager::Subscribe(SaveEvents::GAME_RESET, this, &DataManager::OnGameReset),
        EventManager::Subscribe(SaveEvents::SAVE_GAME_STATE, this, &DataManager::OnSaveRequested),
        EventManager::Subscribe<WeaponInfo&, bool>(GunEvents::GUN_PURCHASED,
                                                   [this](WeaponInfo&, bool) { SaveAtEndOfFrame(); }),
        EventManager::Subscribe<Weapon&>(GunEvents::GUN_EQUIPPED, [this](Weapon&) { SaveAtEndOfFrame(); }),
        EventManager::Subscribe<Weapon&, WeaponAttachmentType>(
            GunEvents::GUN_ATTACHMENT_CHANGE, [this](Weapon&, WeaponAttachmentType) { SaveAtEndOfFrame(); }),
        EventManager::Subscribe<TurretInfo&>(TurretEvents::TURRET_PURCHASED,
                                             [this](TurretInfo&) { SaveAtEndOfFrame(); }),
        EventManager::Subscribe<TurretBase&>(TurretEvents::TURRET_PLACED, [this](TurretBase&) { SaveAtEndOfFrame(); }),
        EventManager::Subscribe<TurretBase&>(TurretEvents::TURRET_SOLD, [this](TurretBase&) { SaveAtEndOfFrame(); }),
        EventManager::Subscribe<TurretBase&>(TurretEvents::TURRET_UPGRADED,
                                             [this](TurretBase&) { SaveAtEndOfFrame(); }),
        // A claim saves its level at once; its money lands after the coin flight.
        EventManager::Subscribe<int>(EconomyEvents::CLAIM_REWARD, [this](int) { SaveAtEndOfFrame(); }),
    };
}

void DataManager::OnDestroy() { m_Subscriptions.Reset(); }

void DataManager::OnFrame() {
    // Developer shortcut.
    if (engine::Input::GetKeyDown(engine::KeyCode::T)) {
        (void)SaveGameData();
    }
}

void DataManager::OnAppPause(bool paused) {
    if (paused && m_HasFileLoaded) {
        (void)PerformSave();
    }
}

void DataManager::OnAppQuit() {
    if (m_HasFileLoaded) {
        (void)PerformSave();
    }
}

void DataManager::OnSaveRequested() {
    (void)SaveGameData(); // a failed save is logged
}

void DataManager::SaveAtEndOfFrame() {
    // Equips and placements while the save is being restored are the restore itself.
    if (!m_HasFileLoaded || m_IsSaveScheduled) {
        return;
    }
    m_IsSaveScheduled = true;
    StartRoutine(SaveWhenFrameEnds());
}

engine::Routine DataManager::SaveWhenFrameEnds() {
    co_await engine::EndOfFrame{};
    m_IsSaveScheduled = false;
    if (m_HasFileLoaded) {
        (void)SaveGameData(); // a failed save is logged
    }
}

void DataManager::OnGameReset() {
    const fs::path folder = DataFolder();
    if (!folder.empty()) {
        SaveFileStore store(folder);
        (void)store.Delete();
    }
    // The managers still hold the old progress until the start-up runs again; a pause or quit in
    // between must not write it back.
    m_HasFileLoaded = false;
    m_Unrestored = SaveGame{};
}

// ---- not supported ------------------------------------------------------------------------------

std::any DataManager::GetData() { throw NotImplementedError("DataManager::GetData"); }

engine::Routine DataManager::UpdateData(std::any /*data*/) { throw NotImplementedError("DataManager::UpdateData"); }

} // namespace bulwark
