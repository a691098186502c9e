// The SDK's debug menu, drawn through the headless GUI recorder and pressed by caption.
#include <gtest/gtest.h>

#include <memory>

#include "platform/device/Screen.h"
#include "platform/gui/GUI.h"
#include "platform/gui/RecordingGuiBackend.h"
#include "sdk/analytics/menu/Menu.h"
#include "tests/sdk/analytics/AnalyticsFixture.h"
#include "tests/support/DebugMenuReader.h"

namespace Tallivo::testing {
namespace {

using platform::GuiKind;

// The box caption is this prefix followed by the folder's name, and the reader needs the prefix to
// tell the two apart.
const std::string kTitle = "Custom Code Debug Menu\nPlugin: Tallivo\nCurrent Position: ";

// Opens the menu on a started manager and reads it back from the recorded controls. The screen
// size is fixed because the layout is computed from it.
class AnalyticsDebugMenu : public AnalyticsTest {
  protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        platform::Screen::SetSize(1920, 1080);
        platform::GUI::SetBackend(gui);
        manager = StartManager();
        manager->DebugMenu = true;
        Frame();
        // Drops the start-up call, so a test sees only what its own presses send.
        Forget();
    }

    std::string Position() const { return menu.Position(); }
    std::vector<std::string> Buttons() const { return menu.Buttons(); }
    // Presses a button of the folder shown and lets the menu draw the result.
    void Press(const std::string& caption) {
        // A failed ASSERT leaves only this helper; the test itself goes on with its next line.
        ASSERT_TRUE(menu.Press(caption)) << caption;
        // Two frames, so that the controls read next come from a pass drawn after the press was
        // handled.
        Frames(2);
    }

    skyfare_test::DebugMenuReader menu{kTitle};
    // Shares the reader's backend. Members are initialised in declaration order, so menu must stay
    // above this line.
    std::shared_ptr<platform::RecordingGuiBackend> gui = menu.gui;
    EventManager* manager = nullptr;
};

// A cell is 1920 / 6 = 320 wide and 1080 / 8 = 135 high, and every rectangle below is a multiple
// of that.
TEST_F(AnalyticsDebugMenu, MainFolderIsLaidOutRightOfTheMiddle) {
    EXPECT_EQ(Position(), "Main");
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Set Custom\nData", "Generate Events",
                                                   "Custom Events", "Inner Events"}));
    // Cells of 1920 / 6 by 1080 / 8; three to a row, from the second row of cells down.
    const platform::GuiControl* box = gui->Find(GuiKind::Box, kTitle + "Main");
    ASSERT_NE(box, nullptr);
    // The box starts three cells in (3 * 320 = 960), fills the other three and is five cells high
    // (5 * 135 = 675).
    EXPECT_EQ(box->rect, (platform::Rect{960, 0, 960, 675}));
    EXPECT_EQ(box->style.fontSize, 37);
    EXPECT_EQ(box->style.alignment, platform::TextAnchor::UpperLeft);
    EXPECT_EQ(gui->Find(GuiKind::Button, "Set Custom\nData")->rect,
              (platform::Rect{960, 135, 320, 135}));
    // Third button of the first row: 960 + 2 * 320 = 1600.
    EXPECT_EQ(gui->Find(GuiKind::Button, "Custom Events")->rect,
              (platform::Rect{1600, 135, 320, 135}));
    // The fourth button no longer fits in the row of three, so it wraps to x = 960 one cell lower,
    // at 2 * 135 = 270.
    EXPECT_EQ(gui->Find(GuiKind::Button, "Inner Events")->rect,
              (platform::Rect{960, 270, 320, 135}));
}

// Back goes up one level at a time: from two folders deep it takes two presses to reach Main.
TEST_F(AnalyticsDebugMenu, BackReturnsToTheFolderThatOpenedIt) {
    Press("Inner Events");
    EXPECT_EQ(Position(), "Inner Events");
    Press("Loot Events");
    EXPECT_EQ(Position(), "Loot Events");
    Press("Back");
    EXPECT_EQ(Position(), "Inner Events");
    Press("Back");
    EXPECT_EQ(Position(), "Main");
}

// The menu is closed two folders deep, and that place must not be remembered when it opens again.
TEST_F(AnalyticsDebugMenu, ClosingAndReopeningShowsMainAgain) {
    Press("Inner Events");
    Press("InApp Events");
    EventManager::CloseDebugMenu();
    EXPECT_FALSE(manager->DebugMenu);
    Frame();
    // An empty position means that no menu box was drawn in the last frame.
    EXPECT_EQ(Position(), "");
    manager->DebugMenu = true;
    Frame();
    EXPECT_EQ(Position(), "Main");
}

// Walks to every listed button from Main and compares the one bridge call it makes, arguments
// included.
TEST_F(AnalyticsDebugMenu, LeafButtonsFireTheirEvents) {
    struct Case {
        std::vector<std::string> path;
        std::string button;
        std::string call;
    };
    // The line breaks belong to the captions, and buttons are found by caption, so they must match
    // the menu's text exactly.
    const std::vector<Case> cases = {
        {{},
         "Set Custom\nData",
         "SetCustomData({player_name=username, player_level=11, own_gold=1000})"},
        {{"Custom Events"}, "Log Event", "LogEvent(LogEvent, {key1=value1, key2=value2})"},
        {{"Custom Events"},
         "Log Timed Event",
         "LogTimedEvent(TestTimedEvent, {key1=value1, key2=value2})"},
        {{"Custom Events"}, "End Timed Event", "EndTimedEvent(TestTimedEvent)"},
        {{"Inner Events", "Regular Events"}, "Start Scene", "StartScene(404, TestScene)"},
        {{"Inner Events", "Regular Events"}, "Button Click", "ButtonClick(TestClick)"},
        {{"Inner Events", "Regular Events"}, "Game Over", "GameOver(TestMode)"},
        {{"Inner Events", "Level Events"}, "Start Level", "StartLevel(TestLevel, TestMode)"},
        {{"Inner Events", "Level Events"}, "Level Win", "LevelWin(TestLevel, TestMode)"},
        {{"Inner Events", "Level Events"}, "Level Lose", "LevelLose(TestLevel, TestMode)"},
        {{"Inner Events", "Loot Events"},
         "Loot Consume",
         "LootConsume(TestLoot, 666, waste_of_money)"},
        {{"Inner Events", "Loot Events"}, "Loot Append", "LootAppend(TestLoot, 777)"},
        {{"Inner Events", "InApp Events"}, "InApp Shop\nBtn Click", "InappShopButtonClick()"},
        {{"Inner Events", "InApp Events"},
         "InApp Shop\nItem Click",
         "InappItemButtonClick(TestNameInApp, TestInappID)"},
        {{"Inner Events", "InApp Events"},
         "InApp Purchase\nCompleted",
         "InappPurchaseCompleted(TestInappID)"},
        {{"Inner Events", "InApp Events"},
         "InApp Purchase\nFailed",
         "InappPurchaseFailed(TestInappID)"},
        {{"Inner Events", "InApp Events"},
         "InApp Purchase\nCancelled",
         "InappPurchaseCancelled(TestInappID)"},
        {{"Inner Events", "InApp Events"},
         "InApp Purchase\nRefunded",
         "InappPurchaseRefunded(TestInappID)"},
        {{"Inner Events", "InApp Events"},
         "InApp Purchase\nRestored",
         "InappPurchaseRestored(true)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each path is written from Main, so the menu is sent back there and redrawn before the
        // first folder is pressed.
        EventManager::newMenu().Reset();
        Frame();
        for (const std::string& folder : c.path) Press(folder);
        // Cleared after the folders are opened, so the comparison covers the leaf button alone.
        Forget();
        Press(c.button);
        EXPECT_EQ(Calls(), CallList{c.call});
    }
}

// The buttons only need to switch the manager's flag; the events that it leads to are not checked
// here.
TEST_F(AnalyticsDebugMenu, GeneratorButtonsStartAndStopIt) {
    Press("Generate Events");
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Back", "Generate Events\nStart",
                                                   "Generate Events\nStop"}));
    Press("Generate Events\nStart");
    EXPECT_TRUE(manager->isGenerateEvent);
    Press("Generate Events\nStop");
    EXPECT_FALSE(manager->isGenerateEvent);
}

// With both static flags set, the manager stops drawing the menu in its own frame although its
// DebugMenu is still true. The menu then appears only when DrawDebugMenu is called.
TEST_F(AnalyticsDebugMenu, UnderTheStartUpManagerOnlyDrawDebugMenuDraws) {
    EventManager::customCodeEnable = true;
    EventManager::ccDebugMenu = true;
    Frame();
    EXPECT_EQ(Position(), "");
    // The start-up manager's overlay draws it from its own OnGUI.
    platform::GUI::EndPass();
    // Drawn between two EndPass calls, so the position read next comes from this call and not from
    // the manager's frame.
    EventManager::DrawDebugMenu();
    platform::GUI::EndPass();
    EXPECT_EQ(Position(), "Main");
}

}  // namespace
}  // namespace Tallivo::testing
