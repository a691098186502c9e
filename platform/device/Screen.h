#pragma once
// The display the game draws to: its size in pixels, its orientation and its sleep time-out.
namespace platform {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

// Screen sleep time-outs other than a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
  public:
    // Size in pixels; the backend sets it when the window is made or resized (1920x1080 at start).
    static int width();
    static void width(int pixels);
    static int height();
    static void height(int pixels);
    static void SetSize(int widthPixels, int heightPixels);

    // The orientation last set; while none is set (or AutoRotation), derived from the size:
    // taller than wide is Portrait, otherwise LandscapeLeft.
    static ScreenOrientation orientation();
    static void orientation(ScreenOrientation value);

    // Seconds of inactivity before the screen dims, or a SleepTimeout value.
    static int sleepTimeout();
    static void sleepTimeout(int value);

    // Back to the start-up state (in-process tests).
    static void Reset();
};

// The orientation's name, e.g. "LandscapeLeft".
const char* ScreenOrientationName(ScreenOrientation orientation);

}  // namespace platform
