#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace bulwark {

/// Everything the command line can set; defaults are those of a plain windowed start.
struct LaunchOptions {
    bool headless = false;
    bool showHelp = false;
    std::optional<std::uint64_t> frames;     // stop after this many frames
    std::optional<float> fixedDt;            // constant frame time in seconds
    std::optional<std::uint64_t> seed;       // seed of every random number
    std::optional<std::string> dataDir;      // persistent data folder
    std::optional<std::string> prefsFile;    // preference file
    std::optional<std::string> clock;        // local date and time at start, ISO 8601
    int width = 1280;
    int height = 720;
    std::optional<std::string> traceEvents;  // every raised event as JSON lines
    std::optional<std::string> inputScript;  // timed input, JSON lines
    std::optional<std::string> screenshot;   // PNG written at screenshotFrame
    std::optional<std::string> audioOut;     // the mix in frame time, as a WAV file
    std::uint64_t screenshotFrame = 1;
    std::optional<std::string> demo;         // a demo scene in place of the game ("services")
    bool debugDraw = false;                  // overlay colliders, the navmesh and agent paths
    std::optional<int> startStage;           // developer: play this stage (1-based) once started
};

} // namespace bulwark
