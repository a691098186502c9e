/*
 * Runs the front end on a desktop window and leaves the choice of sound device to OpenSound and
 * CloseSound, which the build supplies. Sound is tried only after the window opened, and its
 * failure does not fail Open.
 */
#include "app/FrontEnd.h"
#include "app/Options.h"
#include "platform/backends/sdl_gl/DesktopFrontEnd.h"

namespace app {

struct FrontEnd::Impl {
    platform::DesktopFrontEnd desktop;
    bool sound = false;
};

FrontEnd::FrontEnd() : impl_(std::make_unique<Impl>()) {}

FrontEnd::~FrontEnd() {
    Close();
}

std::string FrontEnd::Open(const Options& options) {
    platform::WindowOptions w;
    w.width = options.width;
    w.height = options.height;
    w.fullscreen = options.fullscreen;
    w.vsync = !options.uncapped;
    std::string error = impl_->desktop.Open(w);
    if (!error.empty()) return error;
    impl_->sound = OpenSound();
    return "";
}

bool FrontEnd::isOpen() const {
    return impl_->desktop.isOpen();
}

bool FrontEnd::Pump() {
    return impl_->desktop.Pump();
}

void FrontEnd::Present(const std::string& screenshotPath) {
    if (!screenshotPath.empty()) impl_->desktop.RequestScreenshot(screenshotPath);
    impl_->desktop.Present();
}

std::string FrontEnd::ScreenshotError() const {
    if (impl_->desktop.screenshotTaken()) return "";
    // The fallback covers a run that ended before the requested frame, when the desktop has no
    // error to report.
    return impl_->desktop.screenshotError().empty() ? "no frame was saved"
                                                    : impl_->desktop.screenshotError();
}

void FrontEnd::Close() {
    if (impl_->sound) {
        CloseSound();
        // Cleared so that the destructor's Close, after an explicit one, does not close the sound
        // twice.
        impl_->sound = false;
    }
    impl_->desktop.Close();
}

}  // namespace app
