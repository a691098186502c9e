#pragma once
// Headless engine for tween tests: frames stepped on a manual clock, the log captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"

namespace platform {

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEchoToStderr(false);
        Debug::logMessageReceived().Subscribe(
            [this](const std::string& message, const std::string&, LogType type) {
                logs.push_back({type, message});
            });
        Time::SetClock(&clock);
        // The first frame starts the clock; every later frame is as long as it was stepped.
        Runtime::Step();
    }
    void TearDown() override {
        Tween::Reset();
        Runtime::Shutdown();
        Time::SetClock(nullptr);
        Time::Reset();
        Debug::logMessageReceived().Clear();
        Debug::SetEchoToStderr(true);
    }

    void Frame(double seconds) {
        clock.Advance(seconds);
        Runtime::Step();
    }
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
    bool Logged(LogType type, const std::string& text) const {
        return std::any_of(logs.begin(), logs.end(), [&](const auto& l) {
            return l.type == type && l.message.find(text) != std::string::npos;
        });
    }

    struct LogLine {
        LogType type;
        std::string message;
    };
    ManualClock clock;
    std::vector<LogLine> logs;
};

}  // namespace platform
