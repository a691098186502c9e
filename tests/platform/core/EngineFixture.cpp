#include "tests/platform/core/EngineFixture.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Messages.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace platform {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::vector<std::string> JournalOf(std::initializer_list<std::string> hooks) {
    std::vector<std::string> out;
    for (const auto& line : Journal()) {
        std::string hook = line.substr(line.find('.') + 1);
        if (std::find(hooks.begin(), hooks.end(), hook) != hooks.end()) out.push_back(line);
    }
    return out;
}

std::vector<std::string> JournalFor(const std::string& tag) {
    std::vector<std::string> out;
    for (const auto& line : Journal())
        if (line.rfind(tag + ".", 0) == 0) out.push_back(line);
    return out;
}

int Count(const std::string& tag, const std::string& hook) {
    return static_cast<int>(std::count(Journal().begin(), Journal().end(), tag + "." + hook));
}

void Probe::Note(const std::string& hook) {
    Journal().push_back(tag_ + "." + hook);
    if (auto it = on.find(hook); it != on.end()) {
        auto fn = it->second;  // the behaviour may replace itself
        fn();
    }
}

void EngineTest::SetUp() {
    Debug::SetEchoToStderr(false);
    Debug::logMessageReceived().Subscribe(
        [this](const std::string& message, const std::string&, LogType type) {
            logs.push_back({type, message});
        });
    Time::SetClock(&clock);
    // A first frame starts the clock, so every later frame is as long as it was stepped.
    Runtime::Step();
    Journal().clear();
}

void EngineTest::TearDown() {
    Runtime::Shutdown();
    SceneManager::Reset();
    Messages::Clear();
    Time::SetClock(nullptr);
    Time::Reset();
    Debug::logMessageReceived().Clear();
    Debug::SetEchoToStderr(true);
    Journal().clear();
}

void EngineTest::Frame(double seconds) {
    clock.Advance(seconds);
    Runtime::Step();
}

void EngineTest::Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) Frame(seconds);
}

Probe* EngineTest::Spawn(const std::string& tag) {
    return GameObject::Create(tag)->AddComponent<Probe>(tag);
}

bool EngineTest::Logged(LogType type, const std::string& text) const {
    return std::any_of(logs.begin(), logs.end(), [&](const LogLine& l) {
        return l.type == type && l.message.find(text) != std::string::npos;
    });
}

}  // namespace platform
