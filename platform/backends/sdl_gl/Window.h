#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context. It keeps the device's
// Screen size in step with its drawable size and toggles fullscreen on request.
#include <SDL.h>

#include <string>

#include "platform/backends/sdl_gl/WindowOptions.h"

namespace platform {

class Window {
  public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Opens the window and its context; empty on success, else why (no display, no GL 3.3),
    // so the caller can fall back to running headless.
    std::string Open(const WindowOptions& options);
    // Closes the window and its context (also done by the destructor).
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Shows the frame drawn into the back buffer.
    void Present();
    // Switches between a desktop-sized fullscreen window and the windowed size.
    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }

    // Follows the window's own events (size changes); true when the event was one of them.
    bool HandleEvent(const SDL_Event& event);

    // Size of the drawable area in pixels (what Screen reports).
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // Drawable pixels per window coordinate (above 1 on high-density displays).
    float pixelScale() const { return pixelScale_; }
    // The GL renderer's name, e.g. for logs.
    const std::string& renderer() const { return renderer_; }
    SDL_Window* handle() const { return window_; }

  private:
    void UpdateSize();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullscreen_ = false;
    bool ownsVideo_ = false;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    float pixelScale_ = 1.0f;
    std::string renderer_;
};

}  // namespace platform
