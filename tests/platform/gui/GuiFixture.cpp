#include "tests/platform/gui/GuiFixture.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/device/Screen.h"

namespace platform {

void GuiTest::SetUp() {
    Debug::SetEchoToStderr(false);
    Debug::logMessageReceived().Subscribe(
        [this](const std::string& message, const std::string&, LogType type) {
            if (type == LogType::Error) errors.push_back(message);
        });
    Time::SetClock(&clock);
    Screen::SetSize(800, 600);
    GUI::SetBackend(recorder);
    Runtime::Step();
    overlay = GameObject::Create("overlay")->AddComponent<OverlayProbe>();
}

void GuiTest::TearDown() {
    Runtime::Shutdown();
    SceneManager::Reset();
    GUI::Reset();
    Time::SetClock(nullptr);
    Time::Reset();
    Screen::Reset();
    Debug::logMessageReceived().Clear();
    Debug::SetEchoToStderr(true);
}

void GuiTest::Frame() {
    clock.Advance(1.0 / 60.0);
    Runtime::Step();
}

bool GuiTest::LoggedError(const std::string& text) const {
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& e) { return e.find(text) != std::string::npos; });
}

const GuiControl& GuiTest::Get(GuiKind kind, const std::string& text) const {
    const GuiControl* c = recorder->Find(kind, text);
    static const GuiControl missing;
    EXPECT_NE(c, nullptr) << "no " << GuiKindName(kind) << " \"" << text << "\"";
    return c ? *c : missing;
}

}  // namespace platform
