// The start-up manager's debug menu on a 1920 x 1080 screen, drawn through the headless GUI
// recorder: its main screen, the way into the plug-ins' own menus and back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/device/Screen.h"
#include "platform/gui/GUI.h"
#include "sdk/analytics/EventManager.h"
#include "sdk/events/RovaEvents.h"
#include "tests/startup/StartupFixture.h"
#include "tests/support/DebugMenuReader.h"

namespace CustomCode::testing {
namespace {

using platform::GuiKind;
using platform::Rect;

// Drives the manager's on-screen debug menu through real frames and reads back the recorded
// controls. Tests set debugMenu before the manager wakes, or leave it to the project file, then
// run a frame and compare the position text, buttons and rectangles. Some then press buttons to
// move between the main screen and a plug-in's menu. A parameterized suite repeats the layout with
// grid sizes below one, and the last two tests show that custom_code_debug in the project file
// overrides the scene's setting.
const std::string kTitle = "Custom Code Debug Menu\nPlugin: ";

class StartupDebugMenu : public StartupTest {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        platform::Screen::SetSize(1920, 1080);
        // The GUI draws into the same recorder that Control searches, so it has to be in place
        // before the first frame.
        platform::GUI::SetBackend(menu.gui);
    }
    // ASSERT_TRUE returns from this helper only, so after a missing button the test fails but its
    // later lines still run. The two frames let the checks that follow read the menu as it stands
    // after the press.
    void Press(const std::string& caption) {
        ASSERT_TRUE(menu.Press(caption)) << caption;
        Frames(2);
    }
    const platform::GuiControl* Control(GuiKind kind, const std::string& text) const {
        return menu.gui->Find(kind, text);
    }

    // Given the fixed title, the reader's Position() yields only the text after it, while a search
    // for the box itself needs kTitle in front.
    skyfare_test::DebugMenuReader menu{kTitle};
};

TEST_F(StartupDebugMenu, TheMainScreenIsLaidOutOnTheGrid) {
    CustomResourcesManager* m = StartManager([](auto& m) { m.debugMenu = true; });
    Frame();
    EXPECT_EQ(menu.Position(), "Custom Code\nCurrent Position: Plugins");
    EXPECT_EQ(menu.Buttons(), (std::vector<std::string>{"Tallivo", "RovaEvents"}));
    EXPECT_EQ(m->dx, 320);
    EXPECT_EQ(m->dy, 135);
    // The menu starts at half the width and spans three columns (3 x 320 = 960) and five rows (5 x
    // 135 = 675).
    EXPECT_EQ(m->MenuRect, (Rect{960, 0, 960, 675}));
    const platform::GuiControl* box =
        Control(GuiKind::Box, kTitle + "Custom Code\nCurrent Position: Plugins");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->style.fontSize, 37);
    EXPECT_EQ(Control(GuiKind::Button, "Tallivo")->rect, (Rect{960, 135, 320, 135}));
    EXPECT_EQ(Control(GuiKind::Button, "RovaEvents")->rect, (Rect{1280, 135, 320, 135}));
    // The main screen keeps both SDKs' debug lines on.
    EXPECT_TRUE(m->tallivoDebugMode);
    EXPECT_TRUE(m->rovaEventsDebugMode);
}

TEST_F(StartupDebugMenu, WithoutEitherSdkTheMenuSaysSo) {
    StartManager([](auto& m) {
        m.debugMenu = true;
        m.enableTallivo = false;
        m.enableRovaEvents = false;
    });
    Frame();
    EXPECT_TRUE(menu.Buttons().empty());
    const platform::GuiControl* label = Control(GuiKind::Label, "No compatible plugins enabled");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->rect, (Rect{960, 270, 960, 540}));
}

TEST_F(StartupDebugMenu, TheAnalyticsMenuOpensAndExitReturnsToTheMainScreen) {
    CustomResourcesManager* m = StartManager([](auto& m) { m.debugMenu = true; });
    Frame();
    Press("Tallivo");
    EXPECT_EQ(m->debugMenuState, DebugMenuState::Tallivo);
    EXPECT_TRUE(Tallivo::EventManager::ccDebugMenu);
    EXPECT_EQ(menu.Position(), "Tallivo\nCurrent Position: Main");
    ASSERT_NE(Control(GuiKind::Button, "Exit"), nullptr);
    // The bottom right cell of the menu: x = 960 + 2 x 320 = 1600 and y = 4 x 135 = 540.
    EXPECT_EQ(Control(GuiKind::Button, "Exit")->rect, (Rect{1600, 540, 320, 135}));
    // Leaves the main folder first; otherwise the last check would pass even if the menu kept its
    // old place.
    Press("Inner Events");
    Press("Exit");
    EXPECT_EQ(m->debugMenuState, DebugMenuState::Main);
    EXPECT_EQ(menu.Position(), "Custom Code\nCurrent Position: Plugins");
    // The plug-in's menu starts from its main folder next time.
    Press("Tallivo");
    EXPECT_EQ(menu.Position(), "Tallivo\nCurrent Position: Main");
}

TEST_F(StartupDebugMenu, TheAdsMenuOpensAndExitReturnsToTheMainScreen) {
    CustomResourcesManager* m = StartManager([](auto& m) { m.debugMenu = true; });
    Frame();
    Press("RovaEvents");
    EXPECT_TRUE(RovaEvents::RovaEvents::ccDebugMenu);
    EXPECT_EQ(menu.Position(), "Rova Events\nCurrent Position: Main");
    Press("Exit");
    EXPECT_EQ(m->debugMenuState, DebugMenuState::Main);
}

// A grid size below one set on the object (not through the scene file, which refuses it) is
// laid out as one cell instead of dividing the screen by zero.
struct GridCase {
    int gridX, gridY;
    Rect tallivo;
    friend void PrintTo(const GridCase& c, std::ostream* os) {
        *os << "grid " << c.gridX << " x " << c.gridY;
    }
};

class StartupDebugMenuGrid : public StartupDebugMenu,
                             public ::testing::WithParamInterface<GridCase> {};

TEST_P(StartupDebugMenuGrid, ASizeBelowOneIsLaidOutAsOneCell) {
    const GridCase c = GetParam();
    StartManager([&](auto& m) {
        m.debugMenu = true;
        m.gridX = c.gridX;
        m.gridY = c.gridY;
    });
    Frame();
    const platform::GuiControl* tallivo = Control(GuiKind::Button, "Tallivo");
    ASSERT_NE(tallivo, nullptr);
    EXPECT_EQ(tallivo->rect, c.tallivo);
    Press("RovaEvents");
    EXPECT_EQ(menu.Position(), "Rova Events\nCurrent Position: Main");
}

// A gridX of 0 or -5 counts as 1 and gives a cell the full 960 of the half screen, while 3 gives
// 320. A gridY of -2 or 0 counts as 1 and gives 1080 / (1 + 2) = 360, while 6 gives 1080 / (6 + 2)
// = 135.
INSTANTIATE_TEST_SUITE_P(Sizes, StartupDebugMenuGrid,
                         ::testing::Values(GridCase{0, 6, Rect{960, 135, 960, 135}},
                                           GridCase{3, -2, Rect{960, 360, 320, 360}},
                                           GridCase{-5, 0, Rect{960, 360, 960, 360}}),
                         [](const ::testing::TestParamInfo<GridCase>& info) {
                             // A test name cannot hold a minus sign, so GridCase{-5, 0} becomes
                             // Xminus5Y0.
                             const auto name = [](int n) {
                                 return (n < 0 ? "minus" : "") + std::to_string(n < 0 ? -n : n);
                             };
                             return "X" + name(info.param.gridX) + "Y" + name(info.param.gridY);
                         });

TEST_F(StartupDebugMenu, TheProjectsFalseHidesTheMenuTheSceneAskedFor) {
    // SetUp has already written the files with the defaults, so the new member counts only once
    // WriteAssets runs again, before the manager starts.
    files.projectFileMembers = R"(, "custom_code_debug": false)";
    WriteAssets();
    CustomResourcesManager* m = StartManager([](auto& m) { m.debugMenu = true; });
    Frame();
    EXPECT_FALSE(m->debugMenu);
    EXPECT_EQ(menu.Position(), "");
}

TEST_F(StartupDebugMenu, TheProjectsTrueShowsTheMenuTheSceneLeftOff) {
    files.projectFileMembers = R"(, "custom_code_debug": true)";
    WriteAssets();
    StartManager();
    Frame();
    EXPECT_EQ(menu.Position(), "Custom Code\nCurrent Position: Plugins");
}

}  // namespace
}  // namespace CustomCode::testing
