/*
 * Gives each logger test a known starting state and the means to inspect the console. SetUp resets
 * the console's static state and prepares the platform services, MakeConsole attaches a console to
 * a new object, and Messages copies the text out of the console's static list.
 */
#include "tests/sdk/core/LoggerFixture.h"

#include <cstdlib>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/gui/GUI.h"
#include "platform/prefs/Prefs.h"

namespace RovaLogging {

void LoggerTest::SetUp() {
    RovaLoggerConsole::Reset();
    CaptureLog();
    platform::Prefs::OpenMemory();
    platform::Screen::SetSize(1000, 800);
    // An unset variable gives null, which must not reach std::string; the path then becomes
    // "./assets".
    const char* root = std::getenv("SKYFARE_ROOT");
    platform::Application::SetAssetsPath(std::string(root ? root : ".") + "/assets");
    platform::Application::isDebugBuild(false);
    platform::GUI::SetBackend(recorder);
    StartClock();
}

void LoggerTest::TearDown() {
    // The console's handler goes before the fixture clears the log notification, so no token
    // of it outlives the test.
    HeadlessEngineTest::TearDown();
    platform::Prefs::Close();
}

RovaLoggerConsole* LoggerTest::MakeConsole() {
    return platform::GameObject::Create("RovaLogger")->AddComponent<RovaLoggerConsole>();
}

std::vector<std::string> LoggerTest::Messages() {
    std::vector<std::string> out;
    if (auto list = RovaLoggerConsole::logs())
        for (const Log& entry : *list) out.push_back(entry.message);
    return out;
}

}  // namespace RovaLogging
