/*
 * Drives ImGuiGuiBackend without drawing anything. A test passes the controls of a finished pass
 * to EndPass, sends pointer, wheel or text events, calls BeginPass and then asks what each control
 * received. Events are matched against the controls last given to EndPass, so that call has to
 * come before the input. Clicks and drags are handed over once: asking again in the same pass
 * gives nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/backends/sdl_gl/ImGuiGuiBackend.h"

using namespace platform;

namespace {

// Large enough to hold every point the tests press, so a control is cut off only when a test
// passes its own clip.
const Rect kScreen(0, 0, 1000, 1000);

// Fills in what a GUI pass would record for one control. The tests use window 0 for controls that
// sit outside any window.
GuiControl Control(GuiKind kind, int id, Rect rect, const std::string& caption = "",
                   int windowId = 0, Rect clip = kScreen) {
    GuiControl c;
    c.kind = kind;
    c.id = id;
    c.rect = rect;
    c.clip = clip;
    c.content.text = caption;
    c.windowId = windowId;
    return c;
}

class SdlGlGuiBackendTest : public ::testing::Test {
  protected:
    void Click(Vector2 p) { Click(p, p); }
    // Sends no move in between, so the release position alone decides whether the pointer slid
    // off.
    void Click(Vector2 press, Vector2 release) {
        gui.PointerPressed(press);
        gui.PointerReleased(release);
    }
    ImGuiGuiBackend gui;
};

}  // namespace

TEST_F(SdlGlGuiBackendTest, AClickNeedsPressAndReleaseOverTheSameButtonAndCountsOnce) {
    const GuiControl ok = Control(GuiKind::Button, 0, Rect(10, 10, 100, 30), "OK");
    gui.EndPass({ok});
    Click({50, 20});
    Click({50, 20}, {500, 500});  // slid off: no click
    // The second press slid off, yet it must not cancel the click already earned by the first.
    gui.BeginPass(1);
    EXPECT_TRUE(gui.Clicked(ok));
    EXPECT_FALSE(gui.Clicked(ok));
    gui.EndPass({ok});
    gui.BeginPass(2);
    // Nothing may carry over into a later pass without new input.
    EXPECT_FALSE(gui.Clicked(ok));
}

TEST_F(SdlGlGuiBackendTest, AClickFindsItsButtonWhenThePassOrderShifts) {
    const GuiControl clear = Control(GuiKind::Button, 3, Rect(10, 10, 100, 30), "Clear");
    gui.EndPass({Control(GuiKind::Label, 0, Rect(0, 0, 5, 5)), clear});
    Click({20, 20});
    gui.BeginPass(1);
    // Id and rectangle both differ from the pressed button, so the click has to be matched by what
    // remains, such as kind, caption and window.
    GuiControl moved = clear;
    moved.id = 7;
    moved.rect = Rect();  // placed by a layout: not known yet while asking
    EXPECT_TRUE(gui.Clicked(moved));
}

TEST_F(SdlGlGuiBackendTest, TheWindowDrawnLastTakesThePress) {
    const GuiControl w1 = Control(GuiKind::Window, 0, Rect(0, 0, 300, 300), "A", 1);
    const GuiControl b1 = Control(GuiKind::Button, 1, Rect(10, 10, 100, 30), "Go", 1);
    const GuiControl w2 = Control(GuiKind::Window, 2, Rect(0, 0, 200, 200), "B", 2);
    const GuiControl b2 = Control(GuiKind::Button, 3, Rect(10, 10, 100, 30), "Go", 2);
    // Both buttons cover the same rectangle with the same caption, so only the window and the
    // place in this list tell them apart. The later entry is in front.
    gui.EndPass({w1, b1, w2, b2});
    Click({20, 20});
    gui.BeginPass(1);
    EXPECT_FALSE(gui.Clicked(b1));
    EXPECT_TRUE(gui.Clicked(b2));
}

TEST_F(SdlGlGuiBackendTest, DraggingTheDragAreaMovesTheWindowButItsButtonsStillClick) {
    const GuiControl window = Control(GuiKind::Window, 0, Rect(100, 100, 300, 200), "Log", 5);
    const GuiControl close = Control(GuiKind::Button, 1, Rect(110, 110, 50, 20), "Close", 5);
    // Covers the whole window, including the close button, and comes after it in the list. The
    // button must win the press all the same.
    const GuiControl area = Control(GuiKind::DragArea, 2, Rect(100, 100, 300, 200), "", 5);
    gui.EndPass({window, close, area});
    // Starts clear of the close button. The two moves of (10, 5) add up to the (20, 10) reported
    // below, and reading the drag resets it to zero.
    gui.PointerPressed({300, 250});
    gui.PointerMoved({310, 255});
    gui.PointerMoved({320, 260});
    gui.PointerReleased({320, 260});
    Click({120, 115});
    gui.BeginPass(1);
    EXPECT_TRUE(gui.Clicked(close));
    EXPECT_EQ(gui.Drag(area), Vector2(20, 10));
    EXPECT_EQ(gui.Drag(area), Vector2(0, 0));
}

TEST_F(SdlGlGuiBackendTest, TypingGoesToTheFieldClickedLastWholeCharactersAtATime) {
    GuiControl field = Control(GuiKind::TextField, 0, Rect(10, 10, 200, 30));
    GuiControl other = Control(GuiKind::TextField, 1, Rect(10, 50, 200, 30));
    gui.EndPass({field, other});
    Click({20, 20});
    EXPECT_TRUE(gui.WantsKeyboard());
    gui.TextTyped("ab");
    gui.TextTyped("Пр");
    // Removes one whole character. The Cyrillic letter takes two bytes in UTF-8, and dropping just
    // one would leave broken text.
    gui.Backspace();
    gui.BeginPass(1);
    // The typed text waits until the field asks, and is then added to the value passed in: "x"
    // becomes "xabП".
    EXPECT_EQ(gui.EditText(field, "x"), "xabП");
    EXPECT_EQ(gui.EditText(other, "y"), "y");
    gui.EndPass({field, other});
    Click({900, 900});  // a press elsewhere takes the keyboard away
    EXPECT_FALSE(gui.WantsKeyboard());
    gui.TextTyped("z");
    gui.BeginPass(2);
    EXPECT_EQ(gui.EditText(field, "x"), "x");
}

TEST_F(SdlGlGuiBackendTest, TheWheelScrollsTheInnermostViewUnderThePointer) {
    const GuiControl outer = Control(GuiKind::ScrollView, 0, Rect(0, 0, 400, 400));
    const GuiControl inner = Control(GuiKind::ScrollView, 1, Rect(50, 50, 100, 100));
    gui.EndPass({outer, inner});
    gui.PointerMoved({60, 60});
    // The point lies in both views and the inner one takes the whole scroll. A negative wheel step
    // gives a positive offset, so -2 becomes two scroll steps.
    gui.Wheel(0, -2);
    gui.BeginPass(1);
    EXPECT_EQ(gui.Scroll(outer), Vector2(0, 0));
    EXPECT_EQ(gui.Scroll(inner), Vector2(0, 2 * ImGuiGuiBackend::kScrollStep));
}

TEST_F(SdlGlGuiBackendTest, BoxesAndWindowsHoldThePointerButLabelsLetItThrough) {
    // The button spans x 600 to 700 but its clip ends at 650, so 620 hits it and 680 does not.
    gui.EndPass(
        {Control(GuiKind::Label, 0, Rect(0, 0, 100, 100), "fps"),
         Control(GuiKind::Box, 1, Rect(200, 0, 100, 100)),
         Control(GuiKind::Window, 2, Rect(400, 0, 100, 100), "W", 1),
         Control(GuiKind::Button, 3, Rect(600, 0, 100, 100), "B", 0, Rect(0, 0, 650, 1000))});
    EXPECT_FALSE(gui.WantsPointer({50, 50}));
    EXPECT_TRUE(gui.WantsPointer({250, 50}));
    EXPECT_TRUE(gui.WantsPointer({450, 50}));
    EXPECT_TRUE(gui.WantsPointer({620, 50}));
    EXPECT_FALSE(gui.WantsPointer({680, 50}));  // clipped away
}

TEST_F(SdlGlGuiBackendTest, DisabledButtonsTakeNoClicks) {
    GuiControl off = Control(GuiKind::Button, 0, Rect(0, 0, 100, 100), "Off");
    off.enabled = false;
    gui.EndPass({off});
    Click({50, 50});
    gui.BeginPass(1);
    // Enabled again before asking, so the answer can only be false because the press itself was
    // refused.
    off.enabled = true;
    EXPECT_FALSE(gui.Clicked(off));
}
