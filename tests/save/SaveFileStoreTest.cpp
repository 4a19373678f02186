/*
 * Checks how SaveFileStore writes, reads back, backs up and deletes saves in a real temporary
 * folder, with failures fed in by FaultyIo through the store's file interface. The fixture gives
 * each test an empty folder, a save generator with a fixed seed and a log sink that collects error
 * lines. The store is judged from outside: by its results, by the file names left in the folder
 * and by decoding the files directly with SaveCodec. Tests that need an earlier good save write it
 * with working file calls first, and only then damage a file or arm a fault.
 */
#include "RandomSaveGame.h"

#include "save/SaveCodec.h"
#include "save/SaveFileStore.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using namespace bulwark;

/// Fails chosen calls the way a full disk or a failing device does.
class FaultyIo : public engine::FileIo {
public:
    // Takes the place of the real write when set. The last argument counts the calls it has
    // received, from 0, so a fault can begin at a chosen write.
    std::function<ssize_t(int, const void*, std::size_t, int call)> write;
    // This and the two fields below hold the errno value to fail with; 0 lets the real result
    // through.
    int failFsyncWith = 0;
    int failCloseWith = 0;
    int failRenameWith = 0;

    ssize_t Write(int fd, const void* data, std::size_t size) override {
        return write ? write(fd, data, size, m_Writes++) : engine::FileIo::Write(fd, data, size);
    }
    // The real sync runs even when a failure is set, because it is evaluated as an argument of
    // Fail.
    int Fsync(int fd) override { return Fail(failFsyncWith, engine::FileIo::Fsync(fd)); }
    int Close(int fd) override {
        const int result = engine::FileIo::Close(fd); // the descriptor is gone either way
        return Fail(failCloseWith, result);
    }
    int Rename(const char* from, const char* to) override {
        // A refused rename must leave both names as they were, so here the real call is skipped,
        // unlike in Fsync and Close.
        return failRenameWith != 0 ? Fail(failRenameWith, -1) : engine::FileIo::Rename(from, to);
    }

private:
    static int Fail(int error, int result) {
        if (error == 0) {
            return result;
        }
        // Set after the real call has run, so that call cannot overwrite the error the store is
        // meant to see.
        errno = error;
        return -1;
    }
    int m_Writes = 0;
};

// Error lines logged by the running test. It outlives the fixture, so SetUp clears it.
std::vector<std::string> g_Errors;

class SaveFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test runs going on at the same time, and the test name
        // separates the tests within one run.
        m_Dir = fs::temp_directory_path() / ("bulwark-store-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder can be left over from an earlier process that had the same id.
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
        g_Errors.clear();
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::Log::SetSink([](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) {
                g_Errors.emplace_back(text);
            }
        });
    }
    void TearDown() override {
        // The log's sink and level are not part of the fixture and would carry over into the next
        // test.
        engine::Log::SetSink(nullptr);
        engine::Log::SetMinimumLevel(engine::LogLevel::Info);
        fs::remove_all(m_Dir);
    }

    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_Dir)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no defined order, and the tests compare against a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<std::uint8_t> Bytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Writes past the store, to stand for damage or for a file from elsewhere. The stream is a
    // temporary, so the file is closed when the statement ends.
    static void Put(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

    fs::path m_Dir;
    savetest::RandomSaveGame m_Random{99};
};

TEST_F(SaveFileStoreTest, KeepsThePreviousGoodSaveAsBackup) {
    SaveFileStore store(m_Dir);
    EXPECT_FALSE(store.Exists());
    // An empty folder is the normal first start: no game and source None.
    const SaveLoadResult fresh = store.Load();
    EXPECT_FALSE(fresh.game.has_value());
    EXPECT_EQ(fresh.source, SaveSource::None);

    const SaveGame first = m_Random.Full(3);
    const SaveGame second = m_Random.Full(5);
    ASSERT_TRUE(store.Save(first));
    ASSERT_TRUE(store.Save(second));
    EXPECT_EQ(Files(), (std::vector<std::string>{"GameData.dat", "GameData.dat.bak"})) << "no temporary file left";
    // Decoded directly, because Load returns the main file while that is readable and would never
    // show the backup.
    EXPECT_EQ(*SaveCodec::Decode(Bytes(store.BackupPath())).game, first);
    const SaveLoadResult loaded = store.Load();
    EXPECT_EQ(loaded.source, SaveSource::Main);
    EXPECT_EQ(*loaded.game, second);
}

TEST_F(SaveFileStoreTest, CreatesAMissingFolder) {
    SaveFileStore store(m_Dir / "deeper" / "data");
    ASSERT_TRUE(store.Save(m_Random.Full(1)));
    EXPECT_TRUE(store.Exists());
}

TEST_F(SaveFileStoreTest, FallsBackToTheBackupAndKeepsTheDamagedFileAside) {
    SaveFileStore store(m_Dir);
    const SaveGame first = m_Random.Full(2);
    ASSERT_TRUE(store.Save(first));
    ASSERT_TRUE(store.Save(m_Random.Full(4)));
    // The main file held the second save and the backup the first, so the first is the newest
    // state that can still be read.
    Put(store.MainPath(), "damaged by something");

    const SaveLoadResult loaded = store.Load();
    EXPECT_EQ(loaded.source, SaveSource::Backup);
    ASSERT_TRUE(loaded.game.has_value());
    EXPECT_EQ(*loaded.game, first);
    ASSERT_EQ(loaded.keptAside.size(), 1u);
    EXPECT_NE(loaded.keptAside[0].filename().string().find("GameData.dat.unreadable-"), std::string::npos);
    const std::vector<std::uint8_t> kept = Bytes(loaded.keptAside[0]);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "damaged by something");
    // Loading from the backup does not put it back under the main name, which stays free until the
    // next save.
    EXPECT_FALSE(store.Exists());

    // The next save does not disturb the backup or the kept file.
    ASSERT_TRUE(store.Save(m_Random.Full(1)));
    // There was no main file to turn into a backup, so the older good save has to stay.
    EXPECT_EQ(*SaveCodec::Decode(Bytes(store.BackupPath())).game, first);
    EXPECT_TRUE(fs::exists(loaded.keptAside[0]));
}

TEST_F(SaveFileStoreTest, BothFilesUnreadableStartsFreshAndKeepsBoth) {
    SaveFileStore store(m_Dir);
    Put(store.MainPath(), "x");
    Put(store.BackupPath(), "y");
    const SaveLoadResult loaded = store.Load();
    EXPECT_FALSE(loaded.game.has_value());
    EXPECT_EQ(loaded.keptAside.size(), 2u);
    // With two files kept and two in the folder, the originals were moved aside, not copied.
    EXPECT_EQ(Files().size(), 2u);
}

TEST_F(SaveFileStoreTest, NeverWritesOverAFileItCouldNotRead) {
    // A damaged file appearing after start-up is kept aside by the save rather than replaced.
    SaveFileStore store(m_Dir);
    Put(store.MainPath(), "written by someone else");
    const SaveGame game = m_Random.Full(2);
    ASSERT_TRUE(store.Save(game));
    EXPECT_EQ(*SaveCodec::Decode(Bytes(store.MainPath())).game, game);
    EXPECT_FALSE(fs::exists(store.BackupPath())) << "an unreadable file is no backup";
    bool kept = false;
    for (const std::string& name : Files()) {
        kept = kept || name.starts_with("GameData.dat.unreadable-");
    }
    EXPECT_TRUE(kept);
}

TEST_F(SaveFileStoreTest, AFailedWriteLeavesTheOldSaveAndSaysSo) {
    // One way for a save to fail: arm sets the fault on a new FaultyIo, and mentions is text that
    // the returned error must contain.
    struct Case {
        const char* name;
        std::function<void(FaultyIo&)> arm;
        const char* mentions;
    };
    const std::vector<Case> cases = {
        {"disk full at once",
         [](FaultyIo& io) { io.write = [](int, const void*, std::size_t, int) -> ssize_t { errno = ENOSPC; return -1; }; },
         "No space left"},
        {"disk full after a short write",
         [](FaultyIo& io) {
             io.write = [](int fd, const void* data, std::size_t size, int call) -> ssize_t {
                 // The first call really writes up to 100 bytes, so the failure on the next one
                 // meets a partly filled temporary file.
                 if (call == 0) return ::write(fd, data, std::min<std::size_t>(size, 100));
                 errno = ENOSPC;
                 return -1;
             };
         },
         "No space left"},
        {"I/O error on sync", [](FaultyIo& io) { io.failFsyncWith = EIO; }, "cannot sync"},
        {"error on close", [](FaultyIo& io) { io.failCloseWith = EIO; }, "cannot close"},
        {"rename refused", [](FaultyIo& io) { io.failRenameWith = EACCES; }, "cannot rename"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so each case empties the folder itself.
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
        g_Errors.clear();
        const SaveGame old = m_Random.Full(2);
        ASSERT_TRUE(SaveFileStore(m_Dir).Save(old));
        // Raw bytes, because a failed save must not touch the main file at all, not even to
        // rewrite it with an equal game.
        const std::vector<std::uint8_t> before = Bytes(m_Dir / "GameData.dat");

        // New for each case, so no earlier fault stays armed and the write count starts at 0
        // again.
        FaultyIo io;
        c.arm(io);
        SaveFileStore store(m_Dir, io);
        const SaveWriteResult result = store.Save(m_Random.Full(6));
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << result.error;
        EXPECT_EQ(Bytes(store.MainPath()), before);
        ASSERT_FALSE(g_Errors.empty());
        EXPECT_NE(g_Errors.back().find("Save failed"), std::string::npos);
        for (const std::string& name : Files()) {
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name << " left behind";
        }
        // Read through a store without faults, as the next start of the game would do.
        EXPECT_EQ(*SaveFileStore(m_Dir).Load().game, old);
    }
}

TEST_F(SaveFileStoreTest, CompletesShortWrites) {
    FaultyIo io;
    // At most 7 bytes go out per call, so a save of 1000 bytes takes 143 calls. The store has to
    // go on from the returned count, or the file would end up incomplete.
    io.write = [](int fd, const void* data, std::size_t size, int) { return ::write(fd, data, std::min<std::size_t>(size, 7)); };
    SaveFileStore store(m_Dir, io);
    const SaveGame game = m_Random.Full(8);
    ASSERT_TRUE(store.Save(game));
    EXPECT_EQ(*store.Load().game, game);
}

TEST_F(SaveFileStoreTest, RemovesStaleTemporaryFilesAtStart) {
    // Both the main file and the backup can leave a temporary file behind. The third file shows
    // that foreign names are left alone.
    Put(m_Dir / "GameData.dat.tmp-a1b2c3", "half");
    Put(m_Dir / "GameData.dat.bak.tmp-d4e5f6", "half");
    Put(m_Dir / "notes.txt", "mine");
    SaveFileStore store(m_Dir);
    (void)store.Load();
    EXPECT_EQ(Files(), (std::vector<std::string>{"notes.txt"}));
}

TEST_F(SaveFileStoreTest, DeleteRemovesTheBackupToo) {
    // Otherwise a reset game would come back from the backup on the next start.
    SaveFileStore store(m_Dir);
    // The second save is what creates the backup that Delete has to remove.
    ASSERT_TRUE(store.Save(m_Random.Full(1)));
    ASSERT_TRUE(store.Save(m_Random.Full(1)));
    EXPECT_TRUE(store.Delete());
    EXPECT_TRUE(Files().empty());
    EXPECT_FALSE(store.Load().game.has_value());
    EXPECT_TRUE(store.Delete()) << "deleting nothing is fine";
}

} // namespace
