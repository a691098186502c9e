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
#include <vector>

#include "content/AdOverlay.h"
#include "content/Scenes.h"
#include "localization/Localization.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "sdk/core/config/RovaParseJsonConfig.h"
#include "sdk/events/units/Ad.h"
#include "tests/support/HeadlessEngine.h"

namespace fs = std::filesystem;

namespace {

class AdOverlayTest : public platform::HeadlessEngineTest {
  protected:
    AdOverlayTest() : HeadlessEngineTest(1.0 / 30.0) {}
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skyfare-adoverlay-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path assets = fs::path(std::getenv("SKYFARE_ROOT")) / "assets";
        platform::Application::SetPersistentDataPath(dir.string());
        platform::Application::SetAssetsPath(assets.string());
        // The shipped settings with a quick interstitial whose close wakes after two seconds.
        nlohmann::json settings;
        std::ifstream(assets / "ads" / "ad_network.json") >> settings;
        settings["interstitial"]["loadDelay"] = 1;
        settings["interstitial"]["closableAfter"] = 2;
        std::ofstream(dir / "ads.json") << settings.dump();
        platform::Prefs::OpenMemory();
        HeadlessEngineTest::SetUp();
        RovaConfigsParser::RovaParseJsonConfig::CreateIfMissing();
        overlay = content::StartDesktopAds((dir / "ads.json").string(), true);
        content::RegisterScenes();
        platform::SceneManager::LoadScene(content::SCENE_CITY);
    }
    void TearDown() override {
        platform::Input::Reset();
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

    Frames(60);  // the interstitial has loaded
    RovaEvents::Ad::Interstitial::Show();
    Frames(3);
    ASSERT_TRUE(overlay->adOpen());
    EXPECT_TRUE(overlay->adCard->activeSelf());
    EXPECT_FALSE(overlay->closeButton->interactable);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f) << "the game stands still under the ad";
    Tap(platform::KeyCode::Return);
    EXPECT_TRUE(overlay->adOpen()) << "Return does nothing before the close wakes";

    Frames(70);
    EXPECT_TRUE(overlay->closeButton->interactable);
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
