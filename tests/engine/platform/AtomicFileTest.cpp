/*
 * Exercises whole-file replacement in a real folder. After a write, copy or failed attempt, the
 * tests compare the target's contents and often the folder's listing too, so a leftover temporary
 * file shows up as an extra name. Failures come from real file system conditions and from a FileIo
 * subclass that makes one kind of call fail while passing the others on. Staged writes are checked
 * separately, because there the new contents are prepared first and take the target's place on
 * Commit. The last two tests cover moving and reading files.
 */
#include "engine/platform/AtomicFile.h"
#include "engine/platform/File.h"

#include "engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

namespace engine {
namespace {

using test::TempFolder;

// EXPECT is needed here: gtest's ASSERT macros return without a value, which a function returning
// a string cannot do. A failed read is recorded with its path and the caller goes on with whatever
// contents holds.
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
    // The pattern repeats every 251 bytes (0, 31, 62, ...). As 251 is prime, it never lines up
    // with power-of-two block sizes, so a block that is lost, repeated or misplaced changes the
    // comparison. The zero bytes in it also show that contents are not cut at a terminator.
    for (size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>(i * 31 % 251);
    }
    ASSERT_TRUE(AtomicFile::Write(path, big).IsOk());
    EXPECT_EQ(Read(path), big);
    // Empty contents are a valid write: the file stays, with length zero and nothing left of the 3
    // MiB before it.
    ASSERT_TRUE(AtomicFile::Write(path, "").IsOk());
    EXPECT_EQ(Read(path), "");
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"prefs.json"});
}

TEST(AtomicFile, KeepsThePermissionsOfTheFileItReplaces) {
    const TempFolder temp;
    const auto path = temp / "shared.json";
    ASSERT_TRUE(AtomicFile::Write(path, "a").IsOk());
    // The struct keyword is required, since stat is also the name of the function called below.
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // st_mode also holds the file type, so the mask keeps just the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "new files are private";
    // 0640 differs from the 0600 of a new file, so the last check can tell a kept mode from a
    // default one.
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
    // Only the top level is listed, so taken/inner does not appear here and is read separately.
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"taken"}) << "the temporary file is gone";
    EXPECT_EQ(Read(temp / "taken/inner"), "x");

    // The trailing slash leaves the path with an empty file name, so there is no target to write.
    const Status noName = AtomicFile::Write(temp / "dir/", "x");
    EXPECT_FALSE(noName.IsOk());
}

TEST(AtomicFile, AStagedWriteTouchesNothingUntilCommitted) {
    const TempFolder temp;
    const auto path = temp / "save.dat";
    ASSERT_TRUE(AtomicFile::Write(path, "old").IsOk());
    {
        // The inner block ends this object's life without a Commit, and its destruction has to
        // remove the temporary file before the folder is listed.
        AtomicFile::Staged abandoned = AtomicFile::Stage(path, "never committed");
        ASSERT_TRUE(abandoned.Result().IsOk());
        EXPECT_EQ(Read(path), "old");
    }
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"save.dat"}) << "an abandoned write leaves nothing";

    AtomicFile::Staged staged = AtomicFile::Stage(path, "new");
    ASSERT_TRUE(staged.Result().IsOk());
    ASSERT_TRUE(staged.Commit().IsOk());
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"save.dat"});
}

/// Fails the n-th call of one kind, as a full disk or a failing device does.
class FailingIo : public FileIo {
public:
    enum class Call { Write, Fsync, Close, Rename };
    // The chosen kind of call fails each time it is made, with error as the errno value; the other
    // kinds go to the real FileIo.
    FailingIo(Call call, int error) : m_Call(call), m_Error(error) {}
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        return m_Call == Call::Write ? Fail() : FileIo::Write(fd, data, size);
    }
    int Fsync(int fd) override { return m_Call == Call::Fsync ? Fail() : FileIo::Fsync(fd); }
    // Unlike the other overrides, this one makes the real call even when it must report failure,
    // otherwise the simulated case would leak a descriptor.
    int Close(int fd) override {
        const int result = FileIo::Close(fd); // the descriptor is gone either way
        return m_Call == Call::Close ? Fail() : result;
    }
    int Rename(const char* from, const char* to) override {
        return m_Call == Call::Rename ? Fail() : FileIo::Rename(from, to);
    }

private:
    // Follows the POSIX convention of returning -1 with the reason in errno. The int widens to
    // ssize_t in Write, so one helper serves all four calls.
    int Fail() const {
        errno = m_Error;
        return -1;
    }
    Call m_Call;
    int m_Error;
};

TEST(AtomicFile, AFailingCallKeepsTheOldFileAndNamesTheStep) {
    const struct {
        FailingIo::Call call;
        const char* mentions;
    } cases[] = {{FailingIo::Call::Write, "cannot write"},
                 {FailingIo::Call::Fsync, "cannot sync"},
                 {FailingIo::Call::Close, "cannot close"},
                 {FailingIo::Call::Rename, "cannot rename"}};
    for (const auto& c : cases) {
        // All cases run the same lines, so the trace tells which one a failure belongs to.
        SCOPED_TRACE(c.mentions);
        // A new folder for each case keeps one case's leftovers out of the next one's listing.
        const TempFolder temp;
        const auto path = temp / "prefs.json";
        ASSERT_TRUE(AtomicFile::Write(path, "old").IsOk());
        FailingIo io(c.call, EIO);
        const Status status = AtomicFile::Write(path, "new", io);
        ASSERT_FALSE(status.IsOk());
        EXPECT_NE(status.Error().find(c.mentions), std::string::npos) << status.Error();
        EXPECT_NE(status.Error().find("prefs.json"), std::string::npos) << status.Error();
        EXPECT_EQ(Read(path), "old");
        EXPECT_EQ(temp.Entries(), std::vector<std::string>{"prefs.json"});
    }
}

TEST(AtomicFile, CopyKeepsTheOldContentsWhenTheSourceIsReplaced) {
    const TempFolder temp;
    ASSERT_TRUE(AtomicFile::Write(temp / "main", "first").IsOk());
    ASSERT_TRUE(AtomicFile::Copy(temp / "main", temp / "main.bak").IsOk());
    // main is replaced after the copy, so "first" in main.bak shows that the later write did not
    // reach the backup.
    ASSERT_TRUE(AtomicFile::Write(temp / "main", "second").IsOk());
    EXPECT_EQ(Read(temp / "main.bak"), "first");
    EXPECT_EQ(Read(temp / "main"), "second");
    EXPECT_EQ(temp.Entries(), (std::vector<std::string>{"main", "main.bak"}));
    EXPECT_FALSE(AtomicFile::Copy(temp / "absent", temp / "absent.bak").IsOk());
    EXPECT_EQ(temp.Entries(), (std::vector<std::string>{"main", "main.bak"})) << "a failed copy leaves nothing";
}

TEST(AtomicFile, RemovesOnlyTheStaleTemporaryFilesOfItsTarget) {
    const TempFolder temp;
    for (const char* name : {"save.dat.tmp-a1b2c3", "save.dat.tmp-d4e5f6", "save.dat.bak.tmp-g7h8i9", "save.dat",
                             "notes.txt"}) {
        ASSERT_TRUE(AtomicFile::Write(temp / name, "x").IsOk());
    }
    // save.dat.bak.tmp-g7h8i9 also starts with save.dat but belongs to save.dat.bak, so matching
    // on that prefix alone would delete another target's file. Of five files two go and three
    // stay.
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaryFiles(temp / "save.dat"), 2u);
    EXPECT_EQ(temp.Entries(), (std::vector<std::string>{"notes.txt", "save.dat", "save.dat.bak.tmp-g7h8i9"}));
}

TEST(File, MovesAsideWithoutReplacingAndReadsUpToALimit) {
    const TempFolder temp;
    ASSERT_TRUE(AtomicFile::Write(temp / "a", "from a").IsOk());
    ASSERT_TRUE(AtomicFile::Write(temp / "b", "from b").IsOk());
    // A refused move must leave the source in place too: the next move still takes "from a" to c.
    EXPECT_EQ(File::MoveWithoutReplacing(temp / "a", temp / "b"), File::MoveResult::TargetExists);
    EXPECT_EQ(Read(temp / "b"), "from b");
    EXPECT_EQ(File::MoveWithoutReplacing(temp / "a", temp / "c"), File::MoveResult::Moved);
    EXPECT_EQ(temp.Entries(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(Read(temp / "c"), "from a");
    EXPECT_EQ(File::MoveWithoutReplacing(temp / "a", temp / "d"), File::MoveResult::Failed) << "nothing to move";

    const std::string big(300 * 1024, 'x');
    ASSERT_TRUE(AtomicFile::Write(temp / "big", big).IsOk());
    std::string read;
    // The limit is not an exact cut. The result must exceed 1000 bytes, so that a caller can tell
    // a file over the limit from one that just fits, yet stay below the full 307200.
    ASSERT_TRUE(File::ReadAll(temp / "big", read, 1000).IsOk());
    EXPECT_GT(read.size(), 1000u) << "enough to tell the file is too large";
    EXPECT_LT(read.size(), big.size()) << "without reading all of it";
}

TEST(File, ReadErrorsNameThePath) {
    const TempFolder temp;
    // Filled beforehand to show that neither failed read touches the output string.
    std::string contents = "unchanged";
    const Status missing = File::ReadAll(temp / "absent.json", contents);
    EXPECT_FALSE(missing.IsOk());
    EXPECT_NE(missing.Error().find("absent.json"), std::string::npos);
    // A folder can often be opened like a file and fails only when read, so this is a different
    // failure from the missing path above.
    EXPECT_FALSE(File::ReadAll(temp.Path(), contents).IsOk());
    EXPECT_EQ(contents, "unchanged");
}

} // namespace
} // namespace engine
