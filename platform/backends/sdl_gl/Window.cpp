/*
 * Owns an SDL window, its OpenGL context and a hold on SDL's video subsystem, and reports the
 * drawable size to Screen. Open acquires them in that order of need: video first, then the window,
 * the context and the GL functions. When a step fails, Close releases whatever was acquired so far
 * and Open returns the reason. While the window is open, HandleEvent and ToggleFullscreen pass
 * through UpdateSize to keep the stored sizes current.
 */
#include "platform/backends/sdl_gl/Window.h"

#include "platform/backends/sdl_gl/GlApi.h"
#include "platform/device/Screen.h"

namespace platform {

Window::~Window() {
    Close();
}

std::string Window::Open(const WindowOptions& options) {
    // An open window counts as success and the new options are ignored; changing them takes a
    // Close first.
    if (window_) return "";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::string("cannot open a display: ") + SDL_GetError();
    // Set right after the start of video, so that Close gives the subsystem back on each failure
    // below.
    ownsVideo_ = true;
    // Without a display SDL falls back to drivers that draw nowhere; unless one was asked for by
    // name, that is no window for a player.
    const char* driver = SDL_GetCurrentVideoDriver();
    // The variable may be unset, hence the null test below. With "dummy" asked for and in use the
    // window opens; with nothing asked for and "offscreen" in use it is refused.
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(wanted && SDL_strcmp(wanted, driver) == 0)) {
        Close();
        return "cannot open a display: no display server is reachable";
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A width or height of zero or less falls back to the default size.
    const int w = options.width > 0 ? options.width : 1280;
    const int h = options.height > 0 ? options.height : 720;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        // The message is copied before Close, whose SDL calls could replace the stored error.
        std::string why = std::string("cannot open a window: ") + SDL_GetError();
        Close();
        return why;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string why =
            std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        Close();
        return why;
    }
    // Loading the GL functions and setting the swap interval both work on the current context, so
    // this comes first.
    SDL_GL_MakeCurrent(window_, context_);
    std::string missing;
    if (!gl.Load(missing)) {
        Close();
        return "the OpenGL driver lacks " + missing;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    const auto* name = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    renderer_ = name ? name : "";
    fullscreen_ = options.fullscreen;
    UpdateSize();
    return "";
}

// Releases in reverse order of creation, since the context belongs to the window and both need
// video. Each step checks and clears its own member, so a half-finished Open or a second call is
// handled.
void Window::Close() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ownsVideo_ = false;
        // With nothing else of SDL in use, let it drop its helpers (the session bus) too.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
}

void Window::Present() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void Window::ToggleFullscreen() {
    if (!window_) return;
    const bool on = !fullscreen_;
    // The flag changes only when SDL accepts the switch, so it keeps describing the real state
    // after a failure.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    UpdateSize();
}

bool Window::HandleEvent(const SDL_Event& event) {
    if (!window_ || event.type != SDL_WINDOWEVENT) return false;
    // Events of other windows are left for the caller to handle.
    if (event.window.windowID != SDL_GetWindowID(window_)) return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            UpdateSize();
            return true;
        default:
            return false;
    }
}

// Needs an open window; the callers check or have just created it.
void Window::UpdateSize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    if (pw <= 0 || ph <= 0) return;  // minimised: keep the last real size
    pixelWidth_ = pw;
    pixelHeight_ = ph;
    // A drawable 2560 pixels wide in a window of 1280 coordinates gives 2. A window width of 0
    // gives 1 instead of a division by zero.
    pixelScale_ = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    Screen::SetSize(pw, ph);
}

}  // namespace platform
