#pragma once
// The skyfare command line.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<double> minutes;
    std::optional<std::uint64_t> seed;
    std::string dataDir;      // empty: the default per-user folder
    std::string assets;       // empty: the tree's assets folder
    std::string adsSettings;  // empty: the assets' ads/ad_network.json
    bool printState = false;
    bool help = false;
    bool autopilot = false;
    std::string record;  // write the run's input to this file
    std::string replay;  // play this recording instead of live input
    std::string report;  // write the run's economy report (HTML) to this file
    int width = 1280;    // window size
    int height = 720;
    bool fullscreen = false;
    std::string screenshot;  // save the last frame of a --frames run as PNG
    bool uncapped = false;   // ignore the target frame rate
    std::string scene;       // the scene opened after the start (empty: the city)
    // Content bundles: take the city's content bundle (cached or downloaded) at the start.
    bool bundles = false;
    // Folder or address ("://") read instead of the assets' streaming folder; empty: that one.
    std::string streamingAssets;
    // The tier of the shipped quality settings to run at (0 = the lowest), in place of the
    // quality setup's choice by the device's memory; checked against the tiers at the start.
    std::optional<int> quality;
};

// Parses argv; on a bad option returns nullopt and puts the reason in error.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);
// The usage text printed by --help and after a bad option.
std::string Usage();
// $XDG_DATA_HOME/skyfare, else ~/.local/share/skyfare.
std::string DefaultDataDir();

}  // namespace app
