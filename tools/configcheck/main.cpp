// skyfare-config-check DIR: reads "app_config.json", "rova_builds.txt" and "rova_project.txt"
// from DIR the way the app does at start-up (the configuration reader on a headless frame loop)
// and tells whether the app would start on them. The reader's own messages are the report.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/files/StreamingAssets.h"
#include "sdk/core/config/RovaConfigRecords.h"
#include "sdk/core/config/RovaParseJsonConfig.h"
#include "tools/common/ToolMain.h"

namespace {

namespace fs = std::filesystem;
using RovaConfigsParser::RovaParseJsonConfig;

constexpr const char* kUsage =
    "usage: skyfare-config-check DIR\n"
    "  Reads app_config.json, rova_builds.txt and rova_project.txt from DIR (a folder, or an\n"
    "  address ending in /streaming) as the app's streaming assets, exactly as at start-up.\n"
    "  Exit status: 0 the files load, 1 the reader quits the app (or never ends), 2 bad usage.\n";

// Frames stepped before giving up; with the pause below this outlasts the limit of a read
// through an address, so a stalled read ends with the reader's own message.
constexpr int kFrameLimit = 7000;
constexpr auto kWaitingFramePause = std::chrono::milliseconds(10);
constexpr double kFrameSeconds = 1.0 / 60.0;

// The app finds its streaming assets in <assets root>/streaming. A folder of another name is
// reached through a link named "streaming" in a temporary root, removed again at the end.
class StreamingRoot {
  public:
    // False (with the reason on stderr) when DIR cannot be made the streaming folder.
    bool Use(std::string dir) {
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        if (platform::StreamingAssets::IsWebPath(dir)) {
            const std::string_view suffix = "/streaming";
            if (dir.size() <= suffix.size() ||
                dir.compare(dir.size() - suffix.size(), suffix.size(), suffix) != 0) {
                std::cerr << "skyfare-config-check: an address must end in /streaming\n";
                return false;
            }
            platform::Application::SetAssetsPath(dir.substr(0, dir.size() - suffix.size()));
            return true;
        }
        std::error_code ec;
        const fs::path folder = fs::absolute(dir, ec).lexically_normal();
        if (ec) {
            std::cerr << "skyfare-config-check: " << dir << ": " << ec.message() << "\n";
            return false;
        }
        if (folder.filename() == "streaming") {
            platform::Application::SetAssetsPath(folder.parent_path().string());
            return true;
        }
        std::string pattern =
            (fs::temp_directory_path(ec) / "skyfare-config-check.XXXXXX").string();
        if (ec || mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "skyfare-config-check: cannot make a temporary folder\n";
            return false;
        }
        temporaryRoot_ = pattern;
        fs::create_directory_symlink(folder, temporaryRoot_ / "streaming", ec);
        if (ec) {
            std::cerr << "skyfare-config-check: cannot link " << folder.string() << ": "
                      << ec.message() << "\n";
            return false;
        }
        platform::Application::SetAssetsPath(temporaryRoot_.string());
        std::cerr << "skyfare-config-check: reading " << folder.string() << " as "
                  << (temporaryRoot_ / "streaming").string() << "\n";
        return true;
    }

    ~StreamingRoot() {
        if (temporaryRoot_.empty()) return;
        std::error_code ec;
        fs::remove(temporaryRoot_ / "streaming", ec);  // the link only, never its target
        fs::remove(temporaryRoot_, ec);
    }

  private:
    fs::path temporaryRoot_;
};

bool AllFilesEnded(bool parseEnded) {
    // The application configuration does not gate the reader's completion, so wait for it too.
    return parseEnded && RovaConfigsParser::RovaAppConfigInside::_loaded;
}

int Run(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        std::cerr << kUsage;
        return 2;
    }
    const std::string dir = argv[1];
    StreamingRoot root;
    if (!root.Use(dir)) return 2;

    platform::ManualClock clock;
    platform::Time::SetClock(&clock);
    platform::Runtime::Step();  // starts the clock, as the first frame of the app does

    bool parseEnded = false;
    RovaParseJsonConfig::CreateIfMissing();
    RovaParseJsonConfig::isParseEnd([&parseEnded] { parseEnded = true; });
    int frames = 0;
    while (!platform::Application::QuitRequested() && !AllFilesEnded(parseEnded) &&
           frames < kFrameLimit) {
        std::this_thread::sleep_for(kWaitingFramePause);
        clock.Advance(kFrameSeconds);
        platform::Runtime::Step();
        ++frames;
    }
    platform::Runtime::Shutdown();
    platform::Time::SetClock(nullptr);

    if (platform::Application::QuitRequested()) {
        std::cerr << "skyfare-config-check: " << dir
                  << ": the configuration reader quit the app (exit code "
                  << platform::Application::ExitCode() << ")\n";
        return 1;
    }
    if (!AllFilesEnded(parseEnded)) {
        std::cerr << "skyfare-config-check: " << dir << ": the configuration reader did not end "
                  << "within " << kFrameLimit << " frames\n";
        return 1;
    }
    using namespace RovaConfigsParser;
    std::cout << "skyfare-config-check: " << dir << ": the configuration loads (build type \""
              << RovaBuildParamsInside::build_type << "\", bundle \""
              << RovaBuildParamsInside::bundle << "\", platform \""
              << RovaBuildParamsInside::platform << "\")\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return tools::RunTool("skyfare-config-check", Run, argc, argv);
}
