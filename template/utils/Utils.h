#pragma once
// The template's leveled log helpers, shortcuts to the build parameters, and small angle and
// scrollbar helpers.
#include <string>

namespace platform {
class Scrollbar;
}

namespace Template {

class Utils {
  public:
    // Log levels: a line is written when its level is at most DebugLevel.
    static constexpr int LogEvent = 17;        // routine traces
    static constexpr int ImportantEvent = 16;  // notable events
    static constexpr int PanelWarning = 15;    // configuration warnings of panels and controllers
    static constexpr int CriticalError = 0;
    // Highest level that is written; with the default, LogEvent traces are suppressed.
    static constexpr int DefaultDebugLevel = 16;
    static inline int DebugLevel = DefaultDebugLevel;
    // Back to the default threshold (in-process tests).
    static void ResetDebugLevel();

    // Writes "log(<level>): <message>" when DebugLevel >= level.
    static void PrintSimpleMessage(const std::string& message, int level);
    // Writes "LogWarning(<level>): <message>" as a warning when DebugLevel >= level.
    static void PrintWarningMessage(const std::string& message, int level);
    // Writes message as an error, whatever the level.
    static void PrintErrorMessage(const std::string& message);

    // Shortcuts to the build parameters ("rova_builds.txt"), read from the configuration reader
    // on every call. Read only after the reader has ended loading: before, they fail with a
    // NullReferenceException.
    // The build's `unlock` flag: a test build that hands out test coins.
    static bool IsUnlock();
    // Whether the build shows a banner.
    static bool HasBanner();
    static std::string Bundle();
    static std::string Platform();
    // Kept for callers of the template; checks nothing.
    static void CheckBuildParams();

    // An angle in [0, 360) as a signed one: value - 360 from 180 up, else value.
    static float NormalEuler(float value);
    // Raises the scrollbar's value-changed notification with value; its position stays as it is.
    // Without a scrollbar it does nothing.
    static void TouchScroll(platform::Scrollbar* Scroll, float value);
};

}  // namespace Template
