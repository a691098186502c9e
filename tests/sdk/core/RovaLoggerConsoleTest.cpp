/*
 * Drives the in-game log console and the button that opens it through simulated frames. A test
 * makes the console, queues input on the recorder and calls Frame, then inspects the controls
 * drawn in the last pass. Input takes effect in the next frame, so tests that check a redrawn
 * window run one more. Console and button are joined only by the static flag rovaLoggerEnable: the
 * button raises it and an enabled console consumes it in its next frame. The saved "RovaLogger"
 * preference decides whether such a request opens the window or a password prompt.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/gui/GUI.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "sdk/core/logging/ButtonLogger.h"
#include "sdk/core/logging/RovaLogger.h"
#include "sdk/core/logging/RovaLoggerConsole.h"
#include "tests/sdk/core/LoggerFixture.h"

#ifndef SKYFARE_CONSOLE_PASSWORD
#define SKYFARE_CONSOLE_PASSWORD ""
#endif

namespace RovaLogging {
namespace {

using platform::Debug;
using platform::GuiControl;
using platform::GuiKind;
using platform::LogType;
using platform::Prefs;
using platform::Rect;

const std::string kPassword = SKYFARE_CONSOLE_PASSWORD;

class Console : public LoggerTest {
  protected:
    // Stores the preference that a successful password entry would leave. It has to come before
    // MakeConsole, as the console reads it when it is created and does not become visible by a
    // later change alone.
    void Unlock() { Prefs::SetString("RovaLogger", "true"); }
    // A window control of the last pass, or null.
    const GuiControl* Window() const {
        return recorder->Find(GuiKind::Window, "RovaLoggerConsole");
    }
    const GuiControl* Label(const std::string& text) const {
        return recorder->Find(GuiKind::Label, text);
    }
};

TEST_F(Console, LockedConsoleStartsHiddenAndHoldsNothing) {
    auto* console = MakeConsole();
    EXPECT_EQ(RovaLoggerConsole::Instance.get(), console);
    EXPECT_FALSE(console->visible);
    EXPECT_FALSE(console->password);
    Debug::Log("not captured");
    Frame();
    // The lists are optional: no value means nothing has been captured since capturing was last
    // off, which differs from an empty list after Clear.
    EXPECT_FALSE(RovaLoggerConsole::logs().has_value());
    EXPECT_TRUE(recorder->LastPass().empty());
}

TEST_F(Console, SavedUnlockShowsTheWindowAndCapturesEveryLogLine) {
    Unlock();
    auto* console = MakeConsole();
    EXPECT_TRUE(console->visible);
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    Debug::Log("fine");
    Frame();
    const GuiControl* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowId, 123456);
    // Landscape 1000 x 800: full width less the margins, the banner strip kept below.
    const float banner = 960.0f / 15;
    // The width is 1000 less a margin of 20 on both sides. The height is 800 - 40 - 64 = 696,
    // where 64 is the banner strip, a fifteenth of 960.
    EXPECT_EQ(window->rect, Rect(20, 20, 960, 800 - 40 - banner));
    EXPECT_FLOAT_EQ(console->bannerSpace, banner);
    ASSERT_NE(Label("careful"), nullptr);
    EXPECT_EQ(Label("careful")->contentColor, platform::Color::yellow());
    EXPECT_EQ(Label("broken")->contentColor, platform::Color::red());
    EXPECT_EQ(Label("fine")->contentColor, platform::Color::white());
    EXPECT_EQ(Label("fine")->style.fontSize, 25);
    EXPECT_EQ(Label("fine")->windowId, 123456);
}

TEST_F(Console, RightPasswordUnlocksAndIsRemembered) {
    if (kPassword.empty()) GTEST_SKIP() << "this build has no console password";
    auto* console = MakeConsole();
    // Sets the request flag directly, as the button would. The frame below takes the request and
    // clears the flag, so one request is handled once.
    RovaLoggerConsole::rovaLoggerEnable = true;
    Frame();
    EXPECT_FALSE(RovaLoggerConsole::rovaLoggerEnable);
    EXPECT_TRUE(console->password);
    const auto fields = recorder->FindAll(GuiKind::PasswordField);
    ASSERT_EQ(fields.size(), 1u);
    // These are integer divisions, so the expected rectangle is 6, 8, 142, 40. Written with floats
    // they would give fractions such as 6.67 and no longer match.
    EXPECT_EQ(fields[0]->rect, Rect(1000 / 150, 800 / 100, 1000 / 7, 800 / 20));
    EXPECT_EQ(fields[0]->style.fontSize, 40);
    EXPECT_EQ(fields[0]->maxLength, 25);

    // The text is applied during the next frame, and no confirming button is needed: the frame
    // that sees the matching text unlocks the console.
    recorder->TypeText(0, kPassword);
    Frame();
    EXPECT_FALSE(console->password);
    EXPECT_TRUE(console->visible);
    // The typed text is emptied on success, so a later prompt does not start with the password
    // already filled in.
    EXPECT_EQ(console->passwordForConsole, "");
    EXPECT_EQ(Prefs::GetString("RovaLogger"), "true");
    Debug::Log("now captured");
    EXPECT_EQ(Messages(), std::vector<std::string>{"now captured"});
    Frame();
    EXPECT_NE(Window(), nullptr);
    // The password is never shown nor logged.
    for (const auto& line : logs) EXPECT_EQ(line.message.find(kPassword), std::string::npos);
    EXPECT_TRUE(recorder->FindAll(GuiKind::PasswordField).empty());
}

TEST_F(Console, WrongPasswordKeepsThePromptAndASecondRequestClosesIt) {
    auto* console = MakeConsole();
    RovaLoggerConsole::rovaLoggerEnable = true;
    Frame();
    EXPECT_FALSE(console->visible);  // an empty prompt unlocks nothing
    // One character is added to the real password, so the text is wrong whatever the build
    // defines, and a check that compared only the beginning would be caught.
    recorder->TypeText(0, kPassword + "x");
    Frame();
    EXPECT_TRUE(console->password);
    EXPECT_FALSE(console->visible);
    EXPECT_FALSE(Prefs::HasKey("RovaLogger"));
    // The field draws one star for each typed character, so its text shows the length but not the
    // content.
    EXPECT_EQ(recorder->FindAll(GuiKind::PasswordField).at(0)->text,
              std::string(console->passwordForConsole.size(), '*'));
    Debug::Log("still locked");
    EXPECT_FALSE(RovaLoggerConsole::logs().has_value());

    // While the prompt is open, a further request cancels it and does not open a second one.
    RovaLoggerConsole::rovaLoggerEnable = true;
    Frame();
    EXPECT_FALSE(console->password);
    EXPECT_TRUE(recorder->LastPass().empty());
}

TEST_F(Console, PromptTakesAtMostTwentyFiveCharacters) {
    auto* console = MakeConsole();
    RovaLoggerConsole::rovaLoggerEnable = true;
    Frame();
    recorder->TypeText(0, std::string(30, 'a'));
    Frame();
    EXPECT_EQ(console->passwordForConsole, std::string(25, 'a'));
}

// With the unlock saved, requests switch the window without a password. Hiding it this way also
// stops capturing and drops the lists, unlike the Close button, which leaves capturing on.
TEST_F(Console, RequestTogglesTheWindowWhileUnlocked) {
    Unlock();
    auto* console = MakeConsole();
    RovaLoggerConsole::rovaLoggerEnable = true;
    Frame();
    EXPECT_FALSE(console->visible);
    EXPECT_EQ(Window(), nullptr);
    Debug::Log("while hidden");
    EXPECT_FALSE(RovaLoggerConsole::logs().has_value());

    RovaLoggerConsole::rovaLoggerEnable = true;
    Frame();
    EXPECT_TRUE(console->visible);
    Debug::Log("shown again");
    Debug::Log("once only");
    // Each line is listed once although capturing was switched off and on again. A subscription
    // left over from before would list them twice, and "while hidden" must not reappear.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"shown again", "once only"}));
}

TEST_F(Console, CloseForgetsTheUnlockButKeepsCapturing) {
    Unlock();
    auto* console = MakeConsole();
    Frame();
    recorder->PressButton("Close");
    Frame();
    EXPECT_FALSE(console->visible);
    // Close removes the saved unlock, so the console would also start locked after a restart. A
    // request that merely hides the window leaves the preference alone.
    EXPECT_FALSE(Prefs::HasKey("RovaLogger"));
    Debug::Log("after close");
    EXPECT_EQ(Messages(), std::vector<std::string>{"after close"});
    Frame();
    EXPECT_EQ(Window(), nullptr);
    // Locked again: the next request asks for the password.
    RovaLoggerConsole::rovaLoggerEnable = true;
    Frame();
    EXPECT_TRUE(console->password);
}

TEST_F(Console, DisabledBySettingsIgnoresRequestsAndDropsEntries) {
    Unlock();
    // The cc values apply only with this switch on. All of them are static and are set before
    // MakeConsole, because the console already follows them while it is being created.
    RovaLoggerConsole::customCodeEnable = true;
    RovaLoggerConsole::ccEnableConsole = false;
    auto* console = MakeConsole();
    EXPECT_FALSE(console->enableConsole);
    EXPECT_FALSE(console->visible);
    // An entry can still be stored between creation and the first frame. The frame below then
    // discards it, since a disabled console keeps no lists.
    RovaLogger::GetInstance("Tag")->Log("during start-up");
    EXPECT_TRUE(RovaLoggerConsole::logs().has_value());
    RovaLoggerConsole::rovaLoggerEnable = true;
    Frame();
    // A disabled console does not consume the request, so the flag stays raised, in contrast to
    // the enabled case.
    EXPECT_TRUE(RovaLoggerConsole::rovaLoggerEnable);
    EXPECT_FALSE(console->password);
    EXPECT_FALSE(RovaLoggerConsole::logs().has_value());
    EXPECT_TRUE(recorder->LastPass().empty());
}

TEST_F(Console, PushedSettingsAreFollowedEveryFrame) {
    Unlock();
    RovaLoggerConsole::customCodeEnable = true;
    RovaLoggerConsole::ccLineSize = 50;
    RovaLoggerConsole::ccFontSize = 30;
    auto* console = MakeConsole();
    EXPECT_EQ(RovaLoggerConsole::lineSize, 50);
    EXPECT_EQ(console->fontSize, 30);
    // Changed after creation without telling the console. The next frame has to pick both values
    // up, and switching the console off also hides the window that the saved unlock had opened.
    RovaLoggerConsole::ccLineSize = 7;
    RovaLoggerConsole::ccEnableConsole = false;
    Frame();
    EXPECT_EQ(RovaLoggerConsole::lineSize, 7);
    EXPECT_FALSE(console->visible);
    EXPECT_FALSE(console->enableConsole);
}

TEST_F(Console, ControlRowSizesFollowTheWindowWidth) {
    Unlock();
    MakeConsole();
    Frame();
    // The row is measured in units of a fifteenth of the window width, here 64, so the toggle's
    // font size is half of that, 32.
    const float s = 960.0f / 15;
    const GuiControl* fs = recorder->Find(GuiKind::Toggle, "FS");
    ASSERT_NE(fs, nullptr);
    EXPECT_TRUE(fs->value);
    EXPECT_EQ(fs->rect.width, s);
    EXPECT_EQ(fs->rect.height, s);
    EXPECT_EQ(fs->style.fontSize, static_cast<int>(s * 0.5f));
    const GuiControl* collapse = recorder->Find(GuiKind::Toggle, " Collapse");
    ASSERT_NE(collapse, nullptr);
    // Only a lower bound, because the width of this toggle also depends on its label.
    EXPECT_GE(collapse->rect.width, s);
    EXPECT_EQ(collapse->content.tooltip, "Hide repeated messages.");
    ASSERT_NE(collapse->content.image, nullptr);
    EXPECT_EQ(collapse->content.image->name, "checkbox_false");
    EXPECT_EQ(recorder->Find(GuiKind::Toggle, "StackTrace")->rect.height, s);
    const GuiControl* clear = recorder->Find(GuiKind::Button, "Clear");
    const GuiControl* close = recorder->Find(GuiKind::Button, "Close");
    ASSERT_TRUE(clear && close);
    EXPECT_EQ(clear->content.tooltip, "Clear the contents of the console.");
    EXPECT_EQ(close->content.tooltip, "Close console window.");
    EXPECT_EQ(clear->rect.width, close->rect.width);
    // The two buttons share what the toggles leave of the row.
    const platform::RectOffset& pad = platform::GUI::skin().window.padding;
    EXPECT_FLOAT_EQ(close->rect.xMax(), 20 + 960 - pad.right);
    const auto drags = recorder->FindAll(GuiKind::DragArea);
    ASSERT_EQ(drags.size(), 1u);
    // The strip that can be dragged starts at the window's corner and is 50 high, a twentieth of
    // the screen width. Its width of 10000 reaches past the window, so the whole title bar reacts.
    EXPECT_EQ(drags[0]->rect, Rect(20, 20, 10000, 1000 / 20));
}

TEST_F(Console, WindowSizeToggleHalvesTheWindow) {
    Unlock();
    auto* console = MakeConsole();
    Frame();
    // FS is drawn as a toggle, but the recorder presses it like a button. One frame takes the
    // press and the second draws the window in its new size.
    recorder->PressButton("FS");
    Frame();
    EXPECT_EQ(console->windowSize, WindowSize::HalfSize);
    Frame();
    ASSERT_NE(Window(), nullptr);
    // Half the screen width less both margins, 460.
    EXPECT_EQ(Window()->rect.width, 1000 / 2 - 40);
    ASSERT_NE(recorder->Find(GuiKind::Toggle, "1/2"), nullptr);
    EXPECT_FALSE(recorder->Find(GuiKind::Toggle, "1/2")->value);
}

TEST_F(Console, PortraitWindowKeepsItsWidthAndSetsItsHeight) {
    // The screen is turned before the console is made, so its first layout is already the portrait
    // one.
    platform::Screen::SetSize(600, 1000);
    Unlock();
    auto* console = MakeConsole();
    Frame();
    ASSERT_NE(Window(), nullptr);
    // The height is 1000 - 40 - 64 = 896. The banner strip is still 64, which matches the longer
    // screen side less its margins and not the window's width of 560.
    EXPECT_EQ(Window()->rect, Rect(20, 20, 560, 1000 - 40 - 960.0f / 15));
    console->windowSize = WindowSize::HalfSize;
    Frame();
    ASSERT_NE(Window(), nullptr);
    // At half size the height is 1000 / 2 - 40 = 460 and no banner strip is taken off.
    EXPECT_EQ(Window()->rect, Rect(20, 20, 560, 1000 / 2 - 40));
}

TEST_F(Console, CollapsedViewShowsEachMessageOnceWithItsCount) {
    Unlock();
    auto* console = MakeConsole();
    for (int i = 0; i < 3; ++i) Debug::Log("again");
    Debug::LogWarning("once");
    Frame();
    recorder->PressButton(" Collapse");
    Frame();
    // The press has changed the state by now, but the collapsed rows and the new check mark are
    // inspected after one more frame.
    EXPECT_TRUE(console->isCollapsed);
    Frame();
    EXPECT_EQ(recorder->Find(GuiKind::Toggle, " Collapse")->content.image->name, "checkbox_true");
    const auto labels = recorder->FindAll(GuiKind::Label);
    // Four log lines become two rows: "again" with a count of 3 and "once" with a count of 1. The
    // rows keep the order in which the messages first appeared.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->content.text, "again");
    const GuiControl* count = recorder->Find(GuiKind::Box, "3");
    ASSERT_NE(count, nullptr);
    EXPECT_GE(count->rect.width, 960.0f / 20);
    EXPECT_GE(count->rect.height, 960.0f / 20);
    // The count box is at least 48 on each side. The upper bound shows that it stays narrow and
    // does not stretch across the row.
    EXPECT_LT(count->rect.width, 200);
    EXPECT_NE(recorder->Find(GuiKind::Box, "1"), nullptr);
}

TEST_F(Console, RowsShowTimestampAndMessageOrTheStackTrace) {
    Unlock();
    auto* console = MakeConsole();
    // The handler is called directly because the test needs a stack trace of its own choosing to
    // look for later.
    RovaLogger::HandleLog("[12/23/2024 05:56:00] dated", "trace of dated", LogType::Log);
    Frame();
    EXPECT_NE(Label("[12/23/2024 05:56:00] dated"), nullptr);
    recorder->PressButton("StackTrace");
    Frame();
    EXPECT_TRUE(console->showStackTrace);
    Frame();
    EXPECT_NE(Label("trace of dated"), nullptr);
}

TEST_F(Console, ClearButtonEmptiesTheLists) {
    Unlock();
    MakeConsole();
    Debug::Log("gone soon");
    Frame();
    recorder->PressButton("Clear");
    Frame();
    // The optional still holds a value here. Clear empties the lists but leaves capturing on,
    // whereas hiding the window drops the lists altogether.
    EXPECT_TRUE(RovaLoggerConsole::logs()->empty());
    EXPECT_TRUE(RovaLoggerConsole::collapsedLogs()->empty());
}

TEST_F(Console, WindowIsDraggedByItsTitleBarOnly) {
    Unlock();
    auto* console = MakeConsole();
    Frame();
    // A height of 30 lies within the title strip, so the window moves by the full offset, from 20,
    // 20 to 35, 30. The second drag starts at 400, far below the strip, and must change nothing.
    recorder->DragWindow(123456, {500, 30}, {15, 10});
    Frame();
    EXPECT_EQ(console->windowRect.x, 35);
    EXPECT_EQ(console->windowRect.y, 30);
    recorder->DragWindow(123456, {500, 400}, {15, 10});
    Frame();
    EXPECT_EQ(console->windowRect.x, 35);
    Frame();
    ASSERT_NE(Window(), nullptr);
    // One further frame shows that the regular layout keeps the dragged position and does not put
    // the window back at the margin.
    EXPECT_EQ(Window()->rect.x, 35);
}

TEST_F(Console, SecondConsoleDestroysItself) {
    auto* first = MakeConsole();
    // Unlocked only after the first console was made, so that one stays hidden while a surviving
    // second one would draw its window. The empty pass at the end therefore proves that the second
    // is gone.
    Unlock();
    auto* secondObject = platform::GameObject::Create("RovaLogger");
    // The reference turns null when the object is destroyed. The raw pointer would dangle after
    // AddComponent and could not be tested.
    platform::Ref<platform::GameObject> secondRef(secondObject);
    secondObject->AddComponent<RovaLoggerConsole>();
    EXPECT_FALSE(secondRef);  // outside a frame the object goes at once
    Frame();
    EXPECT_EQ(RovaLoggerConsole::Instance.get(), first);
    EXPECT_TRUE(recorder->LastPass().empty());
    EXPECT_TRUE(first->gameObject().persistent());
}

TEST_F(Console, CheckMarksComeFromTheResources) {
    auto* console = MakeConsole();
    ASSERT_NE(RovaLoggerConsole::checkboxTrueImage, nullptr);
    EXPECT_EQ(RovaLoggerConsole::checkboxTrueImage->width(), 200);
    EXPECT_EQ(RovaLoggerConsole::checkboxTrueImage->name, "checkbox_true");
    // The middle of the picture must be visible, which tells a loaded check mark from the blank
    // image used when the asset is missing.
    EXPECT_GT(RovaLoggerConsole::checkboxTrueImage->GetPixel(100, 100).a, 0);
    EXPECT_FALSE(console->checkboxTrueAsset.empty());
    EXPECT_FALSE(console->checkboxFalseAsset.empty());
}

TEST_F(Console, MissingCheckMarksStayBlank) {
    const auto empty = std::filesystem::temp_directory_path() / "skyfare-no-assets";
    // Set before the console is made, since it loads its images at creation. A missing image is
    // replaced by a clear one of the same size, so drawing code still gets a valid picture, and a
    // single warning names it.
    platform::Application::SetAssetsPath(empty.string());
    auto* console = MakeConsole();
    ASSERT_NE(RovaLoggerConsole::checkboxFalseImage, nullptr);
    EXPECT_EQ(RovaLoggerConsole::checkboxFalseImage->width(), 200);
    EXPECT_EQ(RovaLoggerConsole::checkboxFalseImage->GetPixel(100, 100), platform::Color::clear());
    EXPECT_TRUE(console->checkboxFalseAsset.empty());
    EXPECT_EQ(CountLines(LogType::Warning, "Image/checkbox_false"), 1);
}

// --- ButtonLogger ---

class ButtonLoggerTest : public LoggerTest {
  protected:
    // A scene button with an image that carries the console's unlock logic.
    ButtonLogger* MakeButton(bool enableImage = true) {
        // Image and button are added first, so they already exist when the logger is added and can
        // attach to the button's clicks and set the image's colour.
        auto* go = platform::GameObject::Create("logger button");
        go->AddComponent<platform::Image>();
        go->AddComponent<platform::Button>();
        return go->AddComponent<ButtonLogger>(enableImage);
    }
    static platform::Button* ButtonOf(ButtonLogger* logger) {
        return logger->gameObject().GetComponent<platform::Button>();
    }
};

TEST_F(ButtonLoggerTest, ClicksOnItsButtonCountOnceEachUntilTheLoggerIsDestroyed) {
    ButtonLogger* logger = MakeButton();
    platform::Button* button = ButtonOf(logger);
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(logger->currentCountTaps, 1);
    // With the press above this makes six, which raises the request and sets the count back to 0
    // for the next series.
    for (int i = 0; i < 5; ++i) button->Press();
    EXPECT_TRUE(RovaLoggerConsole::rovaLoggerEnable);
    EXPECT_EQ(logger->currentCountTaps, 0);

    // Destroys only the logger component. The button lives on, so the logger has to remove its
    // listener, or a later click would call into a destroyed object.
    platform::GameObject::Destroy(logger);
    Frame();
    EXPECT_FALSE(button->onClick.HasListeners());
    EXPECT_TRUE(button->Press());
}

TEST_F(ButtonLoggerTest, ImageIsFullyTransparentOnlyWithoutEnableImage) {
    for (const bool enableImage : {true, false}) {
        ButtonLogger* logger = MakeButton(enableImage);
        const platform::Image* image = logger->gameObject().GetComponent<platform::Image>();
        EXPECT_EQ(image->color.a, enableImage ? 1.0f : 0.0f) << enableImage;
        // Hiding the image changes the alpha value alone and leaves its colour as it was.
        EXPECT_EQ(image->color.r, 1.0f) << enableImage;
    }
}

TEST_F(ButtonLoggerTest, SixthClickRaisesTheOpenRequest) {
    auto* button = platform::GameObject::Create("logger button")->AddComponent<ButtonLogger>();
    // Calls the handler directly, so the object needs neither an image nor a button. The fifth
    // click must not raise the request yet.
    for (int i = 0; i < 5; ++i) button->OnClick();
    EXPECT_FALSE(RovaLoggerConsole::rovaLoggerEnable);
    button->OnClick();
    EXPECT_TRUE(RovaLoggerConsole::rovaLoggerEnable);
    EXPECT_EQ(button->currentCountTaps, 0);
}

TEST_F(ButtonLoggerTest, ReEnablingTheButtonRestartsTheCount) {
    auto* button = platform::GameObject::Create("logger button")->AddComponent<ButtonLogger>();
    for (int i = 0; i < 3; ++i) button->OnClick();
    button->gameObject().SetActive(false);
    button->gameObject().SetActive(true);
    // Three clicks before and three after would reach six if the count survived, so the flag
    // staying down and a count of 3 show that enabling starts it afresh.
    for (int i = 0; i < 3; ++i) button->OnClick();
    EXPECT_FALSE(RovaLoggerConsole::rovaLoggerEnable);
    EXPECT_EQ(button->currentCountTaps, 3);
}

}  // namespace
}  // namespace RovaLogging
