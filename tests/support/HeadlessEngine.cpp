/*
 * Runs a test's engine from the fixture's own clock and log. SetUp hooks the log before it starts
 * the clock, so lines written by the first frame are kept too; each later frame advances the clock
 * and steps the runtime, and TearDown undoes it all. The queries scan the captured lines afresh at
 * each call.
 */
#include "tests/support/HeadlessEngine.h"

#include <algorithm>

#include "platform/base/ClassState.h"
#include "platform/core/Application.h"
#include "platform/core/Messages.h"
#include "platform/core/Scene.h"

namespace platform {

void HeadlessEngineTest::SetUp() {
    CaptureLog();
    StartClock();
}

void HeadlessEngineTest::TearDown() {
    // Comes first, while the log handler is still subscribed, so lines logged as objects are
    // destroyed still reach logs.
    Runtime::Shutdown();
    // Every class-wide state there is, the engine's clock, scenes and folders among them.
    ClassState::ResetAll();
    Messages::Clear();
    Time::SetClock(nullptr);
    // Drops every subscriber, among them the handler that holds this fixture's pointer; its token
    // is not kept.
    Debug::logMessageReceived().Clear();
    Debug::SetEchoToStderr(true);
}

void HeadlessEngineTest::CaptureLog() {
    Debug::SetEchoToStderr(false);
    Debug::logMessageReceived().Subscribe(
        [this](const std::string& message, const std::string&, LogType type) {
            logs.push_back({type, message});
        });
}

void HeadlessEngineTest::StartClock() {
    Time::SetClock(&clock);
    Runtime::Step();
}

void HeadlessEngineTest::Frame(double seconds) {
    clock.Advance(seconds);
    Runtime::Step();
}

void HeadlessEngineTest::Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) Frame(seconds);
}

std::vector<std::string> HeadlessEngineTest::Lines(LogType type) const {
    std::vector<std::string> out;
    for (const LogLine& line : logs)
        if (line.type == type) out.push_back(line.message);
    return out;
}

bool HeadlessEngineTest::Logged(LogType type, const std::string& text) const {
    return CountLines(type, text) > 0;
}

int HeadlessEngineTest::CountLines(LogType type, const std::string& text) const {
    return static_cast<int>(std::count_if(logs.begin(), logs.end(), [&](const LogLine& line) {
        // An empty text matches every line of the type.
        return line.type == type && line.message.find(text) != std::string::npos;
    }));
}

}  // namespace platform
