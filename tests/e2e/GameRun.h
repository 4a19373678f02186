#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bulwark::e2e {

/// The outcome of one run of the game executable.
struct RunResult {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

/// Runs the built game with `arguments`; windowed runs go through xvfb-run when there is no display.
RunResult RunGame(const std::vector<std::string>& arguments, bool windowed = false);
/// True when a windowed run can happen here (a display, or xvfb-run).
bool CanRunWindowed();
/// A fresh empty folder for one test.
std::filesystem::path MakeTempFolder(const std::string& name);

} // namespace bulwark::e2e
