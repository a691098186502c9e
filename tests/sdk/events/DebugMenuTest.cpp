// The SDK's debug menu, drawn by the host through the headless GUI recorder and pressed by
// caption.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/gui/GUI.h"
#include "platform/gui/RecordingGuiBackend.h"
#include "sdk/events/menu/MenuFolder.h"
#include "tests/sdk/events/EventsFixture.h"
#include "tests/support/DebugMenuReader.h"

namespace RovaEvents::testing {
namespace {

using platform::GuiKind;

// The caption of the menu's box up to the folder name. The folder shown is appended to it, so the
// main folder's box reads as this text followed by "Main".
const std::string kTitle = "Custom Code Debug Menu\nPlugin: Rova Events\nCurrent Position: ";

// Starts each test with the host set up, its menu open on the main folder and the list of bridge
// calls empty. Presses go in by caption and their effect is read from the recorded drawing or from
// the calls.
class EventsDebugMenu : public EventsTest {
  protected:
    void SetUp() override {
        EventsTest::SetUp();
        // The rectangles and the font size checked in the layout test belong to this screen size.
        platform::Screen::SetSize(1920, 1080);
        platform::GUI::SetBackend(gui);
        host = StartHost();
        host->DebugMenu = true;
        Frame();
        // Forgets the listener registrations made during set-up, so a test sees only what its own
        // presses cause.
        Forget();
    }

    std::string Position() const { return menu.Position(); }
    std::vector<std::string> Buttons() const { return menu.Buttons(); }
    // Presses a button of the folder shown and lets the menu draw the result.
    void Press(const std::string& caption) {
        // A failed ASSERT leaves only this helper, not the calling test, which carries on with its
        // next statement.
        ASSERT_TRUE(menu.Press(caption)) << caption;
        Frames(2);
    }

    // Must stay declared above gui: members are initialised in declaration order, and gui copies
    // its pointer out of this reader.
    skyfare_test::DebugMenuReader menu{kTitle};
    std::shared_ptr<platform::RecordingGuiBackend> gui = menu.gui;
    RovaEvents* host = nullptr;
};

// On a 1920 by 1080 screen the box starts at x = 960 and is 960 wide. Buttons are 320 by 135, a
// third of the box's width and a fifth of its height of 675. "AD API", the second button,
// therefore lies one column in, at 960 + 320 = 1280, and one row down, at 135.
TEST_F(EventsDebugMenu, TheMainFolderIsLaidOutRightOfTheMiddle) {
    EXPECT_EQ(Position(), "Main");
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Social API", "AD API", "Policy"}));
    const platform::GuiControl* box = gui->Find(GuiKind::Box, kTitle + "Main");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->rect, (platform::Rect{960, 0, 960, 675}));
    EXPECT_EQ(box->style.fontSize, 37);
    EXPECT_EQ(gui->Find(GuiKind::Button, "AD API")->rect, (platform::Rect{1280, 135, 320, 135}));
}

// Goes two folders deep, so that Back has to return to the parent and not straight to Main. The
// main folder has no Back button; in a folder below it Back comes first.
TEST_F(EventsDebugMenu, FoldersOpenAndBackReturnsToTheOneThatOpenedThem) {
    Press("AD API");
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Back", "Enable\nCross", "Banner",
                                                   "Interstitial", "Rewarded"}));
    Press("Rewarded");
    EXPECT_EQ(Position(), "Rewarded");
    Press("Back");
    EXPECT_EQ(Position(), "AD API");
    Press("Back");
    EXPECT_EQ(Position(), "Main");
}

TEST_F(EventsDebugMenu, ThePolicyFolderBringsTheConsentDialogBack) {
    Press("Policy");
    Forget();
    Press("Show\nPolicy");
    EXPECT_EQ(Count("ShowPolicyContent()"), 1) << ::testing::PrintToString(Calls());
}

// Closes the menu from two levels down. Position is empty while no menu is drawn, and reopening
// starts at Main and not at the folder that was left.
TEST_F(EventsDebugMenu, ClosingAndReopeningShowsMainAgain) {
    Press("AD API");
    Press("Banner");
    host->CloseDebugMenu();
    EXPECT_FALSE(host->DebugMenu);
    Frame();
    EXPECT_EQ(Position(), "");
    host->DebugMenu = true;
    Frame();
    EXPECT_EQ(Position(), "Main");
}

TEST_F(EventsDebugMenu, LeafButtonsCallThePlugin) {
    // The path lists the folders to open from Main, and calls is the complete list the button may
    // cause, so an extra bridge call fails the case too. Captions must match to the character,
    // including line breaks and trailing spaces.
    struct Case {
        std::vector<std::string> path;
        std::string button;
        CallList calls;
    };
    const std::vector<Case> cases = {
        {{"AD API"}, "Enable\nCross", {"EnableCross(RovaEvents)"}},
        {{"AD API", "Banner"}, "Add\nListener ", {"AddAdListener(RovaEvents, banner)"}},
        {{"AD API", "Banner"}, "Remove\nListener ", {"RemoveAdListener(RovaEvents, banner)"}},
        {{"AD API", "Banner"}, "Get\nWidth", {"GetBannerWidth()"}},
        {{"AD API", "Banner"}, "Get\nHeight", {"GetBannerHeight()"}},
        {{"AD API", "Banner"}, "Show\nBanner", {"SetBannerVisible(true)"}},
        {{"AD API", "Banner"}, "Hide\nBanner", {"SetBannerVisible(false)"}},
        {{"AD API", "Interstitial"}, "Add\nListener ", {"AddAdListener(RovaEvents, interstitial)"}},
        {{"AD API", "Interstitial"},
         "Remove\nListener ",
         {"RemoveAdListener(RovaEvents, interstitial)"}},
        {{"AD API", "Interstitial"}, "Is Ready", {"IsInterstitialReady()"}},
        {{"AD API", "Interstitial"}, "Show ", {"ShowInterstitial()"}},
        {{"AD API", "Interstitial"}, "Time After\nInterstitial ", {"TimeAfterInterstitial()"}},
        {{"AD API", "Rewarded"}, "Add\nListener ", {"AddAdListener(RovaEvents, rewardedVideo)"}},
        {{"AD API", "Rewarded"},
         "Remove\nListener ",
         {"RemoveAdListener(RovaEvents, rewardedVideo)"}},
        // Not ready: nothing is shown.
        {{"AD API", "Rewarded"}, "Show ", {"IsRewardedVideoReady()"}},
        {{"AD API", "Rewarded"}, "Is Ready", {"IsRewardedVideoReady()"}},
    };
    for (const Case& c : cases) {
        // Closing and reopening brings the menu back to Main, which is where each path begins.
        host->CloseDebugMenu();
        host->DebugMenu = true;
        Frame();
        for (const std::string& folder : c.path) Press(folder);
        // Cleared after the path has been walked, so that only the leaf button's calls are
        // compared.
        Forget();
        Press(c.button);
        EXPECT_EQ(Calls(), c.calls) << c.button;
    }
    // The last row leaves the Rewarded folder open, so the next press needs no path; a row added
    // after it in another folder would break this step. With the answer now true, the same button
    // that only asked before goes on to show the video.
    answers->ready = true;
    Forget();
    Press("Show ");
    EXPECT_EQ(Calls(), (CallList{"IsRewardedVideoReady()", "ShowRewardedVideo()"}));
}

// Both buttons sit in the same folder, so no Back is needed between them. Each fragment must occur
// in exactly one log line, which also shows that the two profiles differ.
TEST_F(EventsDebugMenu, TheSocialButtonsLogSampleProfiles) {
    Press("Social API");
    Press("FB API");
    Press("VK API");
    EXPECT_EQ(CountLines(platform::LogType::Log, R"("birthday":"2000:10:02")"), 1);
    EXPECT_EQ(CountLines(platform::LogType::Log, R"("birthday":"1990:02:20")"), 1);
    EXPECT_EQ(CountLines(platform::LogType::Log, R"("marital_status":"actively searching")"), 1);
}

// Draws one folder in the overlay pass, as the host draws its menu.
class FolderView : public platform::Behaviour {
  public:
    void OnGUI() override {
        // No folder is set when the component is added; the test assigns it afterwards.
        if (folder) folder->Show();
    }
    std::shared_ptr<MenuFolder> folder;
};

TEST_F(EventsDebugMenu, TheChosenButtonIsDrawnHighlightedUnlessTheHostSwitchesItOff) {
    // Switches off the host's own menu, so that the separate folder is the one being drawn.
    host->DebugMenu = false;
    auto* view = platform::GameObject::Create("View")->AddComponent<FolderView>();
    view->folder = std::make_shared<MenuFolder>(
        "Folder", nullptr,
        std::vector<std::shared_ptr<MenuFolder>>{std::make_shared<MenuFolder>("One"),
                                                 std::make_shared<MenuFolder>("Two")});
    // Counts from zero, so 1 chooses "Two".
    view->folder->btnIdx = 1;
    const platform::GUIStyle& button = platform::GUI::skin().button;
    // Draws a fresh frame before looking, so each check sees the state set just above it. A
    // missing button is reported and gives null instead of being dereferenced.
    auto background = [&](const std::string& caption) {
        Frame();
        const platform::GuiControl* control = gui->Find(GuiKind::Button, caption);
        EXPECT_NE(control, nullptr) << caption;
        return control ? control->style.normal.background : nullptr;
    };
    // If the skin used one background for both states, the comparisons below could not tell a
    // highlighted button from a plain one.
    ASSERT_NE(button.hover.background, button.normal.background);
    EXPECT_EQ(background("Two"), button.hover.background);
    EXPECT_EQ(background("One"), button.normal.background);
    // The chosen index is still 1 here; the text in this field alone makes "Two" go back to the
    // normal background.
    host->btnIdxOut = "x";
    EXPECT_EQ(background("Two"), button.normal.background);
}

}  // namespace
}  // namespace RovaEvents::testing
