// The game's start as the program runs it: the start-up scene makes the plug-ins, the start
// scene shows its loading screen before the offer scheduler may block, the city opens behind the
// session's welcome window, and what the city's marks and buttons do with the windows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bonus/offers/AnaliticsBridge.h"
#include "bonus/offers/AnalyticsDictionaryExtensions.h"
#include "content/CityHandle.h"
#include "content/InputRecording.h"
#include "content/OfferWindows.h"
#include "content/Scenes.h"
#include "content/StartScene.h"
#include "content/StartupScene.h"
#include "game/core/ContentManager.h"
#include "game/core/Modes.h"
#include "game/flight/JetView.h"
#include "game/missions/AskPanel.h"
#include "game/missions/FinishPanel.h"
#include "game/missions/MissionController.h"
#include "game/passengers/IPassenger.h"
#include "game/passengers/PassengersController.h"
#include "game/passengers/SpawnPoint.h"
#include "localization/Localizator.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/SystemInfo.h"
#include "platform/files/StreamingAssets.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "remote/balancer/GCCconfigsHandler.h"
#include "remote/components/AcsParseData.h"
#include "remote/components/BottomBannerManager.h"
#include "remote/interstitial/InterstitialReset.h"
#include "remote/interstitial/InterstitialTimerManager.h"
#include "remote/interstitial/Mark.h"
#include "sdk/analytics/bridges/MockBridge.h"
#include "sdk/analytics/bridges/NativeBridge.h"
#include "sdk/core/logging/RovaLoggerConsole.h"
#include "sdk/events/bridges/MockBridge.h"
#include "sdk/events/bridges/NativeBridge.h"
#include "sdk/events/units/Ad.h"
#include "startup/CustomResourcesManager.h"
#include "tests/startup/StartupState.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TextFile.h"

namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::SceneManager;

class StartFlowTest : public platform::HeadlessEngineTest {
  protected:
    StartFlowTest() : HeadlessEngineTest(1.0 / 30.0) {}
    void SetUp() override {
        CaptureLog();
        platform::Prefs::OpenMemory();
        RovaEvents::NativeBridge::SetBridge(std::make_unique<RovaEvents::MockBridge>());
        Tallivo::NativeBridge::SetBridge(std::make_unique<Tallivo::MockBridge>());
        // The shipped document as the answer: no request leaves the machine, whatever listens.
        GCCconfigsHandler::givenDocument =
            platform::StreamingAssets::ReadText(GCCconfigsHandler::DEFAULT_FILE);
        content::CityRunOptions options;
        options.built = [this](content::CityHandle& built) { city = &built; };
        content::RegisterScenes(std::move(options));
        SceneManager::LoadScene(0);
        StartClock();
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        RovaEvents::NativeBridge::SetBridge(nullptr);
        Tallivo::NativeBridge::SetBridge(nullptr);
        platform::Prefs::Close();
    }

    std::string Scene() const { return SceneManager::GetActiveScene().name(); }
    // A bare name without slashes is looked up as a path of one step, so this finds root objects.
    static bool Exists(const std::string& rootName) {
        return content::FindByPath(rootName) != nullptr;
    }
    // Frames until the city's first frame has run (at most two seconds).
    void UntilCity() {
        // Being built is not enough: the manager has no mode until its start sequence has run in
        // the city's first frame. The loop therefore waits for the handle, the manager and the
        // mode, in that order, since each is reached through the one before.
        for (int i = 0; i < 60 && !(city && city->manager && city->manager->GameMode()); ++i)
            Frame();
        ASSERT_TRUE(city && city->manager) << "the city was not built";
        Frame();
    }
    // The empty string stands both for a screen that does not exist yet and for a screen with no
    // window open.
    static std::string OpenWindow() {
        GameObject* w =
            content::OfferScreen::Instance ? content::OfferScreen::Instance->OpenWindow() : nullptr;
        return w ? w->name() : "";
    }
    // Works the button through its component, without pointer input. The press must also report
    // success, so a button that turns it down fails the case instead of passing unnoticed.
    static void Press(const std::string& path) {
        GameObject* go = content::FindByPath(path);
        ASSERT_NE(go, nullptr) << path;
        ASSERT_TRUE(go->GetComponent<platform::Button>()->Press()) << path;
    }

    platform::Ref<content::CityHandle> city;
};

}  // namespace

// Follows the start one frame at a time, since the order of the frames is what matters: the
// loading screen has to exist one frame before the offers do.
TEST_F(StartFlowTest, TheLoadingScreenIsDrawnBeforeTheOffersAreMadeAndTheCityOpensOnTheWelcome) {
    // Ten frames are the upper limit for the start-up scene to hand over. The loop stops at once
    // when the start scene is active, so its first frame has not yet been used up here.
    for (int i = 0; i < 10 && Scene() != content::SCENE_START; ++i) Frame();
    ASSERT_EQ(Scene(), content::SCENE_START);
    // These objects come from the scene before this one, so finding them here also shows that they
    // outlive the change of scene.
    for (const char* plugin : {"RovaEvents", "Tallivo", "CustomQualitySetup", "RovaLogger"})
        EXPECT_TRUE(Exists(plugin)) << plugin;
    Frame();  // the start scene's first frame: the loading screen is drawn with nothing blocking
    EXPECT_TRUE(Exists("LoadingCanvas"));
    EXPECT_FALSE(Exists("Offers"));
    Frame();
    EXPECT_TRUE(Exists("Offers"));

    UntilCity();
    EXPECT_EQ(Scene(), content::SCENE_CITY);
    EXPECT_EQ(OpenWindow(), content::WINDOW_WELCOME);
    EXPECT_TRUE(Dron::IsMode<Dron::ModeADS>(city->manager->GameMode()));
    // No group waits while the welcome window is open; the next case shows that closing it brings
    // one.
    EXPECT_EQ(city->passengers->TotalAwait(), 0);
    // The store began empty, so this start counts as session 1, which also decides the cycle of
    // windows used further down.
    EXPECT_EQ(platform::Prefs::GetInt("Session"), 1);
}

TEST_F(StartFlowTest, ClosingTheWelcomeWindowBringsAGroupAtOnce) {
    UntilCity();
    ASSERT_EQ(OpenWindow(), content::WINDOW_WELCOME);
    content::OfferScreen::Instance->OpenCloseButton()->Press();
    Frame();
    EXPECT_EQ(OpenWindow(), "");
    EXPECT_TRUE(Dron::IsMode<Dron::ModeGame>(city->manager->GameMode()));
    EXPECT_GE(city->passengers->TotalAwait(), 1);
}

TEST_F(StartFlowTest, AWindowTakesItsTextsAndTimingFromTheTablesAndReportsItsOpenAndClose) {
    platform::SystemInfo::systemLanguage(platform::SystemLanguage::Russian);
    UntilCity();
    ASSERT_EQ(OpenWindow(), content::WINDOW_WELCOME);
    Frame();
    const auto text = [](const std::string& path) {
        return content::FindByPath(path)->GetComponent<platform::Text>()->text();
    };
    EXPECT_EQ(text("OfferCanvas/welcome/Card/Title/Text"), "Добро пожаловать на борт!");
    EXPECT_EQ(text("OfferCanvas/welcome/Card/CloseButton/Label"), "Полетели!");
    // The controls' line follows after the shipped document's two seconds.
    GameObject* keys = content::FindByPath("OfferCanvas/welcome/Card/Keys");
    EXPECT_FALSE(keys->activeSelf());
    for (int i = 0; i < 61; ++i) Frame();
    EXPECT_TRUE(keys->activeSelf());
    EXPECT_TRUE(
        Logged(platform::LogType::Log, "eventName : offer_window_open;\ndata : name - welcome\n;"));

    content::OfferScreen::Instance->OpenCloseButton()->Press();
    EXPECT_TRUE(
        Logged(platform::LogType::Log,
               "eventName : offer_window_close;\ndata : name - welcome\nchoice - CloseButton\n;"));
    // The colour offer's garage button carries the document's offer label.
    Press("GameCanvas/OfferButton");
    ASSERT_EQ(OpenWindow(), content::WINDOW_COLOR_OFFER);
    Frame();
    EXPECT_EQ(text("OfferCanvas/color_offer/Card/GarageButton/Label"), "Выбрать цвет");
    EXPECT_TRUE(content::FindByPath("OfferCanvas/color_offer/Card/Swatches")->activeSelf());
    EXPECT_FALSE(content::FindByPath("OfferCanvas/color_offer/Card/Price")->activeSelf());
    EXPECT_FALSE(content::FindByPath("OfferCanvas/color_offer/Card/Badge")->activeSelf());
}

TEST_F(StartFlowTest, TheBannersCrossOpensTheColourOffer) {
    UntilCity();
    content::OfferScreen::Instance->OpenCloseButton()->Press();
    Frame();
    RovaEvents::Ad::OnCrossClicked();
    EXPECT_EQ(OpenWindow(), content::WINDOW_COLOR_OFFER);
}

// One button does two things: it closes the welcome window, with the usual effects of closing, and
// opens another in its place. The mode is therefore still ModeADS afterwards, although a group has
// already arrived.
TEST_F(StartFlowTest, TheWelcomesWhatsNewButtonMakesWayForTheColourOffer) {
    UntilCity();
    Press("OfferCanvas/welcome/Card/WhatsNewButton");
    Frame();
    EXPECT_EQ(OpenWindow(), content::WINDOW_COLOR_OFFER);
    EXPECT_TRUE(Dron::IsMode<Dron::ModeADS>(city->manager->GameMode()));
    EXPECT_GE(city->passengers->TotalAwait(), 1);  // the first close brought the group
}

// OpenWindow and Showing differ on purpose in the frame of the key press: the window is gone, but
// the screen still reports itself as showing. Without that, a panel reading Return later in the
// same frame would answer the same press.
TEST_F(StartFlowTest, ReturnClosesTheWindowAndIsSpentForThatFrame) {
    UntilCity();
    platform::Input::SetKey(platform::KeyCode::Return, true);
    Frame();
    EXPECT_EQ(OpenWindow(), "");
    // The panels' keys read this through the rest of the frame: one press, one answer.
    EXPECT_TRUE(content::OfferScreen::Showing());
    // The key is let go before the next frame, so that frame sees no Return and Showing can fall
    // back to false.
    platform::Input::SetKey(platform::KeyCode::Return, false);
    Frame();
    EXPECT_FALSE(content::OfferScreen::Showing());
    EXPECT_TRUE(Dron::IsMode<Dron::ModeGame>(city->manager->GameMode()));
}

// Sends the same mark twice, once during the cooldown and once after it, and then follows the
// accepted one from the blocked screen to the window.
TEST_F(StartFlowTest, ADeliveryBlocksTheScreenAMomentThenOpensTheCyclesFirstWindow) {
    UntilCity();
    content::OfferScreen::Instance->OpenCloseButton()->Press();
    Frame();
    // Closing started the welcome's cooldown: a delivery now asks in vain.
    city->deliveryMark->SendCustomMark();
    // 45 frames are more than the 36 the accepted mark gets below, so an empty screen here means a
    // refusal and not a window that is merely late.
    for (int i = 0; i < 45; ++i) Frame();
    EXPECT_EQ(OpenWindow(), "");

    // Ends the cooldown by hand instead of playing its full length.
    GameDev::InterstitialManager::InterstitialTimerManager::currentInterstitialCoolDown()
        .currentTime = 0;  // the cooldown is over
    city->deliveryMark->SendCustomMark();
    Frame();
    // The overlay comes up first and the window only later, so one frame after the mark the screen
    // is blocked with nothing open.
    EXPECT_TRUE(content::FindByPath("GameCanvas/BlockOverlay")->activeSelf());
    EXPECT_EQ(OpenWindow(), "");
    // Together with the frame above this makes 36 frames, or 1.2 s, by which time the overlay must
    // have given way to the window.
    for (int i = 0; i < 35; ++i) Frame();
    EXPECT_FALSE(content::FindByPath("GameCanvas/BlockOverlay")->activeSelf());
    EXPECT_EQ(OpenWindow(), content::WINDOW_GARAGE_TIP);  // the first of session 1's cycle
    // Its garage button closes it and opens the garage.
    Press("OfferCanvas/garage_tip/Card/GarageButton");
    Frame();
    EXPECT_EQ(OpenWindow(), "");
    EXPECT_TRUE(Dron::IsMode<Dron::ModeGarage>(city->manager->GameMode()));
}

TEST_F(StartFlowTest, TheWindowAfterADeliveryWaitsForTheFinishPanelToClose) {
    UntilCity();
    content::OfferScreen::Instance->OpenCloseButton()->Press();
    Frame();
    GameDev::InterstitialManager::InterstitialTimerManager::currentInterstitialCoolDown()
        .currentTime = 0;  // the welcome's cooldown is over
    Dron::ContentManager* cm = city->manager.get();
    Dron::PassengersController* pc = city->passengers.get();
    auto flyTo = [&](Dron::SpawnPoint* point) {
        cm->JView->jetTransform->position(point->Place().position() + platform::Vector3(0, 5, 0));
        for (int i = 0; i < 20; ++i) Frame();
    };
    for (int i = 0; i < 15; ++i) Frame();  // points ignore entries in their first 0.3 s
    ASSERT_EQ(pc->TotalAwait(), 1);
    for (const auto& p : pc->SpawnPlaces)
        if (p && p->HasPassenger()) flyTo(p.get());
    ASSERT_TRUE(cm->missionController->Ask->IsAskShow);
    cm->missionController->Ask->CloseAsk(true);
    Frame();
    ASSERT_TRUE(pc->CurrentPassenger());
    flyTo(pc->CurrentPassenger()->DestinationPoint());
    ASSERT_TRUE(cm->missionController->Finish->IsFinishShow);

    for (int i = 0; i < 90; ++i) Frame();  // three seconds over the pay
    EXPECT_EQ(OpenWindow(), "") << "no window covers the finish panel";
    EXPECT_FALSE(content::FindByPath("GameCanvas/BlockOverlay")->activeSelf());
    Press("GameCanvas/FinishPanel/Card/FinishButton");
    Frame();
    EXPECT_FALSE(cm->missionController->Finish->IsFinishShow);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(OpenWindow(), content::WINDOW_GARAGE_TIP) << "the delivery's window comes after";
}

// However a new player leaves the session's first window (its own button, or the colour offer
// it makes way for, or that offer opened at once from the game screen), a delivery paid before
// three minutes of play opens no window: every window of the shipped documents (the one the game
// falls back to and the one skyfare-services serves) holds the next one off that long.
struct FirstWindowWayOut {
    const char* name;
    std::vector<std::string> presses;
};

void PrintTo(const FirstWindowWayOut& way, std::ostream* out) {
    *out << way.name;
}

class FirstWindowWayOutTest
    : public StartFlowTest,
      public ::testing::WithParamInterface<std::tuple<const char*, FirstWindowWayOut>> {};

TEST_P(FirstWindowWayOutTest, HoldsTheNextWindowOffForThreeMinutes) {
    const auto& [document, way] = GetParam();
    GCCconfigsHandler::givenDocument =
        skyfare_test::ReadFile(fs::path(platform::Application::assetsPath()) / document);
    ASSERT_FALSE(GCCconfigsHandler::givenDocument->empty()) << document;
    UntilCity();
    for (const std::string& path : way.presses) {
        Press(path);
        Frame();
    }
    ASSERT_EQ(OpenWindow(), "");
    while (platform::Time::realtimeSinceStartup() < 178) Frame();
    city->deliveryMark->SendCustomMark();
    for (int i = 0; i < 45; ++i) Frame();
    EXPECT_EQ(OpenWindow(), "");
}

INSTANTIATE_TEST_SUITE_P(
    ShippedDocuments, FirstWindowWayOutTest,
    ::testing::Combine(
        ::testing::Values("streaming/default_storage_config.json", "services/balancer/live.json"),
        ::testing::Values(
            FirstWindowWayOut{"WelcomesButton", {"OfferCanvas/welcome/Card/CloseButton"}},
            FirstWindowWayOut{"WhatsNewThenLater",
                              {"OfferCanvas/welcome/Card/WhatsNewButton",
                               "OfferCanvas/color_offer/Card/CloseButton"}},
            FirstWindowWayOut{"OfferButtonThenLater",
                              {"OfferCanvas/welcome/Card/CloseButton", "GameCanvas/OfferButton",
                               "OfferCanvas/color_offer/Card/CloseButton"}})),
    [](const auto& info) {
        const std::string document = std::get<0>(info.param);
        return std::string(document.find("live") != std::string::npos ? "Served" : "Fallback") +
               std::get<1>(info.param).name;
    });

TEST_F(StartFlowTest, SixTapsOnTheGameScreensHiddenButtonAskForTheConsole) {
    UntilCity();
    // The flag is checked before each tap, the sixth included, so five taps must still leave it
    // off. No frames run between the taps.
    for (int tap = 1; tap <= 6; ++tap) {
        EXPECT_FALSE(RovaLogging::RovaLoggerConsole::rovaLoggerEnable) << tap;
        Press("GameCanvas/ConsoleButton");
    }
    EXPECT_TRUE(RovaLogging::RovaLoggerConsole::rovaLoggerEnable);
}

TEST_F(StartFlowTest, TheOfferButtonOpensTheWindowOfItsPlaceReadingItsTextsFromItsFirstFrame) {
    UntilCity();
    content::OfferScreen::Instance->OpenCloseButton()->Press();
    Frame();
    Press("GameCanvas/OfferButton");
    ASSERT_EQ(OpenWindow(), content::WINDOW_COLOR_OFFER);
    // It is drawn in the frame it opens: its labels already read their texts there, not the
    // bare keys the table replaces.
    const auto text = [](const std::string& path) {
        return content::FindByPath(path)->GetComponent<platform::Text>()->text();
    };
    EXPECT_EQ(text("OfferCanvas/color_offer/Card/Title/Text"), "Fresh paint");
    EXPECT_EQ(text("OfferCanvas/color_offer/Card/CloseButton/Label"), "Later");
}

// The start-up scene's settings come from its file; faults leave the defaults.
TEST(StartupSceneFile, SettingsComeFromTheFileAndFaultsKeepTheDefaults) {
    CustomCode::testing::ResetStartupState();
    const fs::path assets =
        fs::temp_directory_path() / ("skyfare-scene-" + std::to_string(getpid()));
    fs::create_directories(assets / "scenes");
    const std::string previous = platform::Application::assetsPath();
    platform::Application::SetAssetsPath(assets.string());
    struct Case {
        std::string text;
        bool autoPause;
        int fontSize;
        int gridX = 3, gridY = 6;
        const char* error = "";  // a part of an error logged once, if any
    } cases[] = {
        {R"({"rovaEventsAutoPause": true, "consoleFontSize": 31})", true, 31},
        {R"({"rovaEventsAutoPause": 1, "consoleFontSize": 31.5, "noSuchSetting": true})", false,
         25},
        {"not json", false, 25},
        {R"(["rovaEventsAutoPause"])", false, 25},
        // A grid size below one would divide the screen by zero in the debug menu.
        {R"({"gridX": 2, "gridY": 1})", false, 25, 2, 1},
        {R"({"gridX": 0})", false, 25, 3, 6, "gives \"gridX\" a size below 1"},
        {R"({"gridY": -2})", false, 25, 3, 6, "gives \"gridY\" a size below 1"},
        // Sound settings past the reader's limit: the file is refused unread, not parsed.
        {R"({"rovaEventsAutoPause": true)" + std::string(1 << 20, ' ') + "}", false, 25},
    };
    for (const Case& c : cases) {
        std::ofstream(assets / content::CUSTOM_CODE_SCENE_FILE) << c.text;
        platform::Scene scene(content::CUSTOM_CODE_SCENE_FILE, 0, 0);
        skyfare_test::LogCapture log;
        content::BuildCustomCodeScene(scene);
        auto* manager = CustomCode::CustomResourcesManager::Instance.get();
        ASSERT_NE(manager, nullptr) << c.text;
        EXPECT_EQ(manager->rovaEventsAutoPause, c.autoPause) << c.text;
        EXPECT_EQ(manager->consoleFontSize, c.fontSize) << c.text;
        EXPECT_EQ(manager->gridX, c.gridX) << c.text;
        EXPECT_EQ(manager->gridY, c.gridY) << c.text;
        if (*c.error) {
            const std::vector<std::string> errors = log.Errors();
            EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                    [&](const std::string& e) {
                                        return e.find(c.error) != std::string::npos;
                                    }),
                      1)
                << c.text;
        }
        GameObject::DestroyImmediate(&manager->gameObject());
        CustomCode::testing::ResetStartupState();
    }
    platform::Application::SetAssetsPath(previous);
    fs::remove_all(assets);
}
