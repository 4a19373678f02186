/*
 * Checks how the data and config folders are chosen from environment variables, how an explicit
 * data folder takes precedence, and when folders are made on disk. Settings made through Paths
 * outlast a single test, so the fixture resets them after each one. Environment values are set
 * through local ScopedEnv objects, which must stay alive while the paths are queried.
 */
#include "engine/platform/Paths.h"

#include "engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

using test::ScopedEnv;
using test::TempFolder;

class PathsTest : public ::testing::Test {
protected:
    void TearDown() override { Paths::Reset(); }
};

TEST_F(PathsTest, FoldersFollowTheXdgRules) {
    // A null pointer stands for an unset variable and "" for one that is set but empty. They are
    // separate cases because getenv returns null only for the first.
    struct Case {
        const char* Name;
        const char* XdgData;
        const char* XdgConfig;
        const char* Home;
        const char* ExpectedData;
        const char* ExpectedConfig;
    };
    const Case cases[] = {
        {"xdg variables win", "/xdg/data", "/xdg/config", "/home/p", "/xdg/data/bulwark", "/xdg/config/bulwark"},
        {"unset falls back to home", nullptr, nullptr, "/home/p", "/home/p/.local/share/bulwark",
         "/home/p/.config/bulwark"},
        {"empty is ignored", "", "", "/home/p", "/home/p/.local/share/bulwark", "/home/p/.config/bulwark"},
        {"relative is ignored", "rel/data", "rel/config", "/home/p", "/home/p/.local/share/bulwark",
         "/home/p/.config/bulwark"},
    };
    for (const Case& c : cases) {
        // All three variables are given in each case, so the environment of the machine running
        // the tests does not decide the result.
        const ScopedEnv data("XDG_DATA_HOME", c.XdgData);
        const ScopedEnv config("XDG_CONFIG_HOME", c.XdgConfig);
        const ScopedEnv home("HOME", c.Home);
        EXPECT_EQ(Paths::DataDir(), c.ExpectedData) << c.Name;
        EXPECT_EQ(Paths::ConfigDir(), c.ExpectedConfig) << c.Name;
    }
}

TEST_F(PathsTest, OverrideWinsAndIsMadeAbsolute) {
    const ScopedEnv data("XDG_DATA_HOME", "/xdg/data");
    ASSERT_TRUE(Paths::SetDataDir("/tmp/some/../saves").IsOk());
    // Paths compare element by element without consulting the disk, so this holds only if ".." has
    // already been folded away.
    EXPECT_EQ(Paths::DataDir(), "/tmp/saves");
    ASSERT_TRUE(Paths::SetDataDir("relative/saves").IsOk());
    EXPECT_EQ(Paths::DataDir(), std::filesystem::current_path() / "relative/saves");
    // Dropping the override brings the environment rules back; data is still in scope, so its
    // folder applies.
    Paths::Reset();
    EXPECT_EQ(Paths::DataDir(), "/xdg/data/bulwark");
}

TEST_F(PathsTest, BadOverridesAreRejected) {
    const TempFolder temp;
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is used.
    std::ofstream(temp / "file") << "x";
    // A valid override comes first, so the last check can show that it survives both rejections.
    ASSERT_TRUE(Paths::SetDataDir(temp / "saves").IsOk());
    const Status empty = Paths::SetDataDir("");
    EXPECT_FALSE(empty.IsOk());
    const Status notFolder = Paths::SetDataDir(temp / "file");
    EXPECT_FALSE(notFolder.IsOk());
    EXPECT_NE(notFolder.Error().find("not a folder"), std::string::npos) << notFolder.Error();
    EXPECT_EQ(Paths::DataDir(), temp / "saves") << "a rejected value changes nothing";
}

TEST_F(PathsTest, FoldersAreCreatedOnDemandWithAClearError) {
    const TempFolder temp;
    const ScopedEnv config("XDG_CONFIG_HOME", temp.Path().c_str());
    ASSERT_TRUE(Paths::SetDataDir(temp / "a/b/data").IsOk());
    EXPECT_FALSE(std::filesystem::exists(temp / "a")) << "nothing is created before it is needed";
    ASSERT_TRUE(Paths::EnsureDataDir().IsOk());
    EXPECT_TRUE(std::filesystem::is_directory(temp / "a/b/data"));
    ASSERT_TRUE(Paths::EnsureConfigDir().IsOk());
    // The config folder is a bulwark subfolder of the variable's value, while the data override
    // above is used exactly as given.
    EXPECT_TRUE(std::filesystem::is_directory(temp / "bulwark"));
    EXPECT_TRUE(Paths::EnsureDataDir().IsOk()) << "an existing folder is fine";

    // A file where a parent folder should be.
    std::ofstream(temp / "blocker") << "x";
    // Setting the path succeeds because blocker/data does not exist yet; the conflict with the
    // file comes out only when the folder has to be created.
    ASSERT_TRUE(Paths::SetDataDir(temp / "blocker/data").IsOk());
    const Status status = Paths::EnsureDataDir();
    EXPECT_FALSE(status.IsOk());
    EXPECT_NE(status.Error().find((temp / "blocker/data").string()), std::string::npos) << status.Error();
}

TEST_F(PathsTest, AssetRootIsAPlainSetting) {
    // Unlike a data folder override, a relative asset root is not made absolute.
    EXPECT_EQ(Paths::AssetRoot(), "assets");
    Paths::SetAssetRoot("/opt/bulwark/assets");
    EXPECT_EQ(Paths::AssetRoot(), "/opt/bulwark/assets");
}

} // namespace
} // namespace engine
