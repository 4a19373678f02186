/*
 * Builds the command line for a headless run, runs the game and hands back its trace; the stage
 * variant only turns its numbers into options and delegates.
 */
#include "StageRun.h"

namespace bulwark::e2e {

RunResult RunTraced(const std::string& name, std::vector<std::string> arguments, const std::vector<std::string>& script,
                    std::vector<TraceEvent>& events) {
    const auto data = MakeTempFolder(name);
    const auto trace = data / "trace.jsonl";
    arguments.insert(arguments.begin(), "--headless");
    arguments.insert(arguments.end(), {"--data-dir", data.string(), "--prefs", (data / "prefs.json").string(),
                                       "--trace-events", trace.string()});
    // With no lines, neither the script file nor its option exists, so the run gets no scripted
    // input.
    if (!script.empty()) {
        WriteScript(data / "script.jsonl", script);
        arguments.insert(arguments.end(), {"--input-script", (data / "script.jsonl").string()});
    }
    const RunResult run = RunGame(arguments);
    // The trace is read whatever the exit code, and replaces what `events` held; checking the
    // returned result is left to the caller.
    events = ReadTrace(trace);
    return run;
}

RunResult RunStage(const std::string& name, int stage, int frames, std::uint32_t seed,
                   const std::vector<std::string>& script, std::vector<TraceEvent>& events) {
    return RunTraced(name,
                     {"--start-stage", std::to_string(stage), "--frames", std::to_string(frames), "--seed",
                      std::to_string(seed)},
                     script, events);
}

} // namespace bulwark::e2e
