/*
 * Starts the game as a child process through the shell and collects its output and exit code for
 * the end-to-end tests. RunGame quotes each argument, picks the display set-up, reads the output
 * to its end and then takes the status. MakeTempFolder gives each test its own place for files.
 */
#include "GameRun.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace bulwark::e2e {
namespace {

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        // A single quote can't be escaped inside single quotes, so it closes, adds an escaped one
        // and reopens: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    // A DISPLAY that is set but empty counts as no display.
    return display && *display;
}

bool HasXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

} // namespace

bool CanRunWindowed() { return HasDisplay() || HasXvfbRun(); }

RunResult RunGame(const std::vector<std::string>& arguments, bool windowed) {
    std::string command;
    if (windowed && !HasDisplay()) {
        command = "xvfb-run -a -s '-screen 0 1280x720x24' ";
    }
    command += Quote(BULWARK_EXECUTABLE);
    for (const std::string& argument : arguments) {
        command += ' ';
        command += Quote(argument);
    }
    if (!windowed) {
        command.insert(0, "env -u DISPLAY "); // a headless run must not need one
    }
    command += " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return result;
    }
    std::array<char, 4096> buffer{};
    // Drained before pclose, or a child with much output could block on a full pipe.
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        result.output.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::filesystem::path MakeTempFolder(const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bulwark-e2e-" + name + "-" + std::to_string(getpid()));
    // Process ids are reused, so an older folder of this name may remain.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace bulwark::e2e
