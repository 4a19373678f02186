#pragma once

#include "app/LaunchOptions.h"

namespace bulwark {

/// One run of the game: sets up the platform from the launch options, builds the root scene and
/// runs the frame loop, windowed or headless, until the window closes or --frames is reached.
class Application {
public:
    explicit Application(LaunchOptions options) : m_Options(std::move(options)) {}

    /// Runs the game; returns the process exit status (0 ok, 1 cannot start, 2 bad option value).
    [[nodiscard]] int Run();

private:
    [[nodiscard]] int SetUpPlatform();

    LaunchOptions m_Options;
};

} // namespace bulwark
