// skyfare-adshots: screenshots of what the desktop ad network shows over the city when the ads
// SDK asks for it, for the README: the banner with its cross and a rewarded video counting down.
// The game itself never raises either (only the SDK's debug menu does), so this drives the SDK
// the way a tester's taps in that menu would.
//   skyfare-adshots ASSETS_DIR OUT_DIR     writes OUT_DIR/banner.png and OUT_DIR/rewarded.png
#include <filesystem>
#include <iostream>
#include <string>

#include "content/AdOverlay.h"
#include "content/Scenes.h"
#include "platform/backends/sdl_gl/DesktopFrontEnd.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "sdk/core/config/RovaParseJsonConfig.h"
#include "sdk/events/units/Ad.h"

namespace {

int Run(const std::string& assets, const std::string& out) {
    using namespace platform;
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / "skyfare-adshots";
    fs::create_directories(data);
    fs::create_directories(out);
    Application::SetPersistentDataPath(data.string());
    Application::SetAssetsPath(assets);
    Debug::SetEchoToStderr(false);

    DesktopFrontEnd front;
    WindowOptions window;
    window.width = 1280;
    window.height = 720;
    if (const std::string error = front.Open(window); !error.empty()) {
        std::cerr << "skyfare-adshots: no window (" << error << ")\n";
        return 1;
    }
    // A player who has answered the consent dialog, so it does not cover the shots.
    Prefs::OpenMemory();
    Prefs::SetInt(content::AdOverlay::CONSENT_ANSWERED_KEY, 1);
    ManualClock clock;
    Time::SetClock(&clock);
    RovaConfigsParser::RovaParseJsonConfig::CreateIfMissing();
    content::StartDesktopAds(assets + "/ads/ad_network.json", true);
    content::RegisterScenes();
    SceneManager::LoadScene(content::SCENE_CITY);
    auto frames = [&](int n, const std::string& shot = "") {
        for (int i = 0; i < n; ++i) {
            clock.Advance(1.0 / 60);
            Runtime::Step();
            if (i + 1 == n && !shot.empty()) front.RequestScreenshot(shot);
            front.Present();
        }
    };
    frames(300);  // every unit has loaded
    using RovaEvents::Ad;
    Ad::EnableCross(false);
    Ad::Banner::SetBannerVisible(true);
    frames(30, out + "/banner.png");
    Ad::Banner::SetBannerVisible(false);
    Ad::RewardedVideo::Show();
    frames(150, out + "/rewarded.png");
    const bool ok = front.screenshotTaken();
    Runtime::Shutdown();
    Prefs::Close();
    front.Close();
    Time::SetClock(nullptr);
    if (!ok) std::cerr << "skyfare-adshots: " << front.screenshotError() << "\n";
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: skyfare-adshots ASSETS_DIR OUT_DIR\n";
        return 2;
    }
    return Run(argv[1], argv[2]);
}
