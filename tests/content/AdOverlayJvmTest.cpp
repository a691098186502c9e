// The desktop ad network on the game's screen, with the real ads host and the simulator in a
// VM: the consent dialog of a first launch, then an interstitial whose close button wakes after
// its delay and closes by Return, with the game's clock back where it was; the banner with its
// cross, and a rewarded video that pays before it can be closed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "content/AdOverlay.h"
#include "content/CityHandle.h"
#include "content/OfferWindows.h"
#include "content/Scenes.h"
#include "content/TemplateSample.h"
#include "localization/Localization.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/files/StreamingAssets.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "remote/balancer/GCCconfigsHandler.h"
#include "sdk/core/config/RovaParseJsonConfig.h"
#include "sdk/events/units/Ad.h"
#include "tests/support/HeadlessEngine.h"

namespace fs = std::filesystem;

namespace {

// A data folder of the test's own, the assets of the tree, and keys tapped a frame each.
class OverlayFixture : public platform::HeadlessEngineTest {
  protected:
    OverlayFixture() : HeadlessEngineTest(1.0 / 30.0) {}
    void MakeFolders(const std::string& name) {
        dir = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        platform::Application::SetPersistentDataPath(dir.string());
        platform::Application::SetAssetsPath(
            (fs::path(std::getenv("SKYFARE_ROOT")) / "assets").string());
        platform::Prefs::OpenMemory();
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        platform::Prefs::Close();
        fs::remove_all(dir);
    }
    void Tap(platform::KeyCode key) {
        platform::Input::SetKey(key, true);
        Frame();
        platform::Input::SetKey(key, false);
        Frame();
    }
    fs::path dir;
    platform::Ref<content::AdOverlay> overlay;
};

class AdOverlayTest : public OverlayFixture {
  protected:
    void SetUp() override {
        MakeFolders("skyfare-adoverlay");
        // The shipped settings with a quick interstitial whose close wakes after two seconds.
        nlohmann::json settings;
        std::ifstream(platform::Application::assetsPath() + "/ads/ad_network.json") >> settings;
        settings["interstitial"]["loadDelay"] = 1;
        settings["interstitial"]["closableAfter"] = 2;
        // A banner of a size other than the default, quick to load.
        settings["banner"]["loadDelay"] = 1;
        settings["banner"]["width"] = 468;
        settings["banner"]["height"] = 60;
        std::ofstream(dir / "ads.json") << settings.dump();
        HeadlessEngineTest::SetUp();
        RovaConfigsParser::RovaParseJsonConfig::CreateIfMissing();
        overlay = content::StartDesktopAds((dir / "ads.json").string(), true);
        content::RegisterScenes();
        platform::SceneManager::LoadScene(content::SCENE_CITY);
    }
};

}  // namespace

TEST_F(AdOverlayTest, ConsentThenAnInterstitialThatClosesByReturnOnceItsCloseWakes) {
    Frames(30);
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(overlay->consent->activeSelf()) << "a first launch asks for consent";
    EXPECT_TRUE(content::AdOverlay::Showing());
    overlay->acceptButton->Press();
    Frames(3);
    EXPECT_FALSE(overlay->consent->activeSelf());
    EXPECT_EQ(platform::Prefs::GetInt(content::AdOverlay::CONSENT_ANSWERED_KEY), 1);

    // Two seconds, against the load delay of one set in SetUp.
    Frames(60);  // the interstitial has loaded
    RovaEvents::Ad::Interstitial::Show();
    Frames(3);
    ASSERT_TRUE(overlay->adOpen());
    EXPECT_TRUE(overlay->adCard->activeSelf());
    EXPECT_FALSE(overlay->closeButton->interactable);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f) << "the game stands still under the ad";
    // Only about five frames, a sixth of a second, have passed since Show, well short of the
    // two-second delay.
    Tap(platform::KeyCode::Return);
    EXPECT_TRUE(overlay->adOpen()) << "Return does nothing before the close wakes";

    // 70 frames are about 2.3 s, past the delay. The time scale is 0 all the while, so the delay
    // has to run on a clock that the pause does not stop.
    Frames(70);
    EXPECT_TRUE(overlay->closeButton->interactable);
    // Escape is tried once the button is awake, so it is the key that is refused and not the
    // moment.
    Tap(platform::KeyCode::Escape);
    EXPECT_TRUE(overlay->adOpen()) << "the back key never closes an ad";
    Tap(platform::KeyCode::Return);
    Frames(3);
    EXPECT_FALSE(overlay->adOpen());
    EXPECT_FALSE(overlay->adCard->activeSelf());
    EXPECT_EQ(overlay->impressions(), 1);
    EXPECT_EQ(overlay->closed(), 1);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(AdOverlayTest, TheBackKeyUnderTheConsentDialogIsNotTheScenes) {
    // The sample's menu: its back key leaves the program.
    platform::SceneManager::LoadScene(content::SCENE_SAMPLE_MENU);
    Frames(30);
    ASSERT_TRUE(overlay->consent->activeSelf());
    Tap(platform::KeyCode::Escape);
    Frames(3);
    EXPECT_FALSE(platform::Application::QuitRequested()) << "Escape went through the dialog";
    EXPECT_TRUE(overlay->consent->activeSelf());
    overlay->acceptButton->Press();
    Frames(3);
    Tap(platform::KeyCode::Escape);
    EXPECT_TRUE(platform::Application::QuitRequested())
        << "with the dialog answered it is the menu's";
}

TEST_F(AdOverlayTest, TheBannerStripIsDrawnAtTheSizeTheNetworkReports) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        platform::Screen::SetSize(width, height);
        RovaEvents::Ad::Banner::SetBannerVisible(true);
        Frames(45);
        ASSERT_TRUE(overlay->banner->activeSelf());
        auto* strip = overlay->banner->GetComponent<platform::RectTransform>();
        const platform::UiRect r = strip->rect();
        const float scale = strip->canvas()->scaleFactor();
        EXPECT_NEAR(r.width * scale, 468, 0.5) << width;
        EXPECT_NEAR(r.height * scale, 60, 0.5) << width;
        // The cross stays inside the strip.
        const platform::UiRect cross =
            overlay->crossButton->gameObject().GetComponent<platform::RectTransform>()->rect();
        EXPECT_GE(cross.x, r.x);
        EXPECT_LE(cross.y + cross.height, r.y + r.height + 0.01f);
        RovaEvents::Ad::Banner::SetBannerVisible(false);
        Frames(2);
        EXPECT_FALSE(overlay->banner->activeSelf());
    }
}

namespace {

// The start as the program runs it, with the ad network in the VM: the start-up scene makes the
// ads host, and the city opens behind the session's welcome window.
class AdOverlayOverOffersTest : public OverlayFixture {
  protected:
    void SetUp() override {
        MakeFolders("skyfare-adoffers");
        CaptureLog();
        // The shipped document as the answer: no request leaves the machine.
        GCCconfigsHandler::givenDocument =
            platform::StreamingAssets::ReadText(GCCconfigsHandler::DEFAULT_FILE);
        overlay = content::PrepareDesktopAds(
            platform::Application::assetsPath() + "/ads/ad_network.json", true);
        content::CityRunOptions options;
        options.built = [this](content::CityHandle& built) { city = &built; };
        content::RegisterScenes(std::move(options));
        platform::SceneManager::LoadScene(0);
        StartClock();
    }
    static std::string OpenWindow() {
        platform::GameObject* w =
            content::OfferScreen::Instance ? content::OfferScreen::Instance->OpenWindow() : nullptr;
        return w ? w->name() : "";
    }
    platform::Ref<content::CityHandle> city;
};

}  // namespace

TEST_F(AdOverlayOverOffersTest, ReturnUnderTheConsentDialogLeavesTheOfferWindowBelowAlone) {
    for (int i = 0; i < 90 && !(city && OpenWindow() == content::WINDOW_WELCOME); ++i) Frame();
    ASSERT_EQ(OpenWindow(), content::WINDOW_WELCOME);
    for (int i = 0; i < 30 && !overlay->consent->activeSelf(); ++i) Frame();
    ASSERT_TRUE(overlay->consent->activeSelf()) << "a first launch asks for consent";

    Tap(platform::KeyCode::Return);
    EXPECT_EQ(OpenWindow(), content::WINDOW_WELCOME) << "the window under the dialog was unseen";
    EXPECT_TRUE(overlay->consent->activeSelf());

    overlay->acceptButton->Press();
    Frames(3);
    ASSERT_FALSE(overlay->consent->activeSelf());
    Tap(platform::KeyCode::Return);
    EXPECT_EQ(OpenWindow(), "") << "with the dialog gone, Return is the window's";
}

TEST_F(AdOverlayTest, TheBannerWithItsCrossAndARewardedVideoThatPaysBeforeItCloses) {
    using RovaEvents::Ad;
    Frames(30);
    ASSERT_TRUE(overlay);
    overlay->acceptButton->Press();
    int crossClicks = 0;
    std::vector<int> rewards;
    Ad::CrossClicked.Subscribe([&] { ++crossClicks; });
    Ad::RewardedVideo::Success.Subscribe([&](std::int32_t reward) { rewards.push_back(reward); });

    // The banner, once loaded; its cross only once the game asks for it.
    Ad::Banner::SetBannerVisible(true);
    Frames(45);
    ASSERT_TRUE(overlay->banner->activeSelf());
    EXPECT_FALSE(overlay->crossButton->gameObject().activeSelf());
    Ad::EnableCross(false);
    Frames(2);
    ASSERT_TRUE(overlay->crossButton->gameObject().activeSelf());
    EXPECT_FALSE(content::AdOverlay::Showing()) << "the banner leaves the game its input";
    overlay->crossButton->Press();
    Frames(2);
    EXPECT_EQ(crossClicks, 1);
    Ad::Banner::SetBannerVisible(false);
    Frames(2);
    EXPECT_FALSE(overlay->banner->activeSelf());
    EXPECT_FALSE(overlay->crossButton->gameObject().activeSelf());

    // A rewarded video: it counts down to its reward, pays, and only then may be closed.
    Frames(90);  // loaded
    ASSERT_TRUE(Ad::RewardedVideo::IsReady());
    Ad::RewardedVideo::Show();
    Frames(3);
    ASSERT_TRUE(overlay->adOpen());
    EXPECT_TRUE(content::AdOverlay::Showing());
    EXPECT_EQ(overlay->adTitle->text(), Localization::GetText("ad_rewarded_title"));
    EXPECT_EQ(overlay->countdown->text().rfind(Localization::GetText("ad_reward_in") + " ", 0), 0u)
        << overlay->countdown->text();
    EXPECT_FALSE(overlay->closeButton->interactable);
    Tap(platform::KeyCode::Return);
    EXPECT_TRUE(overlay->adOpen()) << "Return does nothing before the reward";
    EXPECT_TRUE(rewards.empty());

    Frames(310);  // its ten seconds
    EXPECT_EQ(rewards, std::vector<int>{5});
    EXPECT_EQ(overlay->rewards(), 1);
    EXPECT_TRUE(overlay->closeButton->interactable);
    EXPECT_EQ(overlay->countdown->text(), Localization::GetText("ad_reward_ready"));
    overlay->closeButton->Press();
    Frames(3);
    EXPECT_FALSE(overlay->adOpen());
    EXPECT_FALSE(overlay->adCard->activeSelf());
    EXPECT_EQ(overlay->impressions(), 0) << "a rewarded video is no interstitial";
}
