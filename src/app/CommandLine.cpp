/*
 * Turns the argument list into LaunchOptions, or into an error text at the first argument it
 * cannot accept. Parse handles plain flags itself and looks other names up in a table of setters,
 * which check the value that follows and store it. A setter returns only a description of what it
 * expected, and Parse builds the full message around it. Values that need the running game or the
 * platform to judge, such as paths, the clock and the highest stage, are stored as given and
 * checked later by Application.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <map>
#include <string_view>

namespace bulwark {
namespace {

// Succeeds only if the whole text is one number: "12x", " 12", "+12" and an empty text fail, and
// so does "-1" for an unsigned type. A number too large for the type fails as well. On "12x" value
// has already become 12 despite the false result, so callers must not use it after a failure.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end;
}

bool ParseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    // Needed before the split: x + 1 would wrap round to 0 for npos, and the whole text would be
    // read as the height.
    if (x == std::string_view::npos) {
        return false;
    }
    // "1280x720" splits at index 4 into 1280 and 720. "1280x" fails on the empty height and
    // "1280x720x2" on the rest "720x2". Negative numbers do parse as int, so the range test is
    // what refuses them.
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width > 0 &&
           height > 0 && width <= 16384 && height <= 16384;
}

using Setter = std::function<std::string(LaunchOptions&, std::string_view)>;

// Options that take a value; each setter returns an error text or nothing.
const std::map<std::string_view, Setter>& ValueOptions() {
    // Built on the first call and kept for the rest of the process. The keys are views of string
    // literals, so they stay valid. A new option with a value needs an entry here and a line in
    // Usage.
    static const std::map<std::string_view, Setter> options = {
        {"--frames",
         [](LaunchOptions& o, std::string_view v) -> std::string {
             std::uint64_t frames = 0;
             // 0 is refused because ShouldStop would end the run before its first frame.
             if (!ParseNumber(v, frames) || frames == 0) {
                 return "a positive whole number of frames";
             }
             o.frames = frames;
             return {};
         }},
        {"--fixed-dt",
         [](LaunchOptions& o, std::string_view v) -> std::string {
             float dt = 0.0f;
             // from_chars also reads "nan", which passes both range comparisons because they are
             // false for it; isfinite is what refuses it.
             if (!ParseNumber(v, dt) || !std::isfinite(dt) || dt <= 0.0f || dt > 1.0f) {
                 return "a frame time in seconds, above 0 and at most 1";
             }
             o.fixedDt = dt;
             return {};
         }},
        {"--seed",
         [](LaunchOptions& o, std::string_view v) -> std::string {
             std::uint64_t seed = 0;
             if (!ParseNumber(v, seed)) {
                 return "a whole number of at least 0";
             }
             o.seed = seed;
             return {};
         }},
        {"--data-dir", [](LaunchOptions& o, std::string_view v) -> std::string {
             o.dataDir = std::string(v);
             return {};
         }},
        {"--prefs", [](LaunchOptions& o, std::string_view v) -> std::string {
             o.prefsFile = std::string(v);
             return {};
         }},
        {"--clock", [](LaunchOptions& o, std::string_view v) -> std::string {
             o.clock = std::string(v); // checked by the clock itself when it is set
             return {};
         }},
        {"--size",
         [](LaunchOptions& o, std::string_view v) -> std::string {
             // Writes straight into the options, so a bad size can leave them half changed. That
             // does no harm, as Parse then returns the error and drops them.
             if (!ParseSize(v, o.width, o.height)) {
                 return "WIDTHxHEIGHT, each 1 to 16384 (for example 1280x720)";
             }
             return {};
         }},
        {"--trace-events", [](LaunchOptions& o, std::string_view v) -> std::string {
             o.traceEvents = std::string(v);
             return {};
         }},
        {"--input-script", [](LaunchOptions& o, std::string_view v) -> std::string {
             o.inputScript = std::string(v);
             return {};
         }},
        {"--screenshot", [](LaunchOptions& o, std::string_view v) -> std::string {
             o.screenshot = std::string(v);
             return {};
         }},
        {"--audio-out", [](LaunchOptions& o, std::string_view v) -> std::string {
             o.audioOut = std::string(v); // opened, and checked, by the audio service
             return {};
         }},
        {"--start-stage",
         [](LaunchOptions& o, std::string_view v) -> std::string {
             int stage = 0;
             // Only the lower bound can be checked here. The number of stages is known once the
             // game's scene is built, so StartStageWhenReady tests the upper one.
             if (!ParseNumber(v, stage) || stage < 1) {
                 return "a stage number, 1 or more";
             }
             o.startStage = stage;
             return {};
         }},
        {"--demo",
         [](LaunchOptions& o, std::string_view v) -> std::string {
             if (v != "services") {
                 return "the name of a demo: services";
             }
             o.demo = std::string(v);
             return {};
         }},
        {"--screenshot-frame",
         [](LaunchOptions& o, std::string_view v) -> std::string {
             // Frames count from 1, as in RunFrames, so a request for frame 0 would never match.
             if (!ParseNumber(v, o.screenshotFrame) || o.screenshotFrame == 0) {
                 return "a positive frame number";
             }
             return {};
         }},
    };
    return options;
}

} // namespace

// Starts at 1 because the first entry is the program's name. The result holds either the options
// or an error text. A repeated option overwrites its earlier value, so the last one wins.
CommandLine::Result CommandLine::Parse(std::span<const char* const> arguments) {
    LaunchOptions options;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--headless") {
            options.headless = true;
            continue;
        }
        if (argument == "--debug-draw") {
            options.debugDraw = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            // Parsing goes on after --help, so a mistake later in the list is still reported as an
            // error.
            options.showHelp = true;
            continue;
        }
        // The name must match exactly and the value must be a separate argument: "--size=640x480"
        // is an unknown option.
        const auto option = ValueOptions().find(argument);
        if (option == ValueOptions().end()) {
            return fmt::format("unknown option \"{}\" (see --help)", argument);
        }
        if (i + 1 >= arguments.size()) {
            return fmt::format("{} needs a value", argument);
        }
        // Takes the next argument whatever it looks like, and steps past it. "--data-dir
        // --headless" therefore sets a folder named "--headless" and leaves the run windowed.
        const std::string_view value = arguments[++i];
        if (const std::string error = option->second(options, value); !error.empty()) {
            // The setter's text completes the sentence, for example: --frames "0": expected a
            // positive whole number of frames.
            return fmt::format("{} \"{}\": expected {}", argument, value, error);
        }
    }
    // Done after the loop so that the order of --headless and --fixed-dt does not matter and a
    // given value is kept. Windowed runs keep it empty, which makes RunFrames measure real time.
    if (!options.fixedDt && options.headless) {
        options.fixedDt = 1.0f / 60.0f;
    }
    return options;
}

// Kept by hand beside the option table and the flags in Parse, so a changed name, default or limit
// has to be changed here too.
std::string CommandLine::Usage() {
    return R"(Usage: bulwark [options]
  --headless              no window, no GL, no audio device
  --frames N              stop after N frames (saves and quits as on app quit)
  --fixed-dt S            constant frame time (default in headless runs: 1/60)
  --seed N                seed of every random number
  --data-dir DIR          persistent data folder (save file)
  --prefs FILE            preference file
  --clock ISO8601         local date and time at start (advances with real time)
  --size WxH              screen size (windowed and headless; default 1280x720)
  --trace-events FILE     every raised event as one JSON line
  --input-script FILE     timed input, one JSON line per action
  --screenshot FILE       write a PNG of frame --screenshot-frame N (windowed)
  --screenshot-frame N    the frame of --screenshot (default 1)
  --audio-out FILE.wav    write the mix, rendered in frame time, to a WAV file (besides the device)
  --start-stage N         play stage N (1-based) after the start-up, keeping the save's progress
  --demo services         a scene that shows the engine services at work, in place of the game
  --debug-draw            overlay colliders, the navmesh and agent paths (windowed)
  --help                  this text
)";
}

} // namespace bulwark
