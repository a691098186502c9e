#include "tests/sdk/core/LoggerFixture.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/device/Screen.h"
#include "platform/gui/GUI.h"
#include "platform/prefs/Prefs.h"

namespace RovaLogging {

void LoggerTest::SetUp() {
    platform::Debug::SetEchoToStderr(false);
    platform::Debug::logMessageReceived().Subscribe(
        [this](const std::string& message, const std::string&, platform::LogType type) {
            lines.push_back({type, message});
        });
    platform::Time::SetClock(&clock);
    platform::Prefs::OpenMemory();
    platform::Screen::SetSize(1000, 800);
    const char* root = std::getenv("SKYFARE_ROOT");
    platform::Application::SetAssetsPath(std::string(root ? root : ".") + "/assets");
    platform::Application::isDebugBuild(false);
    platform::GUI::SetBackend(recorder);
    platform::Runtime::Step();
}

void LoggerTest::TearDown() {
    platform::Runtime::Shutdown();
    platform::SceneManager::Reset();
    platform::GUI::Reset();
    platform::Time::SetClock(nullptr);
    platform::Time::Reset();
    platform::Screen::Reset();
    platform::Prefs::Close();
    platform::Application::Reset();
    platform::Debug::logMessageReceived().Clear();
    platform::Debug::SetEchoToStderr(true);
}

void LoggerTest::Frame() {
    clock.Advance(1.0 / 30.0);
    platform::Runtime::Step();
}

RovaLoggerConsole* LoggerTest::MakeConsole() {
    return platform::GameObject::Create("RovaLogger")->AddComponent<RovaLoggerConsole>();
}

int LoggerTest::CountLines(platform::LogType type, const std::string& text) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
        return l.type == type && l.message.find(text) != std::string::npos;
    }));
}

std::vector<std::string> LoggerTest::Messages() {
    std::vector<std::string> out;
    if (auto list = RovaLoggerConsole::logs())
        for (const Log& entry : *list) out.push_back(entry.message);
    return out;
}

}  // namespace RovaLogging
