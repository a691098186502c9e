/*
 * Checks where automatic layout places controls on the 800 by 600 screen set by the fixture. Each
 * test lays out groups in overlay->draw, runs a frame and reads back the recorded rectangles,
 * which are in screen coordinates even inside areas and scroll views. Expected positions are built
 * from kGap and from other recorded controls, so they hold if the spacing or font sizes change.
 */
#include <gtest/gtest.h>

#include "tests/platform/gui/GuiFixture.h"

namespace platform {
namespace {

using GuiLayoutTest = GuiTest;
constexpr float kGap = GUILayout::kSpacing;

TEST_F(GuiLayoutTest, ControlsStackDownTheScreenAndStretchAcrossIt) {
    overlay->draw = [] {
        GUILayout::Label("one");
        GUILayout::Label("two\nlines");
        GUILayout::Box("fit", {GUILayout::ExpandWidth(false)});
    };
    Frame();
    const GuiControl& one = Get(GuiKind::Label, "one");
    const GuiControl& two = Get(GuiKind::Label, "two\nlines");
    const GuiControl& fit = Get(GuiKind::Box, "fit");
    EXPECT_TRUE(one.layout);
    EXPECT_EQ(one.rect.x, 0);
    EXPECT_EQ(one.rect.y, 0);
    EXPECT_EQ(one.rect.width, 800);
    // The gap lies between controls only; none comes before the first, which starts at 0.
    EXPECT_EQ(two.rect.y, one.rect.height + kGap);
    EXPECT_GT(two.rect.height, one.rect.height);
    EXPECT_EQ(fit.rect.y, two.rect.yMax() + kGap);
    // With stretching off the box is as wide as its text needs, not 800.
    EXPECT_EQ(fit.rect.width, GUI::skin().box.CalcSize(GUIContent("fit")).x);
}

TEST_F(GuiLayoutTest, RowGivesFixedControlsTheirSizeAndSharesTheRestAmongStretchingOnes) {
    overlay->draw = [] {
        GUILayout::BeginArea(Rect(100, 50, 400, 300));
        GUILayout::BeginHorizontal();
        GUILayout::Toggle(false, "FS", {GUILayout::Width(40), GUILayout::Height(40)});
        GUILayout::Button("Clear", {GUILayout::Height(40)});
        GUILayout::Button("Close", {GUILayout::Height(40)});
        GUILayout::EndHorizontal();
        GUILayout::EndArea();
    };
    Frame();
    const GuiControl& fs = Get(GuiKind::Toggle, "FS");
    const GuiControl& clear = Get(GuiKind::Button, "Clear");
    const GuiControl& close = Get(GuiKind::Button, "Close");
    EXPECT_EQ(fs.rect, Rect(100, 50, 40, 40));
    // Three controls have two gaps between them. What is left of 400 after the fixed 40 and the
    // gaps is split evenly between the two buttons.
    const float share = (400 - 40 - 2 * kGap) / 2;
    EXPECT_EQ(clear.rect, Rect(100 + 40 + kGap, 50, share, 40));
    EXPECT_EQ(close.rect, Rect(clear.rect.xMax() + kGap, 50, share, 40));
    // The area and the row each add one level.
    EXPECT_EQ(close.depth, 2);
}

TEST_F(GuiLayoutTest, SizeOptionsBoundTheControl) {
    overlay->draw = [] {
        GUILayout::BeginHorizontal();
        // The short text needs less than 60 by 50, so the minimums decide the size.
        GUILayout::Box("7", {GUILayout::ExpandWidth(false), GUILayout::MinWidth(60),
                             GUILayout::MinHeight(50)});
        // Takes all the spare width and so pushes the next button against the right edge. Both
        // neighbours have stretching off, or they would share that width.
        GUILayout::FlexibleSpace();
        GUILayout::Button("Right", {GUILayout::ExpandWidth(false)});
        GUILayout::EndHorizontal();
    };
    Frame();
    const GuiControl& box = Get(GuiKind::Box, "7");
    EXPECT_EQ(box.rect.width, 60);
    EXPECT_EQ(box.rect.height, 50);
    const GuiControl& right = Get(GuiKind::Button, "Right");
    EXPECT_FLOAT_EQ(right.rect.xMax(), 800);
}

TEST_F(GuiLayoutTest, ScrollViewShowsItsContentMovedByTheOffset) {
    Vector2 scroll{0, 0};
    overlay->draw = [&] {
        GUILayout::BeginArea(Rect(50, 50, 200, 100));
        scroll = GUILayout::BeginScrollView(scroll);
        for (int i = 0; i < 10; ++i) GUILayout::Label("row " + std::to_string(i));
        GUILayout::EndScrollView();
        GUILayout::EndArea();
    };
    Frame();
    // These are copies because the later frames replace the recorded pass, while view is still
    // needed for the limit below.
    const GuiControl view = *recorder->FindAll(GuiKind::ScrollView).at(0);
    const GuiControl row0 = Get(GuiKind::Label, "row 0");
    const GuiControl row9 = Get(GuiKind::Label, "row 9");
    EXPECT_EQ(view.rect, Rect(50, 50, 200, 100));
    EXPECT_EQ(view.viewRect.height, row9.rect.yMax() - row0.rect.y);
    EXPECT_EQ(row0.rect.y, 50);
    EXPECT_EQ(row0.clip, Rect(50, 50, 200, 100));

    recorder->ScrollBy(0, {0, 30});
    Frame();
    EXPECT_EQ(scroll, Vector2(0, 30));
    // The offset is subtracted from the position: 50 - 30 = 20, which is above the clip's top edge
    // at 50.
    EXPECT_EQ(Get(GuiKind::Label, "row 0").rect.y, 20);
    EXPECT_EQ(recorder->FindAll(GuiKind::ScrollView).at(0)->scroll, Vector2(0, 30));

    // Never past either end of the content.
    recorder->ScrollBy(0, {0, 10000});
    Frame();
    // The largest offset is the content height less the 100 visible, which puts the last row at
    // the bottom edge.
    EXPECT_EQ(scroll.y, view.viewRect.height - 100);
    // Both axes stop at 0, so the sideways -5 has no effect either.
    recorder->ScrollBy(0, {-5, -20000});
    Frame();
    EXPECT_EQ(scroll, Vector2(0, 0));
}

TEST_F(GuiLayoutTest, UnbalancedGroupsAreLoggedAndClosed) {
    overlay->draw = [] {
        // An end without a begin is logged and otherwise ignored. The row opened next is closed
        // when the pass ends, and its label is still laid out.
        GUILayout::EndHorizontal();
        GUILayout::BeginHorizontal();
        GUILayout::Label("left open");
    };
    Frame();
    EXPECT_TRUE(LoggedError("GUILayout.EndHorizontal without a matching begin"));
    EXPECT_TRUE(LoggedError("left open; closing them"));
    EXPECT_EQ(Get(GuiKind::Label, "left open").rect.x, 0);
}

}  // namespace
}  // namespace platform
