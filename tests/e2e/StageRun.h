#pragma once

#include "GameRun.h"
#include "TraceFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bulwark::e2e {

/// Runs the game headless with `arguments` in a fresh data folder named after `name`, applying the
/// input-script `script` (none when empty). `events` receives the run's event trace.
RunResult RunTraced(const std::string& name, std::vector<std::string> arguments, const std::vector<std::string>& script,
                    std::vector<TraceEvent>& events);

/// Plays campaign stage `stage` (counted from 1) for `frames` frames with `seed`, as `RunTraced` does.
RunResult RunStage(const std::string& name, int stage, int frames, std::uint32_t seed,
                   const std::vector<std::string>& script, std::vector<TraceEvent>& events);

} // namespace bulwark::e2e
