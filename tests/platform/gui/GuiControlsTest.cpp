/*
 * Drives single GUI controls through whole frames and checks both what they return and what the
 * recorder saw. A test stores its calls in overlay->draw, queues input on the recorder, then runs
 * Frame, which hands that input to the controls. Input must be queued before the frame that should
 * see it. Controls return their new value and the test stores it, since the next frame passes it
 * in again.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "tests/platform/gui/GuiFixture.h"

namespace platform {
namespace {

using GuiControls = GuiTest;

TEST_F(GuiControls, RecorderSeesWhatOneFrameDrew) {
    // The copy is changed instead of the skin's own box style, which other controls share.
    GUIStyle big(GUI::skin().box);
    big.fontSize = 30;
    big.alignment = TextAnchor::UpperLeft;
    overlay->draw = [&] {
        GUI::Box(Rect(10, 20, 300, 200), "Menu", big);
        GUI::contentColor(Color::red());
        GUI::Label(Rect(15, 25, 100, 30), "warning");
        // The colour stays in force until it is set again, so without this the button would be
        // drawn red too.
        GUI::contentColor(Color::white());
        GUI::Button(Rect(400, 0, 80, 40), "Back");
    };
    Frame();
    const auto& drawn = recorder->LastPass();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].kind, GuiKind::Box);
    EXPECT_EQ(drawn[0].rect, Rect(10, 20, 300, 200));
    EXPECT_EQ(drawn[0].content.text, "Menu");
    EXPECT_EQ(drawn[0].style.fontSize, 30);
    EXPECT_EQ(drawn[0].style.alignment, TextAnchor::UpperLeft);
    EXPECT_EQ(drawn[1].kind, GuiKind::Label);
    EXPECT_EQ(drawn[1].contentColor, Color::red());
    EXPECT_EQ(drawn[2].kind, GuiKind::Button);
    EXPECT_EQ(drawn[2].content.text, "Back");
    // Ids count from 0 in drawing order, so the third control has id 2.
    EXPECT_EQ(drawn[2].id, 2);
    EXPECT_EQ(recorder->LastPassFrame(), Time::frameCount());
}

TEST_F(GuiControls, ButtonPressedByCaptionIsTrueForTheNextFrameOnly) {
    std::vector<std::string> clicked;
    overlay->draw = [&] {
        if (GUI::Button(Rect(0, 0, 50, 20), "Back")) clicked.push_back("Back");
        if (GUI::Button(Rect(0, 30, 50, 20), "Show")) clicked.push_back("Show");
        if (GUI::Button(Rect(0, 60, 50, 20), "Show")) clicked.push_back("Show again");
    };
    Frame();
    EXPECT_TRUE(clicked.empty());
    // Two buttons carry this caption, and the press goes to the first one drawn.
    recorder->PressButton("Show");
    Frame();
    EXPECT_EQ(clicked, std::vector<std::string>{"Show"});
    // The press was used up by the frame before, so nothing is added here.
    Frame();
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(GuiControls, DisabledButtonIgnoresThePress) {
    bool pressed = false;
    overlay->draw = [&] {
        GUI::enabled(false);
        pressed = GUI::Button(Rect(0, 0, 50, 20), "Back");
        GUI::enabled(true);
    };
    recorder->PressButton("Back");
    Frame();
    EXPECT_FALSE(pressed);
    // A disabled control is still recorded, with its state, so a test can find it.
    EXPECT_FALSE(Get(GuiKind::Button, "Back").enabled);
}

TEST_F(GuiControls, ToggleFlipsWhenClicked) {
    bool on = false;
    // The result goes back into on; otherwise the next frame would pass in the old state and a
    // click would not last.
    overlay->draw = [&] { on = GUI::Toggle(Rect(0, 0, 60, 20), on, "Collapse"); };
    Frame();
    EXPECT_FALSE(on);
    // Toggles are clicked by caption through the same call as buttons.
    recorder->PressButton("Collapse");
    Frame();
    EXPECT_TRUE(on);
    EXPECT_TRUE(Get(GuiKind::Toggle, "Collapse").value);
    recorder->PressButton("Collapse");
    Frame();
    EXPECT_FALSE(on);
}

TEST_F(GuiControls, FrameWithoutCallsEndsWithAnEmptyPass) {
    bool draw = true;
    overlay->draw = [&] {
        if (draw) GUI::Label(Rect(0, 0, 10, 10), "once");
    };
    Frame();
    EXPECT_EQ(recorder->LastPass().size(), 1u);
    draw = false;
    const int passes = recorder->PassCount();
    // A frame that draws nothing still counts as a pass, so LastPass does not keep showing the old
    // label.
    Frame();
    EXPECT_TRUE(recorder->LastPass().empty());
    EXPECT_EQ(recorder->PassCount(), passes + 1);
}

// A maxLength of -1 means no limit.
struct TypingCase {
    const char* start;
    const char* typed;
    int maxLength;
    const char* expected;
};

// GoogleTest finds this by argument type and uses it to show a row in its output; without it the
// struct would be printed as raw bytes.
void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << '"' << c.start << "\" + \"" << c.typed << "\" max " << c.maxLength;
}

class GuiTyping : public GuiTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(GuiTyping, TextFieldTakesTypedCharactersUpToItsLimit) {
    const TypingCase& c = GetParam();
    std::string text = c.start;
    overlay->draw = [&] { text = GUI::TextField(Rect(5, 5, 100, 20), text, c.maxLength); };
    // The number picks the field by its position among the fields drawn.
    recorder->TypeText(0, c.typed);
    Frame();
    EXPECT_EQ(text, c.expected);
    const auto fields = recorder->FindAll(GuiKind::TextField);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->text, c.expected);
    EXPECT_EQ(fields[0]->maxLength, c.maxLength);
}

// The limit applies to the joined text: ab plus cdef at 4 gives abcd, and a start text that is too
// long is cut even when nothing is typed. It counts characters, not bytes: the last result is two
// characters in three bytes.
INSTANTIATE_TEST_SUITE_P(Cases, GuiTyping,
                         ::testing::Values(TypingCase{"", "abc", -1, "abc"},
                                           TypingCase{"ab", "cdef", 4, "abcd"},
                                           TypingCase{"too long", "", 3, "too"},
                                           TypingCase{"", "\xC3\xA9t\xC3\xA9", 2, "\xC3\xA9t"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(GuiControls, TextFieldFoundByItsName) {
    std::string first, second;
    overlay->draw = [&] {
        first = GUI::TextField(Rect(0, 0, 100, 20), first);
        // The name goes to the next control only, so this must stand directly before the second
        // field.
        GUI::SetNextControlName("code");
        second = GUI::TextField(Rect(0, 30, 100, 20), second);
    };
    recorder->TypeText("code", "42");
    Frame();
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, "42");
    EXPECT_EQ(recorder->FindAll(GuiKind::TextField)[1]->name, "code");
}

TEST_F(GuiControls, PasswordFieldNeverShowsItsText) {
    std::string secret;
    overlay->draw = [&] {
        secret = GUI::PasswordField(Rect(0, 0, 100, 20), secret, '*', 5, GUI::skin().textField);
    };
    recorder->TypeText(0, "hunter2");
    Frame();
    EXPECT_EQ(secret, "hunte");
    const auto fields = recorder->FindAll(GuiKind::PasswordField);
    ASSERT_EQ(fields.size(), 1u);
    // The recorder gets one mask character for each character kept: seven are typed, five fit, so
    // five stars.
    EXPECT_EQ(fields[0]->text, "*****");
}

TEST_F(GuiControls, SkinStylesFoundByName) {
    // Lookup ignores case, and comparing addresses shows that it returns the skin's own style, not
    // a copy.
    EXPECT_EQ(&GUI::skin().GetStyle("Label"), &GUI::skin().label);
    EXPECT_EQ(&GUI::skin().GetStyle("button"), &GUI::skin().button);
    // An unknown name logs an error and still yields a usable style.
    EXPECT_EQ(GUI::skin().GetStyle("nothing").name, "none");
    EXPECT_TRUE(LoggedError("no style named \"nothing\""));
    // The highlighted look of a button is a copy whose normal background is the hover one.
    GUIStyle highlighted(GUI::skin().button);
    highlighted.normal.background = highlighted.hover.background;
    EXPECT_NE(highlighted, GUI::skin().button);
}

}  // namespace
}  // namespace platform
