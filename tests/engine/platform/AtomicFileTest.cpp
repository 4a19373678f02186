#include "engine/platform/AtomicFile.h"
#include "engine/platform/File.h"

#include "engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace engine {
namespace {

using test::TempFolder;

std::string Read(const std::filesystem::path& path) {
    std::string contents;
    EXPECT_TRUE(File::ReadAll(path, contents).IsOk()) << path;
    return contents;
}

TEST(AtomicFile, WritesAndReplacesWithoutLeavingTemporaryFiles) {
    const TempFolder temp;
    const auto path = temp / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(path, "first").IsOk());
    EXPECT_EQ(Read(path), "first");

    std::string big(3 * 1024 * 1024, '\0');
    for (size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>(i * 31 % 251);
    }
    ASSERT_TRUE(AtomicFile::Write(path, big).IsOk());
    EXPECT_EQ(Read(path), big);
    ASSERT_TRUE(AtomicFile::Write(path, "").IsOk());
    EXPECT_EQ(Read(path), "");
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"prefs.json"});
}

TEST(AtomicFile, KeepsThePermissionsOfTheFileItReplaces) {
    const TempFolder temp;
    const auto path = temp / "shared.json";
    ASSERT_TRUE(AtomicFile::Write(path, "a").IsOk());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "new files are private";
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(AtomicFile::Write(path, "b").IsOk());
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(AtomicFile, FailuresAreReportedAndCleanUp) {
    const TempFolder temp;
    // Missing folder: nothing can be created.
    const Status missing = AtomicFile::Write(temp / "no/such/folder/file.json", "x");
    EXPECT_FALSE(missing.IsOk());
    EXPECT_NE(missing.Error().find("no/such/folder/file.json"), std::string::npos) << missing.Error();

    // The target is a non-empty folder: the rename fails after the temporary file was written.
    std::filesystem::create_directory(temp / "taken");
    ASSERT_TRUE(AtomicFile::Write(temp / "taken/inner", "x").IsOk());
    const Status taken = AtomicFile::Write(temp / "taken", "new contents");
    EXPECT_FALSE(taken.IsOk());
    EXPECT_NE(taken.Error().find("rename"), std::string::npos) << taken.Error();
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"taken"}) << "the temporary file is gone";
    EXPECT_EQ(Read(temp / "taken/inner"), "x");

    const Status noName = AtomicFile::Write(temp / "dir/", "x");
    EXPECT_FALSE(noName.IsOk());
}

TEST(File, ReadErrorsNameThePath) {
    const TempFolder temp;
    std::string contents = "unchanged";
    const Status missing = File::ReadAll(temp / "absent.json", contents);
    EXPECT_FALSE(missing.IsOk());
    EXPECT_NE(missing.Error().find("absent.json"), std::string::npos);
    EXPECT_FALSE(File::ReadAll(temp.Path(), contents).IsOk());
    EXPECT_EQ(contents, "unchanged");
}

} // namespace
} // namespace engine
