/*
 * Puts up the scene each GUI test starts from and looks up recorded controls, so that an absent
 * control fails the test instead of being dereferenced as null.
 */
#include "tests/platform/gui/GuiFixture.h"

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"

namespace platform {

void GuiTest::SetUp() {
    CaptureLog();
    Screen::SetSize(800, 600);
    GUI::SetBackend(recorder);
    StartClock();
    overlay = GameObject::Create("overlay")->AddComponent<OverlayProbe>();
}

void GuiTest::TearDown() {
    HeadlessEngineTest::TearDown();
}

bool GuiTest::LoggedError(const std::string& text) const {
    return Logged(LogType::Error, text);
}

const GuiControl& GuiTest::Get(GuiKind kind, const std::string& text) const {
    const GuiControl* c = recorder->Find(kind, text);
    // Static because the function returns a reference, which has to outlive the call on the
    // failing path.
    static const GuiControl missing;
    EXPECT_NE(c, nullptr) << "no " << GuiKindName(kind) << " \"" << text << "\"";
    return c ? *c : missing;
}

}  // namespace platform
