#include "RandomSaveGame.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/NotImplementedError.h"
#include "progression/AchievementManager.h"
#include "save/DataManager.h"
#include "save/SaveCodec.h"
#include "save/SaveFileStore.h"
#include "scenes/RootSceneBuilder.h"
#include "turrets/TurretInfo.h"

#include "core/LogCapture.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bulwark {
namespace {

namespace fs = std::filesystem;

// Waits are counted in steps of this fixed length, so a test does not depend on the speed of the
// machine.
constexpr float FRAME = 1.0f / 60.0f;

// A file that cannot be opened reads as no bytes, the same as an empty one. Tests that care about
// the difference check fs::exists as well.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Empty when the bytes do not decode to a game, so a missing or damaged file gives no value and
// does not throw.
std::optional<SaveGame> ReadSave(const fs::path& path) { return SaveCodec::Decode(ReadBytes(path)).game; }

// Stands in for one of the six managers: returns the record it holds, takes the one it is given,
// and writes the start and end of each restore into a shared journal. A restore lasts a couple of
// frames so that waiting for it (or not) shows.
class StandInManager final : public ManagerBase {
public:
    // The journal is held by reference and must outlive the manager. The fixture owns it and
    // destroys the engine, with its objects, first.
    StandInManager(std::string name, std::any record, std::vector<std::string>& journal)
        : m_Name(std::move(name)), m_Record(std::move(record)), m_Journal(journal) {}

    engine::Routine Init() override {
        m_Status = ManagerStatus::STARTED;
        co_return;
    }
    [[nodiscard]] std::any GetData() override { return m_Record; }
    // The record is taken by value so that it stays in the coroutine across the waits. An empty
    // one means nothing was saved for this manager, and the record it already holds is kept.
    engine::Routine UpdateData(std::any data) override {
        m_Journal.push_back("start " + m_Name);
        ++updates;
        // Noted before the first wait, so a test can see what was handed over while the restore is
        // still running. It is a copy because data may be moved from later.
        received = data;
        co_await engine::NextFrame();
        // Keeps the restore unfinished for as long as a test wants, which holds up a DataManager
        // that waits for it.
        co_await engine::WaitWhile([this] { return hold; });
        co_await engine::NextFrame();
        // Fails after the waits, as a restore that breaks midway would. The journal then has a
        // start without an end, and the held record stays as it was.
        if (failRestore) {
            throw std::runtime_error("cannot take this record");
        }
        if (data.has_value()) {
            m_Record = std::move(data);
        }
        m_Journal.push_back("end " + m_Name);
    }

    // Changes what the next save collects from this manager, as play would, without going through
    // a restore.
    void SetRecord(std::any record) { m_Record = std::move(record); }

    // Counts restores that were started, including those still held or about to fail.
    int updates = 0;
    // What the last restore was given. No value means either an empty record or no restore at all,
    // and updates tells the two apart.
    std::any received;
    bool hold = false;
    bool failRestore = false;

private:
    std::string m_Name;
    std::any m_Record;
    std::vector<std::string>& m_Journal;
};

// A DataManager with six stand-in managers (and a scene controller), a data folder of its own and
// the input system, so the key T can be pressed.
class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the managers are created, so listeners left by another test are gone and
        // the new ones are not wiped.
        EventManager::ResetForTesting();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folder.
        m_Dir = fs::temp_directory_path() /
                ("bulwark-data-manager-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
        // Must be set before Init runs, since that is when the manager works out the path of its
        // file.
        ASSERT_TRUE(engine::Paths::SetDataDir(m_Dir).IsOk());
        m_Defaults = savetest::RandomSaveGame(3).Full(2);
        m_Saved = savetest::RandomSaveGame(4).Full(5);

        m_Engine = std::make_unique<engine::Engine>();
        m_Engine->AddSystem(m_Input);
        engine::SceneObject& object = m_Engine->CreateObject("Managers");
        data = &object.AddComponent<DataManager>();
        achievement = &Add(object, "Achievement", m_Defaults.achievementState);
        dailyTask = &Add(object, "DailyTask", m_Defaults.dailyTaskState);
        inventory = &Add(object, "Inventory", m_Defaults.inventoryState);
        scenes = &object.AddComponent<StandInManager>("SceneController", std::any(), journal);
        mission = &Add(object, "Mission", m_Defaults.missionState);
        economy = &Add(object, "Economy", m_Defaults.economyState);
        statistics = &Add(object, "Statistics", m_Defaults.statisticsState);
        data->SetSavedManagers({achievement, dailyTask, inventory, scenes, mission, economy, statistics});
        // Also written to the journal, so tests can see whether the event came before or after the
        // restores ended. Tests that add a listener of their own use HandlerId{2}.
        EventManager::AddListener("LOADING_SAVE_COMPLETED", this, HandlerId{1}, [this] {
            ++completedEvents;
            journal.push_back("LOADING_SAVE_COMPLETED");
        });
    }
    void TearDown() override {
        // The engine goes first, while the journal, the event bus and the data folder its objects
        // use are still there. The folder is deleted last.
        m_Engine.reset();
        EventManager::ResetForTesting();
        engine::Paths::Reset();
        fs::remove_all(m_Dir);
    }

    template <typename T>
    StandInManager& Add(engine::SceneObject& object, const std::string& name, const std::optional<T>& record) {
        // Unwraps the optional, so the std::any holds the record type itself. An any holding an
        // optional would not match the types the tests cast to.
        return object.AddComponent<StandInManager>(name, std::any(*record), journal);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            m_Engine->Step(FRAME);
        }
    }
    // Runs the save manager's initialisation until it is ready and the restores have settled.
    void Load() {
        data->StartRoutine(data->Init());
        // At most 600 frames, ten seconds of game time, so a load that never finishes fails the
        // test and does not hang it.
        for (int i = 0; i < 600 && !data->IsReady(); ++i) {
            Step();
        }
        // A failed assertion here returns from Load only. The calling test goes on and its own
        // checks decide the rest.
        ASSERT_TRUE(data->IsReady());
        // With no save to load, the manager becomes ready while the restores are still running.
        // They need a few more frames to end.
        Step(10);
    }
    // Goes through the store the game uses, so calling it twice leaves both a main file and a
    // backup.
    void WriteSave(const SaveGame& game) { ASSERT_TRUE(SaveFileStore(m_Dir).Save(game).ok); }

    [[nodiscard]] fs::path MainPath() const { return m_Dir / "GameData.dat"; }
    [[nodiscard]] fs::path BackupPath() const { return m_Dir / "GameData.dat.bak"; }
    // Finds the damaged saves that were set aside by the marker in their names, since the rest of
    // the name is not fixed.
    [[nodiscard]] std::vector<fs::path> KeptAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(m_Dir)) {
            if (entry.path().filename().string().find(".unreadable-") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    test::LogCapture log;
    engine::InputSystem m_Input;
    std::unique_ptr<engine::Engine> m_Engine;
    fs::path m_Dir;
    SaveGame m_Defaults; // what the stand-ins hold before anything is restored
    SaveGame m_Saved;    // a different, full save
    std::vector<std::string> journal;
    int completedEvents = 0;
    DataManager* data = nullptr;
    StandInManager* achievement = nullptr;
    StandInManager* dailyTask = nullptr;
    StandInManager* inventory = nullptr;
    StandInManager* scenes = nullptr;
    StandInManager* mission = nullptr;
    StandInManager* economy = nullptr;
    StandInManager* statistics = nullptr;
};

TEST_F(DataManagerTest, WithNoSaveTheManagersStartFromDefaultsAndTheFirstPauseWritesAllSixKeys) {
    data->StartRoutine(data->Init());
    // No frame has been stepped yet: the routine runs up to its first wait as soon as it is
    // started, so the status has already changed.
    EXPECT_EQ(data->GetStatus(), ManagerStatus::LOADING);
    EXPECT_TRUE(data->FilePath().empty()) << "the path is computed after one frame";
    for (int i = 0; i < 10 && !data->IsReady(); ++i) {
        Step();
    }
    ASSERT_TRUE(data->IsReady());
    EXPECT_EQ(data->FilePath(), MainPath());
    EXPECT_EQ(completedEvents, 1);
    EXPECT_TRUE(data->HasFileLoaded());
    // Started side by side, in this order, and not waited for; the achievements are left alone.
    const std::vector<std::string> started = {"start DailyTask", "start Inventory", "start SceneController",
                                              "start Mission",   "start Economy",   "start Statistics",
                                              "LOADING_SAVE_COMPLETED"};
    // The list has no "end" entries: the event is raised while all six restores are still waiting
    // for their next frame.
    EXPECT_EQ(journal, started);
    EXPECT_EQ(achievement->updates, 0);
    for (const StandInManager* manager : {dailyTask, inventory, scenes, mission, economy, statistics}) {
        EXPECT_EQ(manager->updates, 1);
        EXPECT_FALSE(manager->received.has_value());
    }
    EXPECT_EQ(log.Count("Data manager init started"), 1u);
    EXPECT_EQ(log.Count("File Path " + MainPath().string()), 1u);
    EXPECT_EQ(log.Count("Data manager init ended"), 1u);

    Step(10);
    EXPECT_EQ(completedEvents, 1);
    EXPECT_FALSE(fs::exists(MainPath())) << "loading writes nothing";
    // False reports a return to the foreground. Only going to the background, true, should save.
    m_Engine->NotifyAppPause(false);
    EXPECT_FALSE(fs::exists(MainPath())) << "coming back from the background writes nothing";
    m_Engine->NotifyAppPause(true);
    const std::optional<SaveGame> written = ReadSave(MainPath());
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, m_Defaults) << "all six keys, each with its manager's record";
}

TEST_F(DataManagerTest, SavedRecordsAreRestoredInOrderEachFinishedBeforeTheNextStarts) {
    m_Saved.statisticsState.reset(); // a missing key: that manager gets no record
    WriteSave(m_Saved);
    Load();
    // The order differs from a fresh start: Economy comes before Mission, and the scene controller
    // takes no part because it has no record in the save. Statistics is still called, with an
    // empty record.
    const std::vector<std::string> expected = {
        "start Achievement", "end Achievement", "start DailyTask", "end DailyTask", "start Inventory",
        "end Inventory",     "start Economy",   "end Economy",     "start Mission", "end Mission",
        "start Statistics",  "end Statistics",  "LOADING_SAVE_COMPLETED"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(scenes->updates, 0);
    EXPECT_EQ(completedEvents, 1);
    EXPECT_EQ(std::any_cast<AchievementSaveData>(achievement->received), *m_Saved.achievementState);
    EXPECT_EQ(std::any_cast<DailyTaskManagerSaveData>(dailyTask->received), *m_Saved.dailyTaskState);
    EXPECT_EQ(std::any_cast<InventoryData>(inventory->received), *m_Saved.inventoryState);
    EXPECT_EQ(std::any_cast<int>(economy->received), *m_Saved.economyState);
    EXPECT_EQ(std::any_cast<MissionSaveData>(mission->received), *m_Saved.missionState);
    EXPECT_FALSE(statistics->received.has_value());
    EXPECT_EQ(log.Count("Save loaded from " + MainPath().string()), 1u);

    // Saving what was restored gives the file back (statistics: the manager's own defaults).
    ASSERT_TRUE(data->SaveGameData());
    SaveGame expectedSave = m_Saved;
    // The statistics key was missing, so that manager kept its defaults, and the new file has them
    // in place of the gap.
    expectedSave.statisticsState = m_Defaults.statisticsState;
    EXPECT_EQ(ReadSave(MainPath()), expectedSave);
}

TEST_F(DataManagerTest, ASaveMadeBeforeTheProgressionRecordsLoadsWithFreshCountersAndSavesBoth) {
    AchievementManager& achievements = m_Engine->CreateObject("Achievements").AddComponent<AchievementManager>();
    achievements.StartRoutine(achievements.Init());
    Step(2);
    ASSERT_TRUE(achievements.IsReady());
    data->SetSavedManagers({&achievements, dailyTask, inventory, scenes, mission, economy, statistics});
    m_Saved.achievementState.reset();
    m_Saved.dailyTaskState.reset();
    WriteSave(m_Saved);
    Load();
    EXPECT_EQ(dailyTask->updates, 1);
    EXPECT_FALSE(dailyTask->received.has_value());
    AchievementSaveData fresh;
    // The expected fresh state is ten achievements at level 0, the rest as default-constructed.
    fresh.achievementLevels.assign(10, 0);
    EXPECT_EQ(std::any_cast<AchievementSaveData>(achievements.GetData()), fresh);
    EXPECT_EQ(std::any_cast<InventoryData>(inventory->received), *m_Saved.inventoryState);

    ASSERT_TRUE(data->PerformSave());
    const std::optional<SaveGame> written = ReadSave(MainPath());
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->achievementState, fresh);
    EXPECT_EQ(written->dailyTaskState, m_Defaults.dailyTaskState);
}

TEST_F(DataManagerTest, NothingIsWrittenBeforeTheSavedStateHasBeenRestored) {
    WriteSave(m_Saved);
    const std::vector<std::uint8_t> before = ReadBytes(MainPath());
    m_Engine->NotifyAppPause(true); // not even initialised
    // Stops the load in the middle: achievements and daily tasks are restored, inventory has
    // started, and the managers after it still hold defaults. A save made now would overwrite
    // progress with those defaults.
    inventory->hold = true;
    data->StartRoutine(data->Init());
    Step(20);
    ASSERT_EQ(inventory->updates, 1);
    ASSERT_FALSE(data->HasFileLoaded());

    // From here on each way of saving is tried in turn: pause, quit, the key T and the two direct
    // calls.
    m_Engine->NotifyAppPause(true);
    m_Engine->NotifyAppQuit();
    engine::Input::InjectKey(engine::KeyCode::T, true);
    Step();
    engine::Input::InjectKey(engine::KeyCode::T, false);
    EXPECT_FALSE(data->SaveGameData());
    EXPECT_FALSE(data->PerformSave());
    EXPECT_EQ(ReadBytes(MainPath()), before);
    // Equal bytes alone would not prove that nothing was written. A save also turns the old file
    // into the backup, so a missing backup shows there was none.
    EXPECT_FALSE(fs::exists(BackupPath()));

    inventory->hold = false;
    for (int i = 0; i < 60 && !data->IsReady(); ++i) {
        Step();
    }
    ASSERT_TRUE(data->HasFileLoaded());
    m_Engine->NotifyAppPause(true);
    EXPECT_TRUE(fs::exists(BackupPath())) << "once restored, a pause saves (the old file becomes the backup)";
}

TEST_F(DataManagerTest, TheKeyTAndQuittingSave) {
    Load();
    // Loading has written nothing, so the file found below can only come from the key press.
    ASSERT_FALSE(fs::exists(MainPath()));
    economy->SetRecord(std::any(77));
    engine::Input::InjectKey(engine::KeyCode::T, true);
    Step();
    ASSERT_TRUE(fs::exists(MainPath()));
    EXPECT_EQ(ReadSave(MainPath())->economyState, 77);

    economy->SetRecord(std::any(78));
    // No frame is stepped after this, so the value 78 must have been written by the quit itself.
    m_Engine->NotifyAppQuit();
    EXPECT_EQ(ReadSave(MainPath())->economyState, 78);
}

TEST_F(DataManagerTest, ASaveRequestOnTheBusWritesOnceTheSavedStateIsRestored) {
    EventManager::NotifyEvent("SAVE_GAME_STATE");
    EXPECT_FALSE(fs::exists(MainPath())) << "nothing is restored yet";
    Load();
    economy->SetRecord(std::any(79));
    EventManager::NotifyEvent("SAVE_GAME_STATE");
    // Checked without stepping a frame: a request on the bus is written at once, unlike a
    // purchase, which waits for the end of the frame.
    ASSERT_TRUE(fs::exists(MainPath()));
    EXPECT_EQ(ReadSave(MainPath())->economyState, 79);
}

TEST_F(DataManagerTest, APurchaseIsSavedOnceAtTheEndOfItsFrameAfterEveryListenerApplied) {
    TurretInfo turret;
    EventManager::NotifyEvent<TurretInfo&>("TURRET_PURCHASED", turret);
    Step();
    EXPECT_FALSE(fs::exists(MainPath())) << "a purchase before the restore writes nothing";

    Load();
    // A listener that runs after the save manager's (the economy's payment) is in the file.
    EventManager::AddListener<TurretInfo&>("TURRET_PURCHASED", this, HandlerId{2},
                                           [this](TurretInfo&) { economy->SetRecord(std::any(81)); });
    EventManager::NotifyEvent<TurretInfo&>("TURRET_PURCHASED", turret);
    EventManager::NotifyEvent<TurretInfo&>("TURRET_PURCHASED", turret);
    EXPECT_FALSE(fs::exists(MainPath())) << "the save waits for the end of the frame";
    Step();
    ASSERT_TRUE(fs::exists(MainPath()));
    EXPECT_EQ(ReadSave(MainPath())->economyState, 81);
    // A second write would have moved the first file to the backup, so its absence shows that the
    // two purchases shared one save.
    EXPECT_FALSE(fs::exists(BackupPath())) << "two purchases in one frame write once";
}

TEST_F(DataManagerTest, AClaimedRewardIsSavedOnceItLandsInTheWallet) {
    Load();
    // Stands for the wallet taking the reward: 1000 + 500 gives the 1500 expected in the file. It
    // too is added after the load, so the save has to wait for it.
    EventManager::AddListener<int>("CLAIM_REWARD", this, HandlerId{2},
                                   [this](int amount) { economy->SetRecord(std::any(1000 + amount)); });
    EventManager::NotifyEvent<int>("CLAIM_REWARD", 500);
    Step();
    ASSERT_TRUE(fs::exists(MainPath()));
    EXPECT_EQ(ReadSave(MainPath())->economyState, 1500);
}

TEST_F(DataManagerTest, GameResetDeletesTheSaveAndItsBackupAndWritesNothingUntilReloaded) {
    Load();
    ASSERT_TRUE(data->PerformSave());
    // The first save creates the main file and the second turns it into the backup, so the reset
    // has both to delete.
    ASSERT_TRUE(data->PerformSave());
    ASSERT_TRUE(fs::exists(MainPath()) && fs::exists(BackupPath()));
    ASSERT_TRUE(data->SaveExists());

    EventManager::NotifyEvent("GAME_RESET");
    EXPECT_FALSE(fs::exists(MainPath()));
    EXPECT_FALSE(fs::exists(BackupPath())) << "a reset must not come back from the backup";
    EXPECT_FALSE(data->SaveExists());
    // The managers still hold the old progress at this point. Saving is blocked until the next
    // load, or this pause would bring the deleted game back.
    m_Engine->NotifyAppPause(true);
    EXPECT_FALSE(fs::exists(MainPath())) << "the old progress is not written back before the reload";

    Load();
    // The counter is not cleared between the two loads, so 0 means that neither of them found a
    // save to restore achievements from.
    EXPECT_EQ(achievement->updates, 0) << "the reload is a fresh start";
    m_Engine->NotifyAppPause(true);
    EXPECT_TRUE(fs::exists(MainPath()));

    // Once the save manager is gone, the reset no longer reaches it.
    m_Engine->Destroy(*data);
    // One frame lets the destruction take effect before the event is sent again.
    Step();
    EventManager::NotifyEvent("GAME_RESET");
    EXPECT_TRUE(fs::exists(MainPath()));
}

TEST_F(DataManagerTest, DeleteSavedDataRemovesTheSaveOfTheDataFolder) {
    WriteSave(m_Saved);
    // The second write moves the first to the backup, so both files exist before the deletion.
    WriteSave(m_Saved);
    data->DeleteSavedData(); // works before initialisation too
    EXPECT_FALSE(fs::exists(MainPath()));
    EXPECT_FALSE(fs::exists(BackupPath()));
    data->DeleteSavedData(); // nothing to delete
}

TEST_F(DataManagerTest, AnUnreadableSaveIsKeptAsideAndTheGameStartsFromTheBackupOrDefaults) {
    const std::vector<std::uint8_t> good = SaveCodec::Encode(m_Saved);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> main;
        bool backup;
    };
    // Each case is a different kind of damage: text that is no save, the first half of a real one,
    // no bytes at all, and a broken main file beside a good backup.
    const std::vector<Case> cases = {
        {"garbage", {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'}, false},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), false},
        {"empty", {}, false},
        {"damaged, good backup", {0xFF, 0x00, 0x01}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is rebuilt by hand for each case, as the cases need a clean folder and fresh
        // managers. The test framework's own SetUp and TearDown still frame the whole test.
        TearDown();
        // SetUp does not reset the journal, the event count or the log, so leftovers of the
        // previous case would spoil the counts below.
        journal.clear();
        completedEvents = 0;
        log.Clear();
        SetUp();
        WriteBytes(MainPath(), c.main);
        if (c.backup) {
            WriteBytes(BackupPath(), good);
        }
        Load();

        const std::vector<fs::path> aside = KeptAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), c.main) << "kept as it was";
        EXPECT_EQ(log.Count(aside[0].string()), 1u) << "the log says where";
        EXPECT_EQ(completedEvents, 1);
        if (c.backup) {
            EXPECT_EQ(log.Count("(the backup)"), 1u);
            EXPECT_EQ(std::any_cast<MissionSaveData>(mission->received), *m_Saved.missionState);
            // One restore of the achievements shows that the backup was loaded as a real save. On
            // a fresh start that manager is left alone.
            EXPECT_EQ(achievement->updates, 1);
        } else {
            EXPECT_EQ(log.Count("starting fresh"), 1u);
            EXPECT_EQ(achievement->updates, 0);
            EXPECT_FALSE(mission->received.has_value());
        }
        m_Engine->NotifyAppPause(true);
        EXPECT_TRUE(ReadSave(MainPath()).has_value()) << "a good save replaces the damaged one";
        // Saving neither removes the damaged file that was set aside nor adds another.
        EXPECT_EQ(KeptAside().size(), 1u);
    }
}

TEST_F(DataManagerTest, ARecordItsManagerCannotTakeIsWrittenBackUnchanged) {
    WriteSave(m_Saved);
    mission->failRestore = true;
    Load();
    EXPECT_EQ(log.Count("restoring MissionState failed"), 1u);
    EXPECT_EQ(std::any_cast<StatisticsSaveData>(statistics->received), *m_Saved.statisticsState)
        << "the managers after it are still restored";
    EXPECT_TRUE(data->HasFileLoaded());
    EXPECT_EQ(completedEvents, 1);

    ASSERT_TRUE(data->PerformSave());
    // The record that could not be restored is remembered and written in place of what the manager
    // now holds.
    EXPECT_EQ(ReadSave(MainPath())->missionState, m_Saved.missionState) << "not the manager's defaults";
}

TEST_F(DataManagerTest, ASaveThatCannotBeMadeIsLoggedAndLeavesTheOldFile) {
    Load();
    ASSERT_TRUE(data->PerformSave());
    const std::vector<std::uint8_t> before = ReadBytes(MainPath());

    // A manager handing over something that is not its record.
    mission->SetRecord(std::any(std::string("not a mission")));
    EXPECT_FALSE(data->SaveGameData());
    // Checked before the next refusal, whose message contains the same words and would raise the
    // count to 2.
    EXPECT_EQ(log.Count("Save not written: the manager of MissionState gave"), 1u);
    mission->SetRecord(std::any());
    EXPECT_FALSE(data->PerformSave());
    EXPECT_EQ(log.Count("Save not written: the manager of MissionState gave no record"), 1u);
    // The record has the right type but a bad value, so the save has to check contents as well as
    // types.
    m_Defaults.missionState->waveIndex = -5; // out of range: the game would refuse to load it
    mission->SetRecord(std::any(*m_Defaults.missionState));
    EXPECT_FALSE(data->PerformSave());
    EXPECT_EQ(ReadBytes(MainPath()), before);

    // The data folder cannot be created: the write fails, the caller is told.
    mission->SetRecord(std::any(*m_Saved.missionState));
    std::ofstream(m_Dir / "blocker") << "a file, not a folder";
    // The parent of this folder is an ordinary file, so the folder cannot be created. Setting the
    // path still succeeds, and the failure shows only when a save is written.
    ASSERT_TRUE(engine::Paths::SetDataDir(m_Dir / "blocker" / "data").IsOk());
    // Init has to run again, because the path of the file is worked out there and still points to
    // the old folder.
    data->StartRoutine(data->Init());
    for (int i = 0; i < 60 && !data->IsReady(); ++i) {
        Step();
    }
    Step(10);
    ASSERT_TRUE(data->HasFileLoaded());
    EXPECT_FALSE(data->PerformSave());
    EXPECT_GE(log.Count("Save failed"), 1u);
    m_Engine->NotifyAppQuit(); // logged, never a crash
}

TEST_F(DataManagerTest, RecordOperationsAreNotSupported) {
    EXPECT_THROW((void)data->GetData(), NotImplementedError);
    // The call itself throws, without the routine being started.
    EXPECT_THROW((void)data->UpdateData({}), NotImplementedError);
}

// The real root scene and its managers, with no save in the data folder.
TEST(DataManagerStartUpTest, WithNoSaveTheStartUpCompletesAndAPauseWritesAReadableSave) {
    const fs::path dir = fs::temp_directory_path() / ("bulwark-data-startup-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_TRUE(engine::Paths::SetDataDir(dir).IsOk());
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    // Clears listeners before the engine exists, so the two added below and those of the real
    // managers all stay registered.
    EventManager::ResetForTesting();
    engine::Prefs::Reset();
    test::LogCapture log;
    int completed = 0;
    bool finished = false;
    // The address of each local variable serves as the listener's owner, as there is no fixture
    // object to use here.
    EventManager::AddListener("LOADING_SAVE_COMPLETED", &completed, HandlerId{1}, [&completed] { ++completed; });
    EventManager::AddListener("LOADING_FINISHED", &finished, HandlerId{1}, [&finished] { finished = true; });
    {
        // The inner block destroys the engine and its managers before the bus, the preferences and
        // the paths are reset and the folder is deleted.
        engine::Engine engine;
        engine.BuildRootScene(&BuildRootScene);
        for (int i = 0; i < 600 && !finished; ++i) {
            engine.Step(FRAME);
        }
        ASSERT_TRUE(finished);
        EXPECT_EQ(completed, 1);
        ASSERT_NE(Managers::DataManager.Get(), nullptr);
        EXPECT_TRUE(Managers::DataManager->HasFileLoaded());
        // Starting up must not create a save by itself. The file appears only with the pause
        // below.
        EXPECT_FALSE(fs::exists(dir / "GameData.dat"));
        engine.NotifyAppPause(true);
        EXPECT_TRUE(SaveCodec::Decode(ReadBytes(dir / "GameData.dat")).Ok());
    }
    EventManager::ResetForTesting();
    engine::Prefs::Reset();
    engine::Paths::Reset();
    fs::remove_all(dir);
}

} // namespace
} // namespace bulwark
