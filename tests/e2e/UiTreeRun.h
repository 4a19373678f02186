#pragma once

#include "GameRun.h"
#include "TraceFile.h"
#include "UiTreeFile.h"

#include "mission/MissionSaveData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bulwark::e2e {

inline constexpr double SCREEN_WIDTH = 1280.0;
inline constexpr double SCREEN_HEIGHT = 720.0;
/// The start-up has finished (LOADING_FINISHED comes at frame 27 with --fixed-dt 1/60).
inline constexpr int AFTER_START_UP = 60;

/// Headless runs of the game driven by an input script that takes UI trees and clicks what they
/// show. Runs are deterministic (fixed seed and frame time), so a later run can click a path that
/// an earlier run's tree showed at the same frame. Each test has its own folder.
class UiTreeRun : public ::testing::Test {
protected:
    void SetUp() override;

    /// A `ui_tree` line writing the tree `treeName` of this test's folder.
    [[nodiscard]] std::string TreeLine(int frame, const std::string& treeName) const;
    static std::string ClickLine(int frame, const std::string& pathOrName);
    /// A key pressed at `frame` and released in the next.
    static std::string KeyLine(int frame, const std::string& key);
    /// The test-only line that hits every zombie until it dies.
    static std::string KillLine(int frame);
    static std::string QuitLine(int frame);
    /// Finger 0 at a point of the screen as the UI tree gives it (pixels, origin top-left), in
    /// `phase` ("down", "move", "up").
    static std::string TouchLine(int frame, const std::string& phase, double x, double y);

    /// Runs the game with `script` from a fresh save, or with `freshSave` false on the save the
    /// last run left; the preference file stays between the runs of one test. The run must end
    /// cleanly, with every click and tree done.
    RunResult Run(const std::vector<std::string>& script,
                  const std::vector<std::string>& extraArguments = {}, bool freshSave = true);

    [[nodiscard]] UiTree Tree(const std::string& treeName) const;
    /// An integer setting of the preference file the runs share, or nullopt when it is not stored.
    [[nodiscard]] std::optional<int> PreferenceInt(const std::string& key) const;
    [[nodiscard]] std::vector<TraceEvent> Trace() const;
    /// The save file the last run wrote when it quit.
    [[nodiscard]] std::filesystem::path SaveFile() const { return m_Folder / "data" / "GameData.dat"; }

private:
    [[nodiscard]] std::filesystem::path PrefsFile() const { return m_Folder / "prefs.json"; }
    [[nodiscard]] std::filesystem::path TraceFilePath() const { return m_Folder / "trace.jsonl"; }

    std::filesystem::path m_Folder;
};

/// The one screen on show, or nullptr after failing the calling test.
const UiElement* TheOneScreen(const UiTree& tree);

/// The mission state of the save file `file`; an empty one after failing the calling test when the
/// file does not decode or holds none.
MissionSaveData SavedMission(const std::filesystem::path& file);

} // namespace bulwark::e2e
