#pragma once

#include "app/LaunchOptions.h"

#include <memory>

namespace engine {
class AudioSystem;
class DebugView;
class Engine;
class InputSystem;
class Renderer;
class Window;
} // namespace engine

namespace bulwark {

class InputScriptPlayer;
class ScriptInputTarget;

/// One run of the game: sets up the platform from the launch options, opens the window (or runs
/// headless), builds the root scene and runs the frame loop until the window closes, the input
/// script or the game quits or --frames is reached; then quits as the app does (OnAppQuit, preferences saved).
class Application {
public:
    explicit Application(LaunchOptions options);
    ~Application();

    /// Runs the game; returns the process exit status (0 ok, 1 cannot start, 2 bad option value).
    [[nodiscard]] int Run();

private:
    [[nodiscard]] int SetUpPlatform();
    [[nodiscard]] int OpenAutomation();
    [[nodiscard]] int OpenServices();
    void LoadSoundtrack();
    void AddSystems(engine::Engine& engine);
    /// `--start-stage N`: checks N against the campaign; the mission plays the stage after each
    /// start-up, keeping the save's furthest wave.
    [[nodiscard]] int StartStageWhenReady();
    void RunFrames(engine::Engine& engine);
    [[nodiscard]] bool ShouldStop(const engine::Engine& engine, std::uint64_t framesDone) const;

    LaunchOptions m_Options;
    // Destroyed in reverse order: the renderer before the window whose GL context it uses.
    std::unique_ptr<engine::Window> m_Window;
    std::unique_ptr<engine::Renderer> m_Renderer;
    std::unique_ptr<engine::DebugView> m_DebugView;
    std::unique_ptr<engine::AudioSystem> m_Audio;
    std::unique_ptr<engine::InputSystem> m_Input;
    std::unique_ptr<ScriptInputTarget> m_ScriptTarget;
    std::unique_ptr<InputScriptPlayer> m_ScriptPlayer;
};

} // namespace bulwark
