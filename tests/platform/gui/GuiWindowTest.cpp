/*
 * Runs GUI windows, drag areas and scroll views through whole frames and checks the controls that
 * were recorded. A case stores a draw callback in the overlay, calls Frame() so that it runs, then
 * looks controls up by kind and text. Simulated input goes to the recorder before the Frame() that
 * should act on it. A moved position or scroll offset comes back as the return value of the GUI
 * call, so the callbacks keep it in a captured local and pass it in again on the next frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/platform/gui/GuiFixture.h"

namespace platform {
namespace {

using GuiWindow = GuiTest;

TEST_F(GuiWindow, ControlsInsideArePlacedRelativeToTheWindow) {
    overlay->draw = [] {
        GUI::Window(
            7, Rect(100, 50, 300, 200),
            [](int id) {
                EXPECT_EQ(id, 7);
                GUI::Button(Rect(10, 10, 50, 20), "In");
                GUILayout::Label("Laid out");
            },
            "Title");
        GUI::Button(Rect(10, 10, 50, 20), "Out");
    };
    Frame();
    const GuiControl& window = Get(GuiKind::Window, "Title");
    EXPECT_EQ(window.rect, Rect(100, 50, 300, 200));
    EXPECT_EQ(window.windowId, 7);
    const GuiControl& in = Get(GuiKind::Button, "In");
    // The window origin (100, 50) is added to the local (10, 10).
    EXPECT_EQ(in.rect, Rect(110, 60, 50, 20));
    EXPECT_EQ(in.windowId, 7);
    EXPECT_EQ(in.depth, 1);
    // Laid-out contents start inside the padding, so the width loses it on both sides.
    const RectOffset& pad = GUI::skin().window.padding;
    const GuiControl& label = Get(GuiKind::Label, "Laid out");
    EXPECT_EQ(label.rect.x, 100 + pad.left);
    EXPECT_EQ(label.rect.y, 50 + pad.top);
    EXPECT_EQ(label.rect.width, 300 - pad.horizontal());
    EXPECT_EQ(Get(GuiKind::Button, "Out").windowId, 0);
}

TEST_F(GuiWindow, DraggedOnlyByItsDragArea) {
    Rect position(100, 50, 300, 200);
    overlay->draw = [&] {
        position = GUI::Window(
            1, position, [](int) { GUI::DragWindow(Rect(0, 0, 10000, 20)); }, "Drag me");
    };
    Frame();
    const GuiControl* area = recorder->FindAll(GuiKind::DragArea).at(0);
    // The area is moved to the window's origin but not cut to its width of 300.
    EXPECT_EQ(area->rect, Rect(100, 50, 10000, 20));

    // y 60 lies in the strip from 50 to 70, so the window moves by the full (30, 40).
    recorder->DragWindow(1, {150, 60}, {30, 40});
    Frame();
    EXPECT_EQ(position, Rect(130, 90, 300, 200));

    // The strip moved along and now covers y 90 to 110.
    recorder->DragWindow(1, {150, 200}, {30, 40});  // grabbed below the title bar
    Frame();
    EXPECT_EQ(position, Rect(130, 90, 300, 200));
    // This point is inside the strip, so the id alone must turn the drag away.
    recorder->DragWindow(2, {150, 95}, {30, 40});  // another window
    Frame();
    EXPECT_EQ(position, Rect(130, 90, 300, 200));
    EXPECT_EQ(Get(GuiKind::Window, "Drag me").rect, Rect(130, 90, 300, 200));
}

TEST_F(GuiWindow, DragOutsideAWindowIsLogged) {
    overlay->draw = [] { GUI::DragWindow(); };
    Frame();
    EXPECT_TRUE(LoggedError("GUI.DragWindow outside a window"));
}

TEST_F(GuiWindow, ThrowingContentsStillCloseTheWindow) {
    overlay->draw = [] {
        GUI::Window(
            3, Rect(0, 0, 100, 100),
            [](int) {
                GUILayout::Label("before");
                throw std::runtime_error("broken overlay");
            },
            "W");
    };
    Frame();
    // A window left open by the first throw would show up in a further frame.
    Frame();
    EXPECT_NE(recorder->Find(GuiKind::Label, "before"), nullptr);
    EXPECT_FALSE(LoggedError("left open"));
}

TEST_F(GuiWindow, AbsoluteScrollViewOffsetsItsContentAndStaysInside) {
    Vector2 scroll{0, 0};
    overlay->draw = [&] {
        scroll = GUI::BeginScrollView(Rect(10, 10, 100, 100), scroll, Rect(0, 0, 100, 400));
        GUI::Label(Rect(0, 150, 100, 20), "deep");
        GUI::EndScrollView();
    };
    recorder->ScrollBy(0, {0, 120});
    Frame();
    EXPECT_EQ(scroll, Vector2(0, 120));
    // y is 10 for the view plus 150 in the content minus 120 scrolled, which gives 40.
    EXPECT_EQ(Get(GuiKind::Label, "deep").rect, Rect(10, 40, 100, 20));
    EXPECT_EQ(Get(GuiKind::Label, "deep").clip, Rect(10, 10, 100, 100));
    recorder->ScrollBy(0, {0, 1000});
    Frame();
    // The content is 400 high and the view 100, so scrolling stops at 300.
    EXPECT_EQ(scroll, Vector2(0, 300));
}

}  // namespace
}  // namespace platform
