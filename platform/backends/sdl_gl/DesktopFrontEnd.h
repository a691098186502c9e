#pragma once
// The desktop front end the app runs the game through: the window, its drawing (scene, then the
// retained UI, then the immediate-mode overlays), the event pump and screenshots, behind three
// calls a frame: Pump, then the frame's Runtime::Step, then Present. Frame pacing is the app's.
#include <memory>
#include <string>

#include "platform/backends/sdl_gl/ImGuiLayer.h"
#include "platform/backends/sdl_gl/InputPump.h"
#include "platform/backends/sdl_gl/SceneRenderer.h"
#include "platform/backends/sdl_gl/UiRenderer.h"
#include "platform/backends/sdl_gl/Window.h"

namespace platform {

class ImGuiGuiBackend;

// Kept free of the GUI's headers so that code using the retained UI can include it too.
class DesktopFrontEnd {
  public:
    DesktopFrontEnd();
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;
    ~DesktopFrontEnd();

    // Opens the window, builds the renderers and installs the overlay GUI backend; empty on
    // success, else why (the caller then runs headless).
    std::string Open(const WindowOptions& options);
    // Puts the headless GUI backend back and closes the window (the destructor does too).
    void Close();
    bool isOpen() const { return window_.isOpen(); }

    // Reads the window's events; false once the user closed the window.
    bool Pump();
    // Draws the frame and shows it; a requested screenshot is saved from it first.
    void Present();
    // Draws the frame into the back buffer without showing it (Present starts with this).
    void Draw();
    // Saves the next presented frame as a PNG file at path.
    void RequestScreenshot(const std::string& path);
    // Whether a requested screenshot was written, and why not when it failed (also logged).
    bool screenshotTaken() const { return screenshotTaken_; }
    const std::string& screenshotError() const { return screenshotError_; }

    Window& window() { return window_; }
    SceneRenderer& scene() { return scene_; }
    UiRenderer& ui() { return ui_; }
    ImGuiGuiBackend& gui() { return *gui_; }
    InputPump& input() { return input_; }

  private:
    Window window_;
    ImGuiLayer layer_;
    SceneRenderer scene_;
    UiRenderer ui_;
    std::shared_ptr<ImGuiGuiBackend> gui_;
    InputPump input_;
    std::string screenshotPath_;
    bool screenshotTaken_ = false;
    std::string screenshotError_;
    std::uint64_t lastPresent_ = 0;
};

}  // namespace platform
