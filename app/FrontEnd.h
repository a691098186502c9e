#pragma once
// The program's front end: the window with its drawing and input, and the sound device. The
// build picks its implementation: the desktop one where the window backend is part of the
// build, else one that says there is no window, so the program stays headless.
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

// Opens the sound device and hands it to the game's audio; false when there is none. The
// build picks the implementation too.
bool OpenSound();
// Gives the sound device back before static teardown, while the sound library is alive.
void CloseSound();

}  // namespace app
