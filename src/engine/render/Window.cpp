/*
 * Opens an SDL window with an OpenGL core context and turns SDL events into engine state. Create
 * fills a Window step by step, and the destructor copes with a half-built one, so later failures
 * just drop the object. PollEvents then does the per-frame work: it updates quit, size and pause
 * state, passes each event to the listeners, and applies the cursor lock last. Minimised and focus
 * flags are tracked separately and combined into one paused state.
 */
#include "engine/render/Window.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

constexpr int GL_MAJOR = 3;
constexpr int GL_MINOR = 3;

} // namespace

Status Window::Create(const WindowDesc& desc, std::unique_ptr<Window>& window) {
    window.reset();
    if (desc.Width < 1 || desc.Height < 1 || desc.Width > Screen::MAX_SIDE || desc.Height > Screen::MAX_SIDE) {
        return Status::Fail(fmt::format("bad window size {}x{}", desc.Width, desc.Height));
    }
    // SDL counts subsystem inits, so this one needs exactly one matching quit: the explicit call
    // below if the display is refused, otherwise the destructor's.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Status::Fail(fmt::format("no display available ({})", SDL_GetError()));
    }
    // Without a display SDL falls back to its offscreen driver, which would "open" a window nobody
    // sees. Only accept it when asked for by name (SDL_VIDEODRIVER=offscreen for screenshot runs).
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver == "offscreen" || driver == "dummy";
    // An unset SDL_VIDEODRIVER with driver "dummy" is refused; setting it to "dummy" is accepted.
    if (SDL_GetNumVideoDisplays() < 1 || (invisible && !(requested && driver == requested))) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Status::Fail("no display available (DISPLAY or WAYLAND_DISPLAY not set?); use --headless to run without one");
    }
    // These attributes only affect windows and contexts created afterwards, so they come before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, GL_MAJOR);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GL_MINOR);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // From here the object's destructor releases the video subsystem, so the failure paths below
    // must not quit it themselves.
    std::unique_ptr<Window> created(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc.Resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    created->m_Window = SDL_CreateWindow(desc.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         desc.Width, desc.Height, flags);
    if (!created->m_Window) {
        // Copied before the reset, because the teardown makes further SDL calls that could replace
        // the error text.
        const std::string reason = SDL_GetError();
        created.reset();
        return Status::Fail(fmt::format("cannot open a window ({})", reason));
    }
    created->m_Context = SDL_GL_CreateContext(created->m_Window);
    if (!created->m_Context) {
        const std::string reason = SDL_GetError();
        created.reset();
        return Status::Fail(fmt::format("cannot create an OpenGL {}.{} core context ({})", GL_MAJOR, GL_MINOR, reason));
    }
    // epoxy reports major * 10 + minor, so 3.3 is 33 and 4.6 passes as 46. The query needs a
    // current context, which SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < GL_MAJOR * 10 + GL_MINOR) {
        const int version = epoxy_gl_version();
        created.reset();
        return Status::Fail(fmt::format("OpenGL {}.{} is too old: {}.{} core is needed", version / 10, version % 10,
                                        GL_MAJOR, GL_MINOR));
    }
    // The app paces frames itself; a blocking swap would hide its frame time.
    SDL_GL_SetSwapInterval(0);
    // On high-DPI displays the drawable can be larger than the requested size, so the real size is
    // read back and passed to Screen before any event arrives.
    created->UpdateSize();
    Log::Info("window {}x{}, OpenGL: {}", created->m_Width, created->m_Height,
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    window = std::move(created);
    return Status::Ok();
}

Window::~Window() {
    // The context goes before its window. Either may be null when Create failed partway.
    if (m_Context) {
        SDL_GL_DeleteContext(m_Context);
    }
    if (m_Window) {
        SDL_DestroyWindow(m_Window);
    }
    // Only video: other engine parts (audio) keep their own SDL subsystems. The last one out
    // shuts SDL down, which also closes its session-bus connection.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

void Window::UpdateSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_Window, &width, &height);
    if (width < 1 || height < 1) {
        return; // minimised: keep the last real size so camera maths stays sound
    }
    m_Width = width;
    m_Height = height;
    if (const Status status = Screen::SetSize(width, height); !status) {
        Log::Warning("{}", status.Error());
    }
}

void Window::SetPaused(bool paused) {
    // PollEvents calls this after every window event; only real changes reach the engine.
    if (paused == m_Paused) {
        return;
    }
    m_Paused = paused;
    if (Engine* engine = Engine::Current()) {
        engine->NotifyAppPause(paused);
    }
}

void Window::ApplyCursorLock() {
    const bool wanted = Screen::CursorLocked();
    // Remembers the last applied state so that SDL is called only when the wish changes.
    if (wanted != m_CursorLocked) {
        m_CursorLocked = wanted;
        SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE);
    }
}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            m_QuitRequested = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            // One resize can send both events; the second update just repeats the same size.
            case SDL_WINDOWEVENT_RESIZED:
                UpdateSize();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                m_Minimised = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                m_Minimised = false;
                UpdateSize();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                m_Focused = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                m_Focused = true;
                break;
            default:
                break;
            }
            // Either reason is enough to pause: gaining focus while still minimised does not
            // resume.
            SetPaused(m_Minimised || !m_Focused);
        }
        // By index: a listener may add listeners (the vector may grow) or remove some.
        for (std::size_t i = 0; i < m_Listeners.size(); ++i) {
            if (m_Listeners[i].Call) {
                // Calls a copy, since the listener may grow the vector and move the stored
                // function, or remove itself, while it is running.
                const EventListener call = m_Listeners[i].Call;
                call(event);
            }
        }
    }
    // Removed entries are erased only now; erasing during the loop would shift the indices and
    // skip a listener.
    std::erase_if(m_Listeners, [](const Listener& listener) { return !listener.Call; });
    // Runs after the listeners, so a lock they request takes effect in the same poll.
    ApplyCursorLock();
}

// SDL expects a null-terminated string, which a string_view does not guarantee.
void Window::SetTitle(std::string_view title) { SDL_SetWindowTitle(m_Window, std::string(title).c_str()); }

int Window::AddEventListener(EventListener listener) {
    const int id = m_NextListenerId++;
    m_Listeners.push_back({id, std::move(listener)});
    return id;
}

void Window::RemoveEventListener(int id) {
    for (Listener& listener : m_Listeners) {
        if (listener.Id == id) {
            // Only empties the slot, so this can be called from inside a listener; PollEvents
            // erases it later. An unknown id does nothing.
            listener.Call = nullptr;
        }
    }
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(m_Window); }

} // namespace engine
