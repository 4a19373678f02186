#pragma once

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/SceneEvents.h"
#include "core/events/StageEvents.h"
#include "mission/MissionManager.h"
#include "scenes/RootSceneBuilder.h"

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace bulwark::test {

/// The real game's assets, strict, with a fresh bus, preferences and data folder (named after the
/// test program's process) for a test that builds the root scene into `m_Engine`.
class RealGameFixture : public ::testing::Test {
protected:
    explicit RealGameFixture(std::string folderName) : m_FolderName(std::move(folderName)) {}

    void SetUp() override {
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        engine::Resources::SetStrict(true);
        EventManager::ResetForTesting();
        engine::Prefs::Reset();
        m_DataDir = std::filesystem::temp_directory_path() / (m_FolderName + "_" + std::to_string(::getpid()));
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

    /// Builds the game, plays stage 1 once the map is loaded and steps 1/60 s frames until
    /// `framesOfPlay` frames after "STAGE_STARTED" (at most 1200 in all); false if it never started.
    [[nodiscard]] bool PlayStageOne(int framesOfPlay) {
        EventManager::AddListener(SceneEvents::MAIN_SCENE_LOAD_FINISHED, this, HandlerId{1}, [] {
            if (MissionManager* mission = Managers::MissionManager.Get()) {
                mission->DebugPlayStage(0);
            }
        });
        int stageStartedAt = -1;
        int frame = 0;
        EventManager::AddListener(StageEvents::STAGE_STARTED, this, HandlerId{2}, [&] { stageStartedAt = frame; });
        m_Engine = std::make_unique<engine::Engine>();
        m_Engine->BuildRootScene(&BuildRootScene);
        for (; frame < 1200 && (stageStartedAt < 0 || frame < stageStartedAt + framesOfPlay); ++frame) {
            m_Engine->Step(1.0f / 60.0f);
        }
        EventManager::RemoveListener(StageEvents::STAGE_STARTED, this, HandlerId{2});
        return stageStartedAt >= 0;
    }

    std::unique_ptr<engine::Engine> m_Engine;
    std::filesystem::path m_DataDir;

private:
    std::string m_FolderName;
};

} // namespace bulwark::test
