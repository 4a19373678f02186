#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace savetest {

/// What a command printed on its standard output, and how it ended.
struct ProcessRun {
    /// The exit status; -1 when the command could not start or did not exit normally.
    int status = -1;
    std::string output;
};

/// Runs `command` through the shell and collects its standard output (redirect stderr in the
/// command to have it too). The caller builds the command from paths the test made itself, so it
/// holds nothing from outside.
inline ProcessRun RunCommand(const std::string& command) {
    ProcessRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) {
        run.output.append(buffer, got);
    }
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace savetest
