#pragma once
// The desktop front end the app runs the game through: the window, its drawing (scene, then the
// retained UI, then the immediate-mode overlays), the event pump and screenshots, behind three
// calls a frame: Pump, then the frame's Runtime::Step, then Present. Frame pacing is the app's.
// The header names no window or GUI library, so the program that uses it stays free of them.
#include <memory>
#include <string>

#include "platform/backends/sdl_gl/WindowOptions.h"

namespace platform {

class ImGuiGuiBackend;
class InputPump;
class SceneRenderer;
class UiRenderer;
class ImGuiLayer;
class Window;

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
    bool isOpen() const;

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

    Window& window();
    SceneRenderer& scene();
    UiRenderer& ui();
    ImGuiLayer& layer();
    ImGuiGuiBackend& gui();
    InputPump& input();

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    std::string screenshotPath_;
    bool screenshotTaken_ = false;
    std::string screenshotError_;
    std::uint64_t lastPresent_ = 0;
};

}  // namespace platform
