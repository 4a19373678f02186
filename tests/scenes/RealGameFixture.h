#pragma once

#include "core/EventManager.h"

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

    std::unique_ptr<engine::Engine> m_Engine;
    std::filesystem::path m_DataDir;

private:
    std::string m_FolderName;
};

} // namespace bulwark::test
