/*
 * Forks a child that saves in an endless loop, kills it at a random file call, and checks that the
 * folder still loads as one complete state, for 200 rounds on the same folder. StateFor derives a
 * whole state from its number, and that number travels inside the save, so the parent can rebuild
 * what it should find without being told which save finished. ReportingIo sends a byte before each
 * file call it overrides, and the parent counts these bytes to choose when to kill.
 */
#include "RandomSaveGame.h"

#include "save/SaveFileStore.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;
using namespace bulwark;

constexpr int KILLS = 200;
// States are numbered round * STATES_PER_ROUND + save; the number is stored as the money.
constexpr std::int32_t STATES_PER_ROUND = 100000;

SaveGame StateFor(std::int32_t number) {
    // Seeded from the number alone, so parent and child build equal states in separate processes.
    // The cast comes before the multiplication because numbers from 20000000 up, times 7919, no
    // longer fit 32 bits.
    savetest::RandomSaveGame random(static_cast<std::uint64_t>(number) * 7919u + 1u);
    SaveGame game = random.Int(0, 3) == 0 ? random.Next() : random.Full(random.Int(1, 20));
    // Set last, over whatever the generator chose, so the number is present in every state.
    game.economyState = number;
    return game;
}

/// Tells the parent, through a pipe, each time the save is about to make a file call, so the
/// parent can kill it at a chosen point of a save rather than at a moment of the clock.
class ReportingIo : public engine::FileIo {
public:
    explicit ReportingIo(int pipe) : m_Pipe(pipe) {}
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        Report();
        return engine::FileIo::Write(fd, data, size);
    }
    int Fsync(int fd) override {
        Report();
        return engine::FileIo::Fsync(fd);
    }
    int Close(int fd) override {
        Report();
        return engine::FileIo::Close(fd);
    }
    int Rename(const char* from, const char* to) override {
        Report();
        return engine::FileIo::Rename(from, to);
    }

private:
    // The child does not wait for an answer, so the kill lands at the reported call or somewhat
    // after it.
    void Report() const {
        const char tick = 1;
        (void)::write(m_Pipe, &tick, 1);
    }
    int m_Pipe;
};

[[noreturn]] void SaveForever(const fs::path& dir, int pipe, std::int32_t round) {
    ReportingIo io(pipe);
    SaveFileStore store(dir, io);
    // Round 3, save 2 is state 300002, and dividing by 100000 gives round 3 back as long as a
    // round stays below 100000 saves. Only the kill ends the loop.
    for (std::int32_t save = 1;; ++save) {
        (void)store.Save(StateFor(round * STATES_PER_ROUND + save));
    }
}

TEST(SaveFaultInjection, AKilledSaveAlwaysLeavesASavedState) {
    const fs::path dir = fs::temp_directory_path() / ("bulwark-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    // State 0 is in place before the first kill, so a child that dies before finishing any save
    // still leaves something to load.
    ASSERT_TRUE(SaveFileStore(dir).Save(StateFor(0)));

    std::mt19937 random(4242);
    int kills = 0;
    int midSave = 0;
    for (std::int32_t round = 1; round <= KILLS; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(dir, fds[1], round);
        }
        ::close(fds[1]);
        // Let the child run through a random number of file calls (about three saves at most).
        const int calls = std::uniform_int_distribution<int>(0, 24)(random);
        for (int i = 0; i < calls; ++i) {
            char tick = 0;
            // With the parent's write end closed, a child that died early gives end of file here
            // instead of blocking the read for good.
            if (::read(fds[0], &tick, 1) != 1) {
                break;
            }
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(fds[0]);
        // Proves that the child was still saving when the signal came, and had not crashed or
        // exited by itself.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;
        ++kills;

        // Looked for before Load, because a newly opened store removes stale temporary files.
        bool leftTemporary = false;
        for (const auto& entry : fs::directory_iterator(dir)) {
            leftTemporary = leftTemporary || entry.path().filename().string().find(".tmp-") != std::string::npos;
        }
        midSave += leftTemporary ? 1 : 0;

        const SaveLoadResult loaded = SaveFileStore(dir).Load();
        ASSERT_TRUE(loaded.game.has_value()) << "round " << round;
        ASSERT_EQ(loaded.source, SaveSource::Main) << "round " << round;
        ASSERT_TRUE(loaded.keptAside.empty()) << "round " << round;
        ASSERT_TRUE(loaded.game->economyState.has_value());
        const std::int32_t number = *loaded.game->economyState;
        // An older round is fine, as the child may die before completing a save: in round 7, state
        // 600012 passes and 800001 does not.
        ASSERT_LE(number / STATES_PER_ROUND, round);
        ASSERT_EQ(*loaded.game, StateFor(number)) << "round " << round << " state " << number;
    }
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    fs::remove_all(dir);
    std::printf("[ kills ] %d kills, %d of them in the middle of a save\n", kills, midSave);
    EXPECT_EQ(kills, KILLS);
    EXPECT_GT(midSave, KILLS / 10) << "the kills should land inside saves";
}

} // namespace
