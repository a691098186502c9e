/*
 * Turns the words of the command line into one Options value, or into a sentence saying why they
 * are refused. ParseOptions walks argv once from left to right: flags set a bool, while the other
 * options fetch the next word through a local helper and check it before storing it. Rules that
 * join several options are tested after the walk, so they hold whatever order the words came in.
 * The first problem ends the parse and drops what was gathered. Checks that need files, such as
 * whether a scene or a quality tier exists, are left to the start of the run.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {

// Accepts the text only when the whole of it is one number that fits T. from_chars skips no
// leading spaces and takes no plus sign, and for an unsigned T it refuses a minus sign too.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // A number with a tail converts without an error code, so the end pointer has to be compared
    // as well: "30x" gives 30 but stops at the x and is refused.
    return ec == std::errc() && ptr == end && !text.empty();
}

// A folder, or an http, https or file address (the only kinds the game fetches).
bool ValidStreamingAssets(const std::string& where, std::string& error) {
    const auto scheme = where.find("://");
    // Text without "://" counts as a folder; whether that folder exists is tested later, when
    // UseStreamingAssets applies it.
    if (scheme == std::string::npos) return true;
    const std::string kind = where.substr(0, scheme);
    if ((kind == "http" || kind == "https" || kind == "file") && where.size() > scheme + 3)
        return true;
    error = "--streaming-assets takes a folder or an http://, https:// or file:// address, not '" +
            where + "'";
    return false;
}

}  // namespace

std::string Usage() {
    // The README's "Command line" block is this text (with the default folder written as
    // ~/.local/share/skyfare); a test holds the two together.
    return "usage: skyfare [options]\n"
           "  --headless         run without a window (the default is a window)\n"
           "  --frames N         run N frames, then quit\n"
           "  --minutes M        headless: play M simulated minutes at 30 frames per second\n"
           "  --seed S           seed of the game's random numbers\n"
           "  --data-dir DIR     folder of the saved progress (default: " +
           DefaultDataDir() +
           ")\n"
           "  --assets DIR       folder of the game's assets (default: the tree's assets/)\n"
           "  --width W          window width in pixels (default 1280)\n"
           "  --height H         window height in pixels (default 720)\n"
           "  --fullscreen       start in fullscreen (F11 toggles)\n"
           "  --screenshot FILE  save the last frame of a --frames N run as PNG, then quit\n"
           "  --uncapped         do not hold the target frame rate (for measuring)\n"
           "  --quality N        run at tier N of the shipped quality settings (0 = the lowest)\n"
           "                     instead of the tier the device's memory picks\n"
           "  --autopilot        let the autopilot fly and deliver\n"
           "  --record FILE      write everything that drives the run to FILE\n"
           "  --replay FILE      play FILE back instead of live input (its seed and length too)\n"
           "  --ads-settings F   settings of the desktop ad network (default: the assets'\n"
           "                     ads/ad_network.json)\n"
           "  --bundles          take the city from its content bundle (cached, or downloaded\n"
           "                     from the streaming assets behind a download screen)\n"
           "  --streaming-assets DIR|URL  read the streaming assets (the configuration files,\n"
           "                     the content bundle) from this folder, or over HTTP from this\n"
           "                     address (default: the assets' streaming/)\n"
           "  --print-state      at exit, print the game state as one JSON line\n"
           "  --report FILE      at exit, write an HTML report of the run's economy (plots)\n"
           "  --scene NAME       open this scene after the start instead of the city\n"
           "                     (city, template-sample, ...; an unknown name lists them)\n"
           "  --help             show this text\n";
}

// A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data the result is
// /data/skyfare; with neither variable it is ./.local/share/skyfare, relative to the working
// directory.
std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/skyfare";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/skyfare";
}

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error) {
    Options o;
    // Starts at 1 because argv[0] is the program's name. An option given twice keeps its last
    // value.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option's value is the next word, unless it is missing, empty or another option:
        // "--report --data-dir X" must not write the report to a file called "--data-dir".
        auto value = [&](std::string& out, const char* what) {
            const bool missing = i + 1 >= argc || !*argv[i + 1];
            // Only a double dash marks an option, so "--frames -5" passes here and is refused by
            // the number check with its own message.
            const bool option = !missing && std::strncmp(argv[i + 1], "--", 2) == 0;
            if (missing || option) {
                error = arg + " needs " + what;
                if (option) error += std::string(" (found the option ") + argv[i + 1] + ")";
                return false;
            }
            // Moving i on consumes the value, so the loop does not read it as an option next.
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--print-state") {
            o.printState = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--frames") {
            std::int64_t n = 0;
            if (!value(v, "a number of frames")) return std::nullopt;
            // Negative counts must not get through: FramesToRun uses -1 for a run without a limit.
            // Zero is allowed and plays no frame.
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames needs a whole number of frames, not '" + v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (arg == "--minutes") {
            if (!value(v, "a number of minutes")) return std::nullopt;
            char* end = nullptr;
            double m = std::strtod(v.c_str(), &end);
            // strtod stops at the first character it cannot use, so anything left over is refused.
            // Writing !(m >= 0) instead of m < 0 also catches NaN, and the upper limit catches
            // infinity and keeps the frame count well inside 64 bits.
            if (*end != '\0' || !(m >= 0) || m > 1e6) {
                error = "--minutes needs a number of minutes, not '" + v + "'";
                return std::nullopt;
            }
            // Fractions are kept: 0.5 minutes becomes 0.5 * 60 * 30 = 900 frames.
            o.minutes = m;
        } else if (arg == "--seed") {
            std::uint64_t s = 0;
            if (!value(v, "a seed")) return std::nullopt;
            if (!ParseNumber(v, s)) {
                error = "--seed needs a whole non-negative number, not '" + v + "'";
                return std::nullopt;
            }
            o.seed = s;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir, "a folder")) return std::nullopt;
        } else if (arg == "--width" || arg == "--height") {
            std::int64_t n = 0;
            if (!value(v, "a size in pixels")) return std::nullopt;
            // The range is checked on the 64-bit value, so the narrowing to int below cannot lose
            // anything.
            if (!ParseNumber(v, n) || n < 64 || n > 16384) {
                error = arg + " needs a size in pixels from 64 to 16384, not '" + v + "'";
                return std::nullopt;
            }
            (arg == "--width" ? o.width : o.height) = static_cast<int>(n);
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--uncapped") {
            o.uncapped = true;
        } else if (arg == "--quality") {
            int n = 0;
            if (!value(v, "a tier number")) return std::nullopt;
            // Only the lower bound is known here; ChooseQualityTier compares the number with the
            // tiers once it has read the settings.
            if (!ParseNumber(v, n) || n < 0) {
                error = "--quality needs a tier number (0 = the lowest), not '" + v + "'";
                return std::nullopt;
            }
            o.quality = n;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot, "a file name")) return std::nullopt;
        } else if (arg == "--autopilot") {
            o.autopilot = true;
        } else if (arg == "--record" || arg == "--replay") {
            if (!value(arg == "--record" ? o.record : o.replay, "a file name")) return std::nullopt;
        } else if (arg == "--report") {
            if (!value(o.report, "a file name")) return std::nullopt;
        } else if (arg == "--assets") {
            if (!value(o.assets, "a folder")) return std::nullopt;
        } else if (arg == "--scene") {
            if (!value(o.scene, "a scene name")) return std::nullopt;
        } else if (arg == "--bundles") {
            o.bundles = true;
        } else if (arg == "--streaming-assets") {
            if (!value(o.streamingAssets, "a folder or an address")) return std::nullopt;
            // Checked at once, so a wrong kind of address is reported before any later option is
            // looked at.
            if (!ValidStreamingAssets(o.streamingAssets, error)) return std::nullopt;
        } else if (arg == "--ads-settings") {
            if (!value(o.adsSettings, "a file name")) return std::nullopt;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    if (!o.replay.empty() && o.autopilot) {
        error = "--replay plays a recording back; it cannot be combined with --autopilot";
        return std::nullopt;
    }
    // PlayFrames hands the path to the window only on the last frame of a counted run; a run
    // without an end would never reach it.
    if (!o.screenshot.empty() && !o.frames) {
        error = "--screenshot saves the last frame of a --frames N run; give --frames too";
        return std::nullopt;
    }
    // Frames are presented only while a window is open, so a headless run has no picture to save.
    if (!o.screenshot.empty() && o.headless) {
        error = "--screenshot needs the window; it cannot be combined with --headless";
        return std::nullopt;
    }
    // With headless set, RunGame opens no window, and PlayFrames advances the manual clock by a
    // fixed step per frame instead of waiting for real time.
    if (o.minutes && !o.headless) {
        // Simulated minutes only make sense without a window to pace against.
        o.headless = true;
    }
    return o;
}

}  // namespace app
