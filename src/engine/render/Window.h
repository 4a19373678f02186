#pragma once

#include "engine/platform/Status.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Game code never sees SDL: events reach listeners by reference to this forward declaration.
union SDL_Event;
struct SDL_Window;

namespace engine {

/// How the window starts.
struct WindowDesc {
    std::string Title = "Bulwark";
    /// Size in screen units [Limit: 1..16384].
    int Width = 1280;
    int Height = 720;
    bool Resizable = true;
};

/// The game window: SDL2 video with an OpenGL 3.3 core context (through libepoxy), vsync off
/// (the app paces frames). Keeps Screen's size equal to the drawable size, reports pause when
/// minimised or unfocused, applies Screen's cursor lock and hands every event to listeners.
/// One window per run; main thread only.
class Window {
public:
    using EventListener = std::function<void(const SDL_Event&)>;

    /// Opens the window and its GL context; on failure (no display, no GL 3.3) `window` stays
    /// empty and the status says why in one line.
    [[nodiscard]] static Status Create(const WindowDesc& desc, std::unique_ptr<Window>& window);

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Handles every pending event: quit, resize, pause/resume, then the listeners. Call once per
    /// frame before Engine::Step.
    void PollEvents();
    /// True once the user closed the window (or RequestQuit was called).
    [[nodiscard]] bool QuitRequested() const noexcept { return m_QuitRequested; }
    void RequestQuit() noexcept { m_QuitRequested = true; }
    /// True while minimised or without focus.
    [[nodiscard]] bool IsPaused() const noexcept { return m_Paused; }

    /// Drawable size in pixels.
    [[nodiscard]] int Width() const noexcept { return m_Width; }
    [[nodiscard]] int Height() const noexcept { return m_Height; }
    void SetTitle(std::string_view title);

    /// Adds a listener for every SDL event; returns an id for RemoveEventListener. Listeners may
    /// add or remove listeners while called.
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);

    /// Shows the drawn frame (the renderer calls this).
    void SwapBuffers();

private:
    Window() = default;
    void UpdateSize();
    void SetPaused(bool paused);
    void ApplyCursorLock();

    struct Listener {
        int Id;
        EventListener Call;
    };

    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    bool m_QuitRequested = false;
    bool m_Paused = false;
    bool m_Minimised = false;
    bool m_Focused = true;
    bool m_CursorLocked = false;
    int m_NextListenerId = 1;
    std::vector<Listener> m_Listeners;
};

} // namespace engine
