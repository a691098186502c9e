/*
 * Stores the display's size, orientation and sleep time-out in one shared record. Sizes are
 * checked on the way in, and the orientation getter works out an answer from the size when no
 * definite one is stored.
 */
#include "platform/device/Screen.h"

#include <string>

#include "platform/base/ClassState.h"
#include "platform/core/Debug.h"

namespace platform {

namespace {

struct State {
    int width = 1920;
    int height = 1080;
    ScreenOrientation orientation = ScreenOrientation::AutoRotation;
    int sleepTimeout = SleepTimeout::SystemSetting;
};
State& S() {
    static State s;
    return s;
}

// On false the setters leave the previous size in place.
bool ValidSize(int pixels, const char* what) {
    if (pixels > 0) return true;
    Debug::LogError(std::string("Screen: ignoring non-positive ") + what);
    return false;
}

}  // namespace

int Screen::width() {
    return S().width;
}
void Screen::width(int pixels) {
    if (ValidSize(pixels, "width")) S().width = pixels;
}
int Screen::height() {
    return S().height;
}
void Screen::height(int pixels) {
    if (ValidSize(pixels, "height")) S().height = pixels;
}
// Each side is checked by itself: SetSize(0, 720) logs an error, keeps the old width and still
// sets the height to 720.
void Screen::SetSize(int widthPixels, int heightPixels) {
    width(widthPixels);
    height(heightPixels);
}

ScreenOrientation Screen::orientation() {
    auto& s = S();
    // A definite orientation wins even if it disagrees with the size. Storing AutoRotation or
    // Unknown goes back to deriving it.
    if (s.orientation != ScreenOrientation::AutoRotation &&
        s.orientation != ScreenOrientation::Unknown)
        return s.orientation;
    // A square screen counts as landscape: 1080x1920 gives Portrait, 1000x1000 gives
    // LandscapeLeft.
    return s.height > s.width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}
void Screen::orientation(ScreenOrientation value) {
    S().orientation = value;
}

int Screen::sleepTimeout() {
    return S().sleepTimeout;
}
void Screen::sleepTimeout(int value) {
    // Stored unchecked, since the negative SleepTimeout values must pass through.
    S().sleepTimeout = value;
}

void Screen::Reset() {
    S() = State{};
}
[[maybe_unused]] const bool kScreenStateRegistered =
    platform::ClassState::Register("Screen", &Screen::Reset);

const char* ScreenOrientationName(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Unknown:
            return "Unknown";
        case ScreenOrientation::Portrait:
            return "Portrait";
        case ScreenOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight:
            return "LandscapeRight";
        case ScreenOrientation::AutoRotation:
            return "AutoRotation";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

}  // namespace platform
