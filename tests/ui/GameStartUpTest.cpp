#include "ui/UISceneLoader.h"

#include "core/EventManager.h"
#include "core/events/LoadingEvents.h"
#include "scenes/RootSceneBuilder.h"

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace bulwark {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int START_UP_FRAME_LIMIT = 600;

// The real game's root scene started in a fresh data folder.
class GameStartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        engine::Resources::SetStrict(true);
        EventManager::ResetForTesting();
        engine::Prefs::Reset();
        m_DataDir = std::filesystem::temp_directory_path() / ("bulwark_ui_start_up_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_DataDir);
        std::filesystem::create_directories(m_DataDir);
        ASSERT_TRUE(engine::Paths::SetDataDir(m_DataDir).IsOk());
    }
    void TearDown() override {
        m_Engine.reset();
        EventManager::ResetForTesting();
        engine::Prefs::Reset();
        engine::Resources::ClearCache();
        std::filesystem::remove_all(m_DataDir);
    }
    void Start() {
        m_Engine = std::make_unique<engine::Engine>();
        m_Engine->BuildRootScene(&BuildRootScene);
    }

    std::unique_ptr<engine::Engine> m_Engine;
    std::filesystem::path m_DataDir;
};

TEST_F(GameStartUpTest, TheLoadingScreenIsUpFromTheFirstFrameUntilTheStartUpsLoadingEnds) {
    int finishedAt = -1;
    int frame = 0;
    EventManager::AddListener(LoadingEvents::LOADING_FINISHED, this, HandlerId{1}, [&] {
        if (finishedAt < 0) {
            finishedAt = frame;
        }
    });
    Start();
    const UISceneLoader* loader = m_Engine->FindObjectOfType<UISceneLoader>();
    ASSERT_NE(loader, nullptr);
    const engine::Canvas* canvas = loader->GetSceneObject().GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    for (; frame < START_UP_FRAME_LIMIT && finishedAt < 0; ++frame) {
        m_Engine->Step(FRAME);
        if (finishedAt < 0) {
            ASSERT_TRUE(loader->IsLoading()) << "frame " << frame;
            const auto shown = engine::Canvas::ShownRootCanvases();
            ASSERT_FALSE(shown.empty());
            ASSERT_EQ(shown.back(), canvas) << "frame " << frame << ": the loading screen is on top";
        }
    }
    ASSERT_GE(finishedAt, 0) << "the start-up never finished loading";
    EXPECT_FALSE(loader->IsLoading());
    m_Engine->Step(FRAME);
    EXPECT_FALSE(loader->IsLoading());
}

} // namespace
} // namespace bulwark
