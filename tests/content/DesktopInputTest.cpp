// The game's start as the program runs it, played through the window's input pump: the keys
// and the mouse arrive as window events, the way a player's do.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/AdOverlay.h"
#include "content/CityHandle.h"
#include "content/FlightKeys.h"
#include "content/OfferWindows.h"
#include "content/Scenes.h"
#include "content/TemplateSample.h"
#include "game/core/ContentManager.h"
#include "game/core/Modes.h"
#include "game/flight/JetView.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/device/Screen.h"
#include "platform/files/StreamingAssets.h"
#include "platform/gui/GUI.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "remote/balancer/GCCconfigsHandler.h"
#include "remote/interstitial/InterstitialReset.h"
#include "sdk/analytics/bridges/MockBridge.h"
#include "sdk/analytics/bridges/NativeBridge.h"
#include "sdk/events/bridges/MockBridge.h"
#include "sdk/events/bridges/NativeBridge.h"
#include "startup/CustomResourcesManager.h"
#include "template/panels/DefaultPanel.h"
#include "tests/platform/backends/sdl_gl/PumpFixture.h"
#include "tests/startup/StartupState.h"
#include "tests/support/DebugMenuReader.h"
#include "tests/support/HeadlessEngine.h"

namespace {

// Plays the game from its first scene by feeding SDL key and mouse events to the input pump and
// stepping frames. SetUp puts in-memory preferences, mock bridges and the default configuration in
// place before that scene loads, then runs frames until the city has a game mode. The menu reader
// stands in as the GUI backend, so tests read the debug menus as drawn and press their buttons by
// label. Other results come from the count of open panels, the time scale, the quit request and
// the drone's position.
class DesktopInputTest : public platform::HeadlessEngineTest {
  protected:
    DesktopInputTest() : HeadlessEngineTest(1.0 / 30.0) {}
    void SetUp() override {
        // The base SetUp is not called: log capture is started here and the clock further down,
        // once the first scene has been asked for.
        CaptureLog();
        platform::Screen::SetSize(1280, 720);
        platform::Prefs::OpenMemory();
        RovaEvents::NativeBridge::SetBridge(std::make_unique<RovaEvents::MockBridge>());
        Tallivo::NativeBridge::SetBridge(std::make_unique<Tallivo::MockBridge>());
        // Given before any scene loads, so the start-up scene already finds the document there.
        GCCconfigsHandler::givenDocument =
            platform::StreamingAssets::ReadText(GCCconfigsHandler::DEFAULT_FILE);
        overlay = content::BuildAdOverlay();
        content::CityRunOptions options;
        options.built = [this](content::CityHandle& built) { city = &built; };
        content::RegisterScenes(std::move(options));
        // Scene 0 is the program's own start, so the city is reached through the start-up and not
        // loaded directly.
        platform::SceneManager::LoadScene(0);
        StartClock();
        platform::GUI::SetBackend(menu.gui);
        // Waits up to 60 frames, two seconds, and stops as soon as the game mode is set. The tests
        // order matters: city stays null until the built callback has run, and the manager is
        // reached through it.
        for (int i = 0; i < 60 && !(city && city->manager && city->manager->GameMode()); ++i)
            Frame();
        ASSERT_TRUE(city && city->manager) << "the city was not built";
    }
    // The engine goes down first, while the bridges and preferences its objects may use are still
    // there. The bridges are then cleared so that no mock reaches the next test.
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        RovaEvents::NativeBridge::SetBridge(nullptr);
        Tallivo::NativeBridge::SetBridge(nullptr);
        platform::Prefs::Close();
    }
    // A key pressed and let go, a frame each, as the window sends it.
    void Tap(SDL_Keycode key) {
        // The frame between the two events lets the game see the key held before it sees it
        // released.
        pump.Handle(platform::KeyEvent(key, true));
        Frame();
        pump.Handle(platform::KeyEvent(key, false));
        Frame();
    }
    // The ads SDK's menu as drawn in the last frame ("" when none).
    std::string AdsMenu() const {
        // rfind from position 0 only matches at the start, so this tests for a prefix. The
        // start-up's own screen begins with "Custom Code" and therefore reads as "" here.
        const std::string position = menu.Position();
        return position.rfind("Rova Events", 0) == 0 ? position : "";
    }

    platform::InputPump pump;
    skyfare_test::DebugMenuReader menu{"Custom Code Debug Menu\nPlugin: "};
    platform::Ref<content::AdOverlay> overlay;
    platform::Ref<content::CityHandle> city;
};

}  // namespace

TEST_F(DesktopInputTest, F9OpensTheAdsMenuUntilF9EscapeOrItsExitClosesIt) {
    ASSERT_NE(CustomCode::CustomResourcesManager::Instance.get(), nullptr);
    ASSERT_FALSE(CustomCode::CustomResourcesManager::Instance->debugMenu)
        << "the shipped settings keep the debug menu hidden";
    struct Case {
        const char* name;
        SDL_Keycode closeKey;  // 0: the menu's Exit button
    };
    for (const Case& c : {Case{"F9", SDLK_F9}, Case{"Escape", SDLK_ESCAPE}, Case{"Exit", 0}}) {
        Tap(SDLK_F9);
        // Checked in each of 45 frames, a second and a half, so a menu that flickers shut or
        // closes by itself is caught.
        for (int i = 0; i < 45; ++i) {
            Frame();
            ASSERT_EQ(AdsMenu(), "Rova Events\nCurrent Position: Main") << c.name << " frame " << i;
        }
        // It is a working menu: a folder opens and stays open.
        ASSERT_TRUE(menu.Press("AD API")) << c.name;
        Frames(5);
        EXPECT_EQ(AdsMenu(), "Rova Events\nCurrent Position: AD API") << c.name;
        if (c.closeKey) {
            Tap(c.closeKey);
        } else {
            ASSERT_TRUE(menu.Press("Exit")) << c.name;
            Frames(2);
        }
        Frame();
        // Asks for the whole position and not AdsMenu(), which would also be empty if the
        // start-up's debug screen had been left showing.
        EXPECT_EQ(menu.Position(), "") << c.name << " closes the whole menu";
        // Showing the ads menu must not leave the settings' own flag switched on.
        EXPECT_FALSE(CustomCode::CustomResourcesManager::Instance->debugMenu) << c.name;
    }
    // Opened again, it starts from its main folder.
    Tap(SDLK_F9);
    EXPECT_EQ(AdsMenu(), "Rova Events\nCurrent Position: Main");
}

TEST_F(DesktopInputTest, EscapeClosesTheAdsMenuOnlyAndNeverPausesOrClosesThePauseBehindIt) {
    content::OfferScreen::Instance->OpenCloseButton()->Press();  // the welcome window
    Frames(15);
    ASSERT_TRUE(Dron::IsMode<Dron::ModeGame>(city->manager->GameMode()));
    struct Case {
        const char* name;
        bool paused;    // the pause popup is open under the menu
        bool oneFrame;  // Escape goes down and up within one frame
    };
    for (const Case& c :
         {Case{"in flight", false, false}, Case{"in flight, quick tap", false, true},
          Case{"over the pause", true, false}, Case{"over the pause, quick tap", true, true}}) {
        // From flight, Escape opens the pause popup, which makes the one open panel expected
        // below.
        if (c.paused) Tap(SDLK_ESCAPE);
        Frames(30);
        const int panels = Template::DefaultPanel::OpenPanelCount();
        ASSERT_EQ(panels, c.paused ? 1 : 0) << c.name;
        Tap(SDLK_F9);
        ASSERT_EQ(AdsMenu(), "Rova Events\nCurrent Position: Main") << c.name;
        if (c.oneFrame) {
            // Both events come in before the frame runs, so that frame finds the key already up.
            // The press must still close the menu and still be kept from the game.
            pump.Handle(platform::KeyEvent(SDLK_ESCAPE, true));
            pump.Handle(platform::KeyEvent(SDLK_ESCAPE, false));
            Frame();
        } else {
            Tap(SDLK_ESCAPE);
        }
        Frames(30);
        // Thirty frames have passed by now, which gives a pause wrongly opened or closed by the
        // same key time to show in the panel count.
        EXPECT_EQ(menu.Position(), "") << c.name << ": the menu closes";
        EXPECT_EQ(Template::DefaultPanel::OpenPanelCount(), panels)
            << c.name << ": the key was the menu's alone";
        // Time stands still exactly in the paused cases, so the Escape neither paused the flight
        // nor resumed it.
        EXPECT_EQ(platform::Time::timeScale() > 0, !c.paused) << c.name;
        // The next Escape is the game's again.
        Tap(SDLK_ESCAPE);
        Frames(30);
        // The same key now toggles the pause: one panel becomes none, or none becomes one.
        EXPECT_EQ(Template::DefaultPanel::OpenPanelCount(), c.paused ? 0 : 1) << c.name;
        if (!c.paused) Tap(SDLK_ESCAPE);  // resume for the next case
        Frames(30);
        // Each case relies on starting in plain flight, so a panel left open stops the test here.
        ASSERT_EQ(Template::DefaultPanel::OpenPanelCount(), 0) << c.name;
    }
}

TEST_F(DesktopInputTest, EscapeThatClosesTheAdsMenuLeavesTheSamplesMenuOpen) {
    platform::SceneManager::LoadScene(content::SCENE_SAMPLE_MENU);
    Frames(30);
    // Makes sure the samples menu is really up, since the check on quitting means something only
    // where Escape quits.
    ASSERT_EQ(platform::SceneManager::GetActiveScene().name(), content::SCENE_SAMPLE_MENU);
    Tap(SDLK_F9);
    ASSERT_EQ(AdsMenu(), "Rova Events\nCurrent Position: Main");
    Tap(SDLK_ESCAPE);
    Frames(30);
    EXPECT_EQ(menu.Position(), "");
    // The menu's back key is "Exit": had it acted on this Escape, the program would quit.
    EXPECT_FALSE(platform::Application::QuitRequested());
    // Proves that the menu does listen to Escape, so the missing quit above came from the ads menu
    // taking the key.
    Tap(SDLK_ESCAPE);
    EXPECT_TRUE(platform::Application::QuitRequested()) << "the next Escape is the menu's";
}

TEST_F(DesktopInputTest, TheStartUpsOwnDebugScreenComesBackWhenTheAdsMenuCloses) {
    CustomCode::CustomResourcesManager::Instance->debugMenu = true;  // as the settings may ask
    Frame();

    // The flag alone brings up this screen, with no key pressed.
    ASSERT_EQ(menu.Position(), "Custom Code\nCurrent Position: Plugins");
    Tap(SDLK_F9);
    EXPECT_EQ(AdsMenu(), "Rova Events\nCurrent Position: Main");
    // With the flag set, closing the ads menu uncovers the screen below it, where the F9 test,
    // with the flag off, ends with nothing drawn.
    Tap(SDLK_F9);
    EXPECT_EQ(menu.Position(), "Custom Code\nCurrent Position: Plugins");
    Tap(SDLK_ESCAPE);
    EXPECT_EQ(menu.Position(), "Custom Code\nCurrent Position: Plugins")
        << "Escape leaves the screen the settings show";
}

TEST_F(DesktopInputTest, DraggingTheStickWithTheMouseFliesTheDrone) {
    content::OfferScreen::Instance->OpenCloseButton()->Press();  // the welcome window
    Frames(15);
    ASSERT_TRUE(Dron::IsMode<Dron::ModeGame>(city->manager->GameMode()));
    Dron::JetView* drone = city->manager->JView.get();
    const platform::ScreenRect stick = city->keys->Move->rect();
    // A stick without a size has not been laid out, and its centre would be no place to press.
    ASSERT_GT(stick.width, 0);
    const int x = static_cast<int>(stick.center().x);
    // Screen rectangles count up from the bottom, window rows down from the top: in a window 720
    // high, a centre at 150 is row 570.
    const int y = 720 - static_cast<int>(stick.center().y);  // window rows run down

    const platform::Vector3 before = drone->Position();
    Frames(30);
    const platform::Vector3 still = drone->Position();
    // Only the movement over the ground counts, so rising or sinking on the spot does not matter.
    // This second without input is the baseline for the flight below.
    EXPECT_LT(std::hypot(still.x - before.x, still.z - before.z), 0.2f) << "nothing held";

    pump.Handle(platform::MouseEvent(SDL_MOUSEBUTTONDOWN, x, y));
    // A smaller row is higher up, so this pushes the stick forward. From the centre, 0.4 of the
    // height stays within the rectangle, whose edge is at 0.5: for a height of 200 that is 80 of
    // 100.
    pump.Handle(
        platform::MouseEvent(SDL_MOUSEMOTION, x, y - static_cast<int>(stick.height * 0.4f)));
    // No further mouse events are sent, so the stick has to keep its deflection while the button
    // is merely held.
    Frames(30);
    const platform::Vector3 flown = drone->Position();
    pump.Handle(
        platform::MouseEvent(SDL_MOUSEBUTTONUP, x, y - static_cast<int>(stick.height * 0.4f)));
    EXPECT_GT(std::hypot(flown.x - still.x, flown.z - still.z), 1.0f)
        << "a second of the stick held forward";
    // No frame has run since the button came up, so the drag must end as the event itself is
    // handled.
    EXPECT_FALSE(city->keys->Move->IsDragging());
}
