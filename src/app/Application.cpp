/*
 * Takes the game from launch options to an exit status in three set-up phases, then an engine run.
 * Run calls SetUpPlatform, OpenAutomation and OpenServices in that order, and the first nonzero
 * status ends the run before an engine exists. The services live in the Application, while the
 * engine is a local of Run that is given references to them, so it is gone before they are.
 * Whether m_Window is set tells the frame loop if it is windowed, which decides where frame time
 * comes from and whether frames are paced.
 */
#include "app/Application.h"

#include "app/ScriptInputTarget.h"

#include "audio/GameSounds.h"
#include "audio/Soundtrack.h"

#include "core/EventTracer.h"
#include "core/LayerIDs.h"
#include "core/Managers.h"
#include "mission/MissionManager.h"
#include "mission/StageController.h"
#include "core/automation/InputScriptPlayer.h"
#include "scenes/RootSceneBuilder.h"
#include "scenes/ServicesDemoBuilder.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/debug/DebugView.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/resources/ResourceError.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace bulwark {
namespace {

// A game that cannot start reports why in one line on stderr.
int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "bulwark: %s\n", message.c_str());
    return status;
}

// Ticks of the steady clock, so runs without --seed get different random sequences. Pass --seed
// when a run has to be repeatable.
std::uint64_t SeedFromClock() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// A windowed frame never feeds the game more than this, so a stall (a breakpoint, a dragged
// window) does not turn into one huge step.
constexpr float MAX_WINDOWED_FRAME_TIME = 0.1f;

// Rendered music and ambiance are kept here, under the data folder.
constexpr std::string_view SOUNDTRACK_CACHE_FOLDER = "Soundtrack";

} // namespace

Application::Application(LaunchOptions options) : m_Options(std::move(options)) {}

Application::~Application() = default;

int Application::SetUpPlatform() {
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    // The data folder has to be chosen before EnsureDataDir and the log path below, which both
    // work on the folder set here.
    if (m_Options.dataDir) {
        if (const engine::Status status = engine::Paths::SetDataDir(*m_Options.dataDir); !status) {
            return Fail(2, "--data-dir: " + status.Error());
        }
    }
    if (const engine::Status status = engine::Screen::SetSize(m_Options.width, m_Options.height); !status) {
        return Fail(2, "--size: " + status.Error());
    }
    // The source goes in before a --clock start is set, so the game's clock can run on from that
    // start with the engine's real time.
    engine::Clock::SetRealTimeSource([] { return engine::Time::RealTime(); });
    if (m_Options.clock) {
        if (const engine::Status status = engine::Clock::Set(*m_Options.clock); !status) {
            return Fail(2, "--clock: " + status.Error());
        }
    }
    // Fails with 1 rather than 2: the option values were accepted by now, and what failed is
    // preparing the folder. The log file opened next lies inside it.
    if (const engine::Status status = engine::Paths::EnsureDataDir(); !status) {
        return Fail(1, status.Error());
    }
    const std::string logPath = (engine::Paths::DataDir() / "bulwark.log").string();
    // A missing log file is no reason to stop, so this warns and start-up goes on, unlike the
    // checks above.
    if (!engine::Log::OpenFile(logPath)) {
        engine::Log::Warning("Cannot write the log file {}", logPath);
    }
    engine::Random::SetSeed(m_Options.seed.value_or(SeedFromClock()));
    engine::Prefs::Open(m_Options.prefsFile ? std::filesystem::path(*m_Options.prefsFile)
                                            : engine::Prefs::DefaultPath());
    return 0;
}

int Application::OpenAutomation() {
    // The trace opens before the services and the scene, so events raised while the scene is being
    // built can already be recorded.
    if (m_Options.traceEvents && !EventTracer::Open(*m_Options.traceEvents)) {
        return Fail(1, "--trace-events: cannot write " + *m_Options.traceEvents);
    }
    if (m_Options.inputScript) {
        std::vector<std::string> errors;
        std::optional<InputScript> script = InputScript::Load(*m_Options.inputScript, errors);
        // Prints the errors collected by the loader one per line, so a script with several
        // mistakes can be mended in one go. That is why this returns 2 itself instead of using
        // Fail, which prints a single message.
        if (!script) {
            for (const std::string& error : errors) {
                std::fprintf(stderr, "bulwark: --input-script: %s\n", error.c_str());
            }
            return 2;
        }
        m_ScriptTarget = std::make_unique<ScriptInputTarget>();
        // The player keeps a raw pointer to the target, so the target is made first. The header
        // declares the target before the player for the same reason: the player is then destroyed
        // first.
        m_ScriptPlayer = std::make_unique<InputScriptPlayer>(std::move(*script), m_ScriptTarget.get());
    }
    return 0;
}

int Application::OpenServices() {
    if (m_Options.headless) {
        // m_Window stays null on this path, and RunFrames and ShouldStop take that as the sign of
        // a headless run.
        m_Renderer = engine::Renderer::CreateHeadless();
        if (m_Options.screenshot) {
            engine::Log::Warning("--screenshot needs a window; no screenshot in a headless run");
        }
    } else {
        if (const engine::Status status = engine::Window::Create(
                {.Title = "Bulwark", .Width = m_Options.width, .Height = m_Options.height}, m_Window);
            !status) {
            return Fail(1, status.Error() + " (run with --headless, or under xvfb-run)");
        }
        // Needs the finished window, so the order of these two creations is fixed.
        if (const engine::Status status = engine::Renderer::CreateWindowed(*m_Window, m_Renderer); !status) {
            return Fail(1, status.Error());
        }
        m_Window->AddEventListener([](const SDL_Event& event) { engine::Input::HandleSdlEvent(event); });
    }
    // Comes after both renderer branches because the view is built on the renderer's overlay;
    // windowed and headless runs each have one by now.
    if (m_Options.debugDraw) {
        m_DebugView = std::make_unique<engine::DebugView>(m_Renderer->GetOverlay());
    }
    // Headless runs open no sound device, yet --audio-out below can still record their mix.
    m_Audio = std::make_unique<engine::AudioSystem>(engine::AudioSettings{.openDevice = !m_Options.headless});
    if (m_Options.audioOut) {
        if (const engine::Status status = m_Audio->RecordTo(*m_Options.audioOut); !status) {
            return Fail(2, "--audio-out: " + status.Error());
        }
    }
    m_Input = std::make_unique<engine::InputSystem>();
    return 0;
}

// Registration order matters here, since the systems work in sequence within a frame. The engine
// receives references to objects owned by the Application, so they must outlive it. Call this
// after OpenServices, which fills the pointers dereferenced here; the script player and the debug
// view are optional and are tested first.
void Application::AddSystems(engine::Engine& engine) {
    // The script's input of a frame is queued before the input system turns the queue into state.
    if (m_ScriptPlayer) {
        engine.AddSystem(*m_ScriptPlayer);
    }
    engine.AddSystem(*m_Input);
    // Pointer events reach the UI right after input; the UI is drawn into the overlay before the
    // renderer shows it in the same frame.
    static_cast<void>(engine.GetOrAddSystem<engine::EventSystem>());
    engine.GetOrAddSystem<engine::UiRenderer>().SetOverlay(&m_Renderer->GetOverlay());
    if (m_DebugView) {
        engine.AddSystem(*m_DebugView);
    }
    engine.AddSystem(*m_Audio);
    engine.AddSystem(*m_Renderer);
}

// framesDone counts completed steps, not the frame about to run. With --frames 3 the loop asks
// with 0, 1, 2 and then 3, and the last answer stops it after exactly three steps.
bool Application::ShouldStop(const engine::Engine& engine, std::uint64_t framesDone) const {
    if (engine.QuitRequested()) {
        return true;
    }
    if (m_Options.frames && framesDone >= *m_Options.frames) {
        return true;
    }
    if (m_ScriptPlayer && m_ScriptPlayer->QuitRequested()) {
        return true;
    }
    // Without a window this is false, so a headless run ends only through the conditions above.
    return m_Window && m_Window->QuitRequested();
}

void Application::RunFrames(engine::Engine& engine) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    for (std::uint64_t frame = 1; !ShouldStop(engine, frame - 1); ++frame) {
        // The fallback of 1/60 serves headless options built in code without a fixedDt. In a
        // windowed run without one, the measured time below replaces it.
        float dt = m_Options.fixedDt.value_or(1.0f / 60.0f);
        if (m_Window) {
            m_Window->PollEvents();
            // Asked again right after polling, because ShouldStop ran before these events arrived.
            // Without it, closing the window would still cost one more step.
            if (m_Window->QuitRequested()) {
                break;
            }
            // The request goes in before Step, since the renderer draws as part of the step. frame
            // counts from 1, so --screenshot-frame 1 means the first frame drawn.
            if (m_Options.screenshot && frame == m_Options.screenshotFrame) {
                if (const engine::Status status = m_Renderer->RequestScreenshot(*m_Options.screenshot); !status) {
                    engine::Log::Error("Screenshot not taken: {}", status.Error());
                }
            }
            const Clock::time_point now = Clock::now();
            if (!m_Options.fixedDt) {
                // A stall of 0.5 s reaches the game as 0.1 s, and the other 0.4 s is dropped
                // rather than caught up. The first frame gets almost 0, because last was taken
                // just before the loop.
                dt = std::min(std::chrono::duration<float>(now - last).count(), MAX_WINDOWED_FRAME_TIME);
            }
            // Updated even with a fixed frame time, because the pacing below measures its deadline
            // from it.
            last = now;
        }
        engine.Step(dt);
        // The test for a rate above 0 also guards the division below.
        if (m_Window && engine::Time::TargetFrameRate() > 0) {
            // Pace the window to the target frame rate; headless runs go as fast as they can.
            const auto frameBudget = std::chrono::duration<double>(1.0 / engine::Time::TargetFrameRate());
            // The deadline counts from the start of the frame, so time spent in Step is part of
            // the budget. At 60 frames a second the budget is about 16.7 ms: after a 10 ms step
            // this sleeps about 6.7 ms, and after a 20 ms step it returns at once.
            std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(frameBudget));
        }
    }
    if (m_Options.screenshot && m_Window && !m_Renderer->LastScreenshotResult()) {
        engine::Log::Error("Screenshot failed: {}", m_Renderer->LastScreenshotResult().Error());
    }
}

// Has to follow BuildRootScene, as it relies on the managers being registered. Returns 0 when the
// option is absent.
int Application::StartStageWhenReady() {
    if (!m_Options.startStage) {
        return 0;
    }
    const StageController* stages = Managers::StageController.Get();
    // A missing controller counts as a campaign of 0 stages, so a request for stage 1 or higher is
    // then refused with status 2.
    const int count = stages != nullptr ? stages->StageCount() : 0;
    if (*m_Options.startStage > count) {
        return Fail(2, fmt::format("--start-stage {}: the campaign has {} stages", *m_Options.startStage, count));
    }
    if (MissionManager* mission = Managers::MissionManager.Get()) {
        // The option counts stages from 1 and the mission from 0: --start-stage 3 passes 2.
        mission->PlayStageAfterStartUp(*m_Options.startStage - 1);
    }
    return 0;
}

void Application::LoadSoundtrack() {
    // The data is checked at every start, so bad data stops every run alike; the clips are made
    // (or read from the cache) only where someone can hear them, a device or an --audio-out file,
    // which keeps other test runs quick.
    const Soundtrack soundtrack = Soundtrack::ReadGameData();
    // Asks m_Audio, so OpenServices must have run. A headless run with --audio-out has no device
    // but is recording, and therefore goes on to load the clips.
    if (!m_Audio->HasDevice() && !m_Audio->IsRecording()) {
        engine::Log::Info("Soundtrack: {} clips not rendered (no sound device, no recording)", soundtrack.Pieces().size());
        return;
    }
    static_cast<void>(GameSounds::AddSoundtrack(soundtrack, engine::Paths::DataDir() / SOUNDTRACK_CACHE_FOLDER));
}

int Application::Run() {
    if (const int status = SetUpPlatform(); status != 0) {
        return status;
    }
    if (const int status = OpenAutomation(); status != 0) {
        return status;
    }
    if (const int status = OpenServices(); status != 0) {
        return status;
    }
    try {
        engine::Engine engine;
        AddSystems(engine);
        RegisterLayerNames();
        LoadSoundtrack();
        // The demo takes the place of the game scene, so --start-stage has no effect with it.
        if (m_Options.demo) {
            engine.BuildRootScene(BuildServicesDemo);
        } else {
            // The map scene with the battlefield loads at the end of start-up.
            engine.BuildRootScene(BuildRootScene);
            if (const int status = StartStageWhenReady(); status != 0) {
                return status;
            }
        }
        RunFrames(engine);
        // The game hears of the quit before the preferences are saved, so values that its quit
        // handlers change still reach the file.
        engine.NotifyAppQuit();
        // Recording stops after the last frame. A failure here or in the save below is only
        // logged, and the exit status stays 0.
        if (const engine::Status recorded = m_Audio->StopRecording(); !recorded) {
            engine::Log::Error("--audio-out: {}", recorded.Error());
        }
        if (const engine::Status saved = engine::Prefs::Save(); !saved) {
            engine::Log::Warning("Preferences not saved: {}", saved.Error());
        }
    } catch (const engine::ResourceError& error) {
        // The engine has already been destroyed by unwinding when this runs, so the trace outlives
        // it here just as it does on the normal path below.
        EventTracer::Close();
        return Fail(1, std::string("cannot load the game data: ") + error.what());
    }
    EventTracer::Close();
    return 0;
}

} // namespace bulwark
