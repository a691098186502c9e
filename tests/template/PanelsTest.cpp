/*
 * Exercises the rules shared by panels: opening and closing, the common list of open panels, and
 * what popups add with their buttons and the time scale. Opening a panel and activating its object
 * lead to the same state, as do closing and deactivating. The list is static and ordered by
 * opening, and CloseLastPanel works from its newest end. Popups leave it as soon as they are
 * closed, even while their move out is still running.
 */
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "template/panels/DefaultPanel.h"
#include "template/utils/ArgumentNullException.h"
#include "tests/template/PanelFixture.h"

namespace Template {
namespace {

using platform::GameObject;
using platform::LogType;
using platform::Time;

// The plainest panel: shows and hides its object.
class PlainPanel : public DefaultPanel {
  public:
    int navigations = 0;

  protected:
    // Reached once per real opening. The count stays at 1 through a repeated OpenPanel and both
    // ClosePanel calls.
    void Navigation() override { ++navigations; }
};

// What the scene controller does with the device's back key.
class BackKeyListener : public platform::Behaviour {
  public:
    void Update() override {
        // Acts on release, not on press. The count is checked first because CloseLastPanel throws
        // when no panel is open.
        if (platform::Input::GetKeyUp(platform::Input::BackKey) &&
            DefaultPanel::OpenPanelCount() > 0)
            DefaultPanel::CloseLastPanel();
    }
};

using PanelsTest = PanelTest;

PlainPanel* MakePlain(const std::string& name) {
    auto* go = GameObject::Create(name);
    // Activation opens a panel, so the object is switched off before the component is added;
    // otherwise the test would start with an open panel.
    go->SetActive(false);
    return go->AddComponent<PlainPanel>();
}

TEST_F(PanelsTest, OpeningTwiceOrClosingTwiceChangesNothing) {
    auto* panel = MakePlain("Plain");
    panel->OpenPanel();
    EXPECT_EQ(panel->navigations, 1);
    panel->OpenPanel();
    EXPECT_TRUE(panel->IsOpen);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(DefaultPanel::OpenPanelCount(), 1);

    panel->ClosePanel();
    panel->ClosePanel();
    EXPECT_FALSE(panel->IsOpen);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(DefaultPanel::OpenPanelCount(), 0);
    EXPECT_EQ(panel->navigations, 1);
}

TEST_F(PanelsTest, ActivatingTheObjectOpensAndDeactivatingCloses) {
    auto* panel = MakePlain("Plain");
    panel->gameObject().SetActive(true);
    EXPECT_TRUE(panel->IsOpen);
    EXPECT_EQ(DefaultPanel::OpenPanelCount(), 1);
    // No ClosePanel call is made here: switching off the object is enough to take the panel off
    // the list.
    panel->gameObject().SetActive(false);
    EXPECT_FALSE(panel->IsOpen);
    EXPECT_EQ(DefaultPanel::OpenPanelCount(), 0);
}

TEST_F(PanelsTest, TwoPanelsOnOneObjectAreListedOnce) {
    auto* first = MakePlain("Shared");
    auto* second = first->gameObject().AddComponent<PlainPanel>();
    // Opening the first panel activates the object they share, which wakes the second. The second
    // finds the object already listed, so the count stays at 1 and the entry remains the first
    // panel.
    first->OpenPanel();
    EXPECT_TRUE(second->IsOpen);  // the activation opened it too
    EXPECT_EQ(DefaultPanel::OpenPanelCount(), 1);
    EXPECT_EQ(DefaultPanel::OpenedPanels().front().get(), first);
}

TEST_F(PanelsTest, DestroyedPanelLeavesTheList) {
    auto* panel = MakePlain("Plain");
    panel->OpenPanel();
    // Destroyed while open and without ClosePanel. A leftover entry would later have
    // CloseLastPanel work on a dead panel.
    GameObject::DestroyImmediate(&panel->gameObject());
    EXPECT_EQ(DefaultPanel::OpenPanelCount(), 0);
}

TEST_F(PanelsTest, CloseLastPanelClosesNewestFirst) {
    auto older = MakePopup("Older");
    auto newer = MakePopup("Newer");
    older.panel->OpenPanel();
    newer.panel->OpenPanel();
    ASSERT_EQ(DefaultPanel::OpenPanelCount(), 2);

    DefaultPanel::CloseLastPanel();
    // True at once, without a frame, since IsOpen does not wait for the move out.
    EXPECT_FALSE(newer.panel->IsOpen);
    EXPECT_TRUE(older.panel->IsOpen);
    DefaultPanel::CloseLastPanel();
    EXPECT_FALSE(older.panel->IsOpen);
    EXPECT_EQ(DefaultPanel::OpenPanelCount(), 0);
}

TEST_F(PanelsTest, BackKeyReleaseClosesTheNewestPopup) {
    GameObject::Create("Controller")->AddComponent<BackKeyListener>();
    auto older = MakePopup("Older");
    auto newer = MakePopup("Newer");
    older.panel->OpenPanel();
    newer.panel->OpenPanel();

    // A release needs two frames: one that sees the key down and one that sees it up again.
    platform::Input::SetKey(platform::Input::BackKey, true);
    Frame();
    platform::Input::SetKey(platform::Input::BackKey, false);
    Frame();
    EXPECT_FALSE(newer.panel->IsOpen);
    EXPECT_TRUE(older.panel->IsOpen);
    // Key state is shared by the whole process and would otherwise reach the next test.
    platform::Input::Reset();
}

TEST_F(PanelsTest, UnClosedByBackPanelStaysOpenAndIsLogged) {
    auto older = MakePopup("Older");
    auto locked = MakePopup("Locked", [](PopupPanel& p) { p.UnClosedByBack = true; });
    older.panel->OpenPanel();
    locked.panel->OpenPanel();

    // The locked panel also shields those beneath it: the call does not pass over it to close the
    // older one.
    DefaultPanel::CloseLastPanel();
    EXPECT_TRUE(locked.panel->IsOpen);
    EXPECT_TRUE(older.panel->IsOpen);
    EXPECT_EQ(DefaultPanel::OpenPanelCount(), 2);
    EXPECT_TRUE(
        Logged(LogType::Error, "Нельзя закрыть незакрываемую панель (UnClosedByBack = true)"));
}

TEST_F(PanelsTest, CloseLastPanelOnEmptyListLogsAndThrows) {
    // The error is both logged and thrown, so callers have to check OpenPanelCount beforehand.
    EXPECT_THROW(DefaultPanel::CloseLastPanel(), std::out_of_range);
    EXPECT_TRUE(Logged(LogType::Error,
                       "Где-то логику работы панелей испортили. Пытаетесь закрыть панель, хотя "
                       "стек панелей пуст."));
}

TEST_F(PanelsTest, PopupRestoresTheTimeScaleItFoundAtOpening) {
    Time::timeScale(0.5f);
    auto outer = MakePopup("Outer");
    auto inner = MakePopup("Inner");
    outer.panel->OpenPanel();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // The outer popup has stored 0.5 and set 0; the inner one now stores that 0. Closing the inner
    // puts back 0, so the game stays paused, and closing the outer puts back 0.5. This works
    // because the popups close in reverse order.
    inner.panel->OpenPanel();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);

    inner.panel->ClosePanel();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    outer.panel->ClosePanel();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(PanelsTest, PopupThatKeepsTimeRunningLeavesTheScale) {
    Time::timeScale(0.75f);
    auto popup = MakePopup("Popup", [](PopupPanel& p) { p.IsTimeScaleZero = false; });
    popup.panel->OpenPanel();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.75f);
    // The scale is recorded even when the popup does not stop time, so restoring it at closing
    // changes nothing.
    EXPECT_FLOAT_EQ(popup.panel->Oldtimescale, 0.75f);
    popup.panel->ClosePanel();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.75f);
}

TEST_F(PanelsTest, MissingRequiredButtonFailsTheWakeUp) {
    struct Case {
        bool dropBack;
        bool dropFade;
        std::string named;
    };
    // With both buttons missing the error names Back, which shows that it is checked before Fade.
    for (const Case& c :
         {Case{true, false, "Back"}, Case{false, true, "Fade"}, Case{true, true, "Back"}}) {
        auto popup = MakePopup("Popup" + c.named, [&](PopupPanel& p) {
            if (c.dropBack) p.Back = nullptr;
            if (c.dropFade) p.Fade = nullptr;
        });
        try {
            // The buttons are checked at the wake-up, and the exception comes out of this call.
            popup.root->SetActive(true);
            ADD_FAILURE() << "no error for a missing " << c.named;
        } catch (const ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.named);
        }
        // Removes the popup whose wake-up failed before the next round builds its own.
        GameObject::DestroyImmediate(popup.root);
    }
}

TEST_F(PanelsTest, MissingButtonsAreFineWhenTheirFlagsAreOff) {
    auto popup = MakePopup("Popup", [](PopupPanel& p) {
        p.HasBackButton = false;
        p.HasFade = false;
        p.Back = nullptr;
        p.Fade = nullptr;
    });
    EXPECT_NO_THROW(popup.panel->OpenPanel());
    EXPECT_TRUE(popup.panel->IsOpen);
}

TEST_F(PanelsTest, BackAndFadeClicksClosePopup) {
    auto popup = MakePopup("Popup");
    popup.panel->OpenPanel();
    ASSERT_TRUE(popup.back->Press());
    EXPECT_FALSE(popup.panel->IsOpen);

    Frames(10);  // the move out ends and hides the popup
    // The second round shows that a popup can be reopened after a complete close and that its
    // buttons still work.
    popup.panel->OpenPanel();
    ASSERT_TRUE(popup.fade->Press());
    EXPECT_FALSE(popup.panel->IsOpen);
    EXPECT_EQ(DefaultPanel::OpenPanelCount(), 0);
}

}  // namespace
}  // namespace Template
