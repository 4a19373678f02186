/*
 * Boots the real root scene and checks the order of its start-up events, the manager registry, the
 * listener volume, the warning about a stuck manager and the restart on GAME_RESET. A test adds
 * its listeners to the bus, calls Start to build the scene, steps frames until a listener has set
 * the shared finished flag, then looks at the managers or reads the trace back as JSON. Bus,
 * preferences, data folder and trace file are process-wide or on disk, so the fixture resets them
 * around each test. The last test needs none of this and asks bare managers for operations they do
 * not support.
 */
#include "core/CommandManager.h"
#include "save/DataManager.h"
#include "core/EventManager.h"
#include "core/EventTracer.h"
#include "core/Managers.h"
#include "core/NotImplementedError.h"
#include "core/ObjectManager.h"
#include "core/PreferencesManager.h"
#include "core/SceneController.h"
#include "economy/EconomyManager.h"
#include "economy/InventoryManager.h"
#include "mission/MissionManager.h"
#include "mission/StatisticsManager.h"
#include "scenes/RootSceneBuilder.h"

#include "LogCapture.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace bulwark {
namespace {

// At this length 600 frames make 10 s, the limit RunStartUp has by default.
constexpr float FRAME = 1.0f / 60.0f;

// Builds the real root scene, traces every raise to a file and steps the engine.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        // The bus and the preferences are static, so listeners or settings left by an earlier test
        // would otherwise reach this one.
        EventManager::ResetForTesting();
        engine::Prefs::Reset();
        // The process id and the test name keep tests that run in parallel processes from sharing
        // a trace.
        m_TracePath = std::filesystem::temp_directory_path() /
                      ("bulwark_startup_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                       ".jsonl");
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(EventTracer::Open(m_TracePath.string()));
        // The save manager reads and writes the data folder: keep it away from the user's saves.
        m_DataDir = std::filesystem::path(m_TracePath).replace_extension(".data");
        // The folder has the trace's name with .data in place of .jsonl, so it is just as unique.
        // It is created before it is handed over as the data folder.
        std::filesystem::create_directories(m_DataDir);
        ASSERT_TRUE(engine::Paths::SetDataDir(m_DataDir).IsOk());
    }
    void TearDown() override {
        // A test that has called Trace closes the tracer a second time here, so Close has to bear
        // being repeated.
        EventTracer::Close();
        std::filesystem::remove(m_TracePath);
        // The engine goes while the bus, the preferences and the data folder are still there, so
        // whatever its components do on destruction finds them.
        m_Engine.reset();
        EventManager::ResetForTesting();
        engine::Prefs::Reset();
        std::filesystem::remove_all(m_DataDir);
    }

    // Builds the scene but steps no frame, so a test can look at the state before the first one. A
    // test may pass its own builder to change the scene. When starting again, reset m_Engine
    // first: the assignment would otherwise construct the new engine while the old one is still
    // alive.
    void Start(const engine::SceneBuilder& builder = &BuildRootScene) {
        m_Engine = std::make_unique<engine::Engine>();
        m_Engine->BuildRootScene(builder);
    }
    // Steps until the start-up has announced its end, at most `frames` frames.
    void RunStartUp(int frames = 600) {
        // The flag is tested before each step, so no frame follows the one that raised the event.
        // Running out of frames is not an error here; the caller has to assert the flag.
        for (int i = 0; i < frames && !Finished(); ++i) {
            m_Engine->Step(FRAME);
        }
    }
    [[nodiscard]] bool Finished() const {
        return m_FinishedSeen;
    }

    // Closes the tracer before reading so that the file is complete, which also means it belongs
    // after the last step whose events matter. A line that is not valid JSON throws and fails the
    // test.
    std::vector<nlohmann::json> Trace() {
        EventTracer::Close();
        std::vector<nlohmann::json> lines;
        std::ifstream in(m_TracePath);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    std::unique_ptr<engine::Engine> m_Engine;
    std::filesystem::path m_TracePath;
    std::filesystem::path m_DataDir;
    // Nothing in the fixture sets this: each test that waits for the end adds a LOADING_FINISHED
    // listener that does. A second start in one test has to clear it, or RunStartUp returns
    // without a step.
    bool m_FinishedSeen = false;
};

TEST_F(StartUpTest, TheTraceShowsTheStartUpSequence) {
    // Added before Start, so that no raise can come too early to be seen.
    EventManager::AddListener("LOADING_FINISHED", this, HandlerId{1}, [this] { m_FinishedSeen = true; });
    Start();
    RunStartUp();
    ASSERT_TRUE(m_FinishedSeen);
    ASSERT_TRUE(Managers::GameInit());
    // Half a second more, in which a repeated announcement would show up in the counts of one
    // below.
    for (int i = 0; i < 30; ++i) {
        m_Engine->Step(FRAME); // nothing more is announced later
    }

    const auto lines = Trace();
    std::vector<std::string> names;
    for (const auto& line : lines) {
        names.push_back(line["event"]);
    }
    // Gives names.size() for an event that was never raised. Such a name on the right of a
    // less-than would still pass, so the counts of one are needed beside the order checks.
    const auto first = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    ASSERT_LT(first("LOADING_STARTED"), static_cast<long>(names.size()));

    int last = 0;
    bool sawComplete = false;
    long completeAt = -1;
    // Progress comes in two forms: (n, 14) with n rising, then a single closing (1, 1). As `last`
    // starts at 0, the first n must be at least 1; gaps are allowed, so 3 followed by 5 passes.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (names[i] != "LOADING_PROGRESS") {
            continue;
        }
        const int done = lines[i]["args"][0];
        const int total = lines[i]["args"][1];
        if (total == 14) {
            EXPECT_FALSE(sawComplete) << "(n, 14) after (1, 1)";
            EXPECT_GT(done, last) << "progress must rise and never repeat";
            last = done;
        } else {
            EXPECT_EQ(done, 1);
            EXPECT_EQ(total, 1);
            EXPECT_FALSE(sawComplete) << "(1, 1) raised twice";
            sawComplete = true;
            completeAt = static_cast<long>(i);
        }
    }
    // The count stops at 13 of 14 because the save manager, in the last place, has not begun at
    // that point; the (1, 1) closes the progress instead of a (14, 14).
    EXPECT_EQ(last, 13);
    EXPECT_TRUE(sawComplete);
    EXPECT_EQ(std::count(names.begin(), names.end(), "MAIN_SCENE_LOAD_FINISHED"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "LOADING_FINISHED"), 1);
    // These are positions in the trace, not frames, so the order is checked even between events of
    // the same frame.
    EXPECT_LT(first("MAIN_SCENE_LOAD_FINISHED"), completeAt);
    EXPECT_LT(completeAt, first("LOADING_FINISHED"));
    // The map load at start-up is not responsible for the loading screen: only its own events.
    EXPECT_EQ(std::count(names.begin(), names.end(), "LOADING_STARTED"), 1);
    EXPECT_LT(first("SCENE_LOAD_FINISHED"), first("MAIN_SCENE_LOAD_FINISHED"));
    // The announcement comes in the frame after the start-up set GameInit (SCENE_LOAD_FINISHED is
    // in the frame the map finished, the start-up then ends at once).
    const auto frameOf = [&](const std::string& name) { return lines[static_cast<std::size_t>(first(name))]["frame"].get<int>(); };
    // If the map finished in frame 40, the announcement must be in frame 41.
    EXPECT_EQ(frameOf("MAIN_SCENE_LOAD_FINISHED"), frameOf("SCENE_LOAD_FINISHED") + 1);
    // With no stored language the start-up announces language 0.
    const auto language = std::find(names.begin(), names.end(), "UI_LANGUAGE_CHANGED");
    ASSERT_NE(language, names.end());
    EXPECT_EQ(lines[static_cast<std::size_t>(language - names.begin())]["args"][0], 0);

    ASSERT_NE(m_Engine->FindScene("StagedMap"), nullptr);
    EXPECT_NE(m_Engine->Find("MenuCamera"), nullptr);
    EXPECT_NE(m_Engine->Find("Char/FPSCamera/WeaponCamera"), nullptr);
    EXPECT_EQ(Managers::SceneController->CurrentSceneData().sceneName, "StagedMap");
    EXPECT_EQ(Managers::SceneController->CurrentSceneData().baseHealth, 100);
}

TEST_F(StartUpTest, TheRegistryHoldsEveryManagerInTheFixedOrderAndTheSaveManagerStartsLast) {
    std::vector<std::string> atLastProgress;
    // Only (13, 14) gets through. The closing (1, 1) fails the first condition, since 1 is not 0.
    EventManager::AddListener<int, int>("LOADING_PROGRESS", this, HandlerId{1}, [&](int done, int total) {
        if (done == total - 1 && total == 14) {
            // Every manager but the save manager is ready; the save manager has not begun.
            for (const auto& manager : Managers::Instance()->GetManagers()) {
                atLastProgress.push_back(manager->IsReady() ? "ready" : "waiting");
            }
            EXPECT_EQ(Managers::DataManager->GetStatus(), ManagerStatus::NOT_INIT);
        }
    });
    EventManager::AddListener("LOADING_FINISHED", this, HandlerId{2}, [this] { m_FinishedSeen = true; });
    Start();
    ASSERT_NE(Managers::Instance(), nullptr);
    // The list is complete as soon as the scene is built, before any frame. Five places are pinned
    // by index; the loop after them only makes sure that no place is empty.
    const auto& list = Managers::Instance()->GetManagers();
    ASSERT_EQ(list.size(), 14u);
    EXPECT_EQ(list[0].Get(), Managers::MissionManager.Get());
    EXPECT_EQ(list[1].Get(), Managers::ObjectManager.Get());
    EXPECT_EQ(list[3].Get(), Managers::SceneController.Get());
    EXPECT_EQ(list[4].Get(), Managers::CommandManager.Get());
    EXPECT_EQ(list[13].Get(), Managers::DataManager.Get());
    for (const auto& manager : list) {
        EXPECT_NE(manager.Get(), nullptr);
    }
    EXPECT_NE(Managers::InputManager.Get(), nullptr);
    EXPECT_NE(Managers::StageController.Get(), nullptr);
    EXPECT_NE(Managers::CameraTransitionController.Get(), nullptr);
    EXPECT_NE(Managers::LocalizationManager, nullptr);
    // The interfaces lower layers own come from the managers that implement them.
    EXPECT_EQ(Managers::PlayState.Get(), static_cast<PlayState*>(Managers::MissionManager.Get()));
    // The cast is needed because an interface base can lie at a different address inside the
    // manager than the manager itself.
    EXPECT_EQ(Managers::Wallet.Get(), static_cast<Wallet*>(Managers::EconomyManager.Get()));
    EXPECT_EQ(Managers::PriceIcons.Get(), static_cast<PriceIcons*>(Managers::InventoryManager.Get()));
    EXPECT_EQ(Managers::WeaponInventory.Get(),
              static_cast<WeaponInventory*>(Managers::InventoryManager.Get()));
    // No frame has been stepped yet, so the start-up cannot have ended.
    EXPECT_FALSE(Managers::GameInit());

    RunStartUp();
    // Exactly 14 entries also prove that (13, 14) was raised once; a second raise would have left
    // 28.
    ASSERT_EQ(atLastProgress.size(), 14u);
    EXPECT_EQ(std::count(atLastProgress.begin(), atLastProgress.end(), "ready"), 13);
    EXPECT_EQ(atLastProgress.back(), "waiting");
    EXPECT_TRUE(Managers::DataManager->IsReady());
}

TEST_F(StartUpTest, TheListenerVolumeFollowsTheStoredSoundSetting) {
    struct Case {
        std::optional<int> stored;
        float expected;
    };
    // No stored value counts as sound on, like a stored 1, while -1 mutes the listener.
    for (const Case& c : {Case{std::nullopt, 1.0f}, Case{1, 1.0f}, Case{-1, 0.0f}}) {
        // Repeats the clean-up by hand for each case, the engine before the bus as in TearDown.
        // The bus reset also drops the listener of the case before.
        m_Engine.reset();
        EventManager::ResetForTesting();
        engine::Prefs::Reset();
        if (c.stored) {
            // Has to come after the reset, which would wipe it, and before Start, so that the
            // start-up finds it.
            engine::Prefs::SetInt(PreferencesManager::MAIN_SOUND_ENABLED_KEY, *c.stored);
        }
        m_FinishedSeen = false;
        EventManager::AddListener("LOADING_FINISHED", this, HandlerId{1}, [this] { m_FinishedSeen = true; });
        Start();
        m_Engine->Step(FRAME);
        EXPECT_EQ(engine::AudioListener::Volume(), 0.0f) << "silent while loading";
        RunStartUp();
        ASSERT_TRUE(m_FinishedSeen);
        // In the message a 0 stands for the case with nothing stored.
        EXPECT_EQ(engine::AudioListener::Volume(), c.expected) << (c.stored ? *c.stored : 0);
    }
}

// A statistics manager whose initialisation never ends holds the start-up (by design) and is named
// in one warning once 10 s of real time have passed.
class StuckStatisticsManager final : public StatisticsManager {
public:
    // Replaces the base Init completely, so it sets LOADING itself. The condition waited for is
    // constantly false, so the routine never gets to a ready status.
    engine::Routine Init() override {
        m_Status = ManagerStatus::LOADING;
        co_await engine::WaitUntil([] { return false; });
    }
};

TEST_F(StartUpTest, AManagerStillLoadingAfterTenSecondsIsNamedOnce) {
    test::LogCapture log;
    Start([](engine::Scene& scene) {
        BuildRootScene(scene);
        engine::SceneObject* statistics = scene.FindRoot("Managers")->Find("StatisticsManager");
        // The real manager is looked up before the stuck one is added: the stuck class derives
        // from it, so afterwards the same lookup could match either.
        engine::Engine::Get().Destroy(*statistics->GetComponent<StatisticsManager>());
        statistics->AddComponent<StuckStatisticsManager>();
    });
    // The destroyed component goes at the end of the first frame; the bootstrap found the stuck one.
    for (int i = 0; i < 60 * 9; ++i) {
        m_Engine->Step(FRAME);
    }
    EXPECT_EQ(log.Count("still loading"), 0u);
    for (int i = 0; i < 60 * 5; ++i) {
        m_Engine->Step(FRAME);
    }
    EXPECT_EQ(log.Count("still loading"), 1u);
    EXPECT_EQ(log.Count("StatisticsManager"), 1u);
    EXPECT_FALSE(Managers::GameInit());
    // The save manager waits for all the others, so one stuck manager keeps it from beginning at
    // all.
    EXPECT_EQ(Managers::DataManager->GetStatus(), ManagerStatus::NOT_INIT);
}

TEST_F(StartUpTest, GameResetRunsTheStartUpAgainWithoutAnnouncingItTwice) {
    EventManager::AddListener("LOADING_FINISHED", this, HandlerId{1}, [this] { m_FinishedSeen = true; });
    Start();
    RunStartUp();
    ASSERT_TRUE(m_FinishedSeen);
    EventManager::NotifyEvent("GAME_RESET");
    // A fixed number of frames, as the finished flag is still set from the first run and
    // RunStartUp would not step at all.
    for (int i = 0; i < 120; ++i) {
        m_Engine->Step(FRAME);
    }
    const auto lines = Trace();
    int started = 0;
    int announced = 0;
    for (const auto& line : lines) {
        started += line["event"] == "LOADING_STARTED" ? 1 : 0;
        announced += line["event"] == "MAIN_SCENE_LOAD_FINISHED" ? 1 : 0;
    }
    // The loading screen starts once for each run, but the main scene is announced in the first
    // run only.
    EXPECT_EQ(started, 2);
    EXPECT_EQ(announced, 1);
}

TEST(ManagerOperationsTest, UnsupportedOperationsThrowNotImplemented) {
    engine::Engine engine;
    auto& object = engine.CreateObject("M");
    auto& commands = object.AddComponent<CommandManager>();
    auto& data = object.AddComponent<DataManager>();
    EXPECT_THROW((void)commands.GetData(), NotImplementedError);
    EXPECT_THROW((void)commands.UpdateData({}), NotImplementedError);
    EXPECT_THROW((void)data.GetData(), NotImplementedError);
    auto& objects = object.AddComponent<ObjectManager>();
    // Unlike the two managers above, the object manager answers with an empty optional instead of
    // throwing.
    EXPECT_FALSE(objects.GetData().has_value());
}

} // namespace
} // namespace bulwark
