/*
 * Boots the game's root scene in an empty data folder and steps it at a fixed frame time until
 * loading ends, then presses play on the map and checks that stage 1 starts. The fixture
 * subscribes to the event bus before the engine exists, and its handlers collect started waves and
 * count started stages while the test steps frames. The bus, prefs, resource cache and screen are
 * process-wide, so they are reset around each test. The engine has to be destroyed before those
 * resets in the tear-down.
 */
#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/LoadingEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/StageEvents.h"
#include "mission/MissionManager.h"
#include "mission/StageMapLayout.h"
#include "scenes/RootSceneBuilder.h"
#include "ui/UIMenuWindow.h"
#include "ui/UIStageIndicator.h"

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace bulwark {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
// At FRAME seconds a step, 600 steps give the loading ten seconds of engine time before the set-up
// fails.
constexpr int START_UP_FRAME_LIMIT = 600;
/// The stage-start cinematic and the countdown before the first wave, with room to spare.
constexpr int STAGE_START_FRAME_LIMIT = 60 * 40;

// The real game started in a fresh data folder, up to the map.
class MenuPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        engine::Resources::SetStrict(true);
        EventManager::ResetForTesting();
        engine::Prefs::Reset();
        ASSERT_TRUE(engine::Screen::SetSize(1280, 720).IsOk());
        m_DataDir =
            std::filesystem::temp_directory_path() / ("bulwark_menu_play_" + std::to_string(::getpid()));
        // Process ids get reused, so a folder left by an aborted run may carry the same name; its
        // saves would make the game no longer fresh.
        std::filesystem::remove_all(m_DataDir);
        std::filesystem::create_directories(m_DataDir);
        ASSERT_TRUE(engine::Paths::SetDataDir(m_DataDir).IsOk());
        // Subscribed ahead of the engine, so a wave or stage started by mistake during start-up
        // would be counted as well.
        m_Waves = EventManager::Subscribe<int>(MissionEvents::START_NEW_WAVE,
                                               [this](int wave) { m_StartedWaves.push_back(wave); });
        m_Stages = EventManager::Subscribe(StageEvents::STAGE_STARTED, [this] { ++m_StagesStarted; });
        bool finished = false;
        m_Loaded = EventManager::Subscribe(LoadingEvents::LOADING_FINISHED, [&finished] { finished = true; });
        m_Engine = std::make_unique<engine::Engine>();
        m_Engine->BuildRootScene(&BuildRootScene);
        for (int frame = 0; frame < START_UP_FRAME_LIMIT && !finished; ++frame) {
            m_Engine->Step(FRAME);
        }
        // The handler writes to a local of this method, so it is dropped before the ASSERT below
        // can return and leave it with a dangling reference.
        m_Loaded.Reset();
        ASSERT_TRUE(finished) << "the start-up never finished loading";
        m_Engine->Step(FRAME);
    }
    void TearDown() override {
        // These handlers capture the fixture; dropping them first keeps events raised during the
        // engine's destruction out of the counts.
        m_Waves.Reset();
        m_Stages.Reset();
        m_Engine.reset();
        EventManager::ResetForTesting();
        engine::Prefs::Reset();
        engine::Resources::ClearCache();
        StageMapLayout::ClearCache();
        engine::Screen::Reset();
        std::filesystem::remove_all(m_DataDir);
    }

    std::unique_ptr<engine::Engine> m_Engine;
    std::filesystem::path m_DataDir;
    EventSubscription m_Waves;
    EventSubscription m_Loaded;
    EventSubscription m_Stages;
    std::vector<int> m_StartedWaves;
    int m_StagesStarted = 0;
};

TEST_F(MenuPlayTest, PlayOnAFreshGameStartsTheFirstWaveOfStage1) {
    const auto* stage1 = m_Engine->Find("StageIndicator1")->GetComponent<UIStageIndicator>();
    ASSERT_NE(stage1, nullptr);
    EXPECT_EQ(stage1->GetStageStatus(), UIStageIndicator::StageStatus::OPEN);
    EXPECT_TRUE(stage1->IsSelected());
    const auto* canvas = m_Engine->Find("StageIndicatorCanvas")->GetComponent<engine::Canvas>();
    EXPECT_TRUE(canvas->IsShown()) << "the indicators show over the map";

    engine::Button* play = m_Engine->Find("PlayButton")->GetComponent<engine::Button>();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->Press()) << "stage 1 is open: play is enabled";
    // Its result is ignored on purpose: refused or accepted, it must not start a second stage,
    // which the count of 1 below checks.
    play->Press(); // a second press while the stage starts
    // Stops at the first wave event, so the list compared below holds the single index 0: waves
    // count from zero.
    for (int frame = 0; frame < STAGE_START_FRAME_LIMIT && m_StartedWaves.empty(); ++frame) {
        m_Engine->Step(FRAME);
    }
    EXPECT_EQ(m_StartedWaves, std::vector<int>{0});
    EXPECT_EQ(m_StagesStarted, 1) << "the stage starts once";
    EXPECT_TRUE(Managers::MissionManager->InGame());
    EXPECT_FALSE(canvas->Enabled()) << "the indicators hide during the stage";
}

} // namespace
} // namespace bulwark
