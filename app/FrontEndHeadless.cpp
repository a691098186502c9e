/*
 * Stands in for the window where the build has none: Open fails with a reason, so the caller can
 * stop or carry on headless, and Present draws nothing.
 */
#include "app/FrontEnd.h"
#include "app/Options.h"

namespace app {

namespace {
constexpr const char* kNoWindow = "this build has no window backend";
}

struct FrontEnd::Impl {};

FrontEnd::FrontEnd() : impl_(std::make_unique<Impl>()) {}

FrontEnd::~FrontEnd() = default;

std::string FrontEnd::Open(const Options&) {
    return kNoWindow;
}

bool FrontEnd::isOpen() const {
    return false;
}

bool FrontEnd::Pump() {
    return false;
}

void FrontEnd::Present(const std::string&) {}

std::string FrontEnd::ScreenshotError() const {
    return kNoWindow;
}

void FrontEnd::Close() {}

}  // namespace app
