#include "app/Application.h"

#include "app/PlaceholderScene.h"

#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/ResourceError.h"

#include <chrono>
#include <cstdio>

namespace bulwark {
namespace {

// A started game that cannot go on reports why in one line on stderr.
int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "bulwark: %s\n", message.c_str());
    return status;
}

std::uint64_t SeedFromClock() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

int Application::SetUpPlatform() {
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    if (m_Options.dataDir) {
        if (const engine::Status status = engine::Paths::SetDataDir(*m_Options.dataDir); !status) {
            return Fail(2, "--data-dir: " + status.Error());
        }
    }
    if (const engine::Status status = engine::Screen::SetSize(m_Options.width, m_Options.height); !status) {
        return Fail(2, "--size: " + status.Error());
    }
    engine::Clock::SetRealTimeSource([] { return engine::Time::RealTime(); });
    if (m_Options.clock) {
        if (const engine::Status status = engine::Clock::Set(*m_Options.clock); !status) {
            return Fail(2, "--clock: " + status.Error());
        }
    }
    if (const engine::Status status = engine::Paths::EnsureDataDir(); !status) {
        return Fail(1, status.Error());
    }
    const std::string logPath = (engine::Paths::DataDir() / "bulwark.log").string();
    if (!engine::Log::OpenFile(logPath)) {
        engine::Log::Warning("Cannot write the log file {}", logPath);
    }
    engine::Random::SetSeed(m_Options.seed.value_or(SeedFromClock()));
    engine::Prefs::Open(m_Options.prefsFile ? std::filesystem::path(*m_Options.prefsFile)
                                            : engine::Prefs::DefaultPath());
    return 0;
}

int Application::Run() {
    if (const int status = SetUpPlatform(); status != 0) {
        return status;
    }
    try {
        engine::Engine engine;
        engine.BuildRootScene(BuildPlaceholderScene);
        const float dt = m_Options.fixedDt.value_or(1.0f / 60.0f);
        for (std::uint64_t frame = 0; !m_Options.frames || frame < *m_Options.frames; ++frame) {
            engine.Step(dt);
        }
        engine.NotifyAppQuit();
        if (const engine::Status saved = engine::Prefs::Save(); !saved) {
            engine::Log::Warning("Preferences not saved: {}", saved.Error());
        }
    } catch (const engine::ResourceError& error) {
        return Fail(1, std::string("cannot load the game data: ") + error.what());
    }
    return 0;
}

} // namespace bulwark
