#pragma once
// The desktop front end of the program: the window with its drawing and input, and the sound
// device. Built only when the window backend is part of the build; otherwise Open says so and
// the program stays headless.
#include <memory>
#include <string>

namespace app {

struct Options;

class FrontEnd {
  public:
    FrontEnd();
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Opens the window (and, when it opens, the sound device); empty on success, else why.
    std::string Open(const Options& options);
    bool isOpen() const;
    // Hands the game screen's on-screen controls to the keyboard and mouse mapping.
    void ConnectControls();
    // Reads the window's events; false once the player closed the window.
    bool Pump();
    // Draws and shows the frame; with a path, the frame is saved as PNG first.
    void Present(const std::string& screenshotPath = "");
    // Empty when the last requested screenshot was written, else why not.
    std::string ScreenshotError() const;
    // Closes the window and the sound device.
    void Close();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace app
