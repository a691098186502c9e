#pragma once
// Headless engine for template tests: frames stepped on a manual clock, the log captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace Template {

class TemplateTest : public ::testing::Test {
  protected:
    struct LogLine {
        platform::LogType type;
        std::string message;
    };

    void SetUp() override {
        platform::Debug::SetEchoToStderr(false);
        platform::Debug::logMessageReceived().Subscribe(
            [this](const std::string& message, const std::string&, platform::LogType type) {
                logs.push_back({type, message});
            });
        platform::Time::SetClock(&clock);
        // The first frame starts the clock; every later frame is as long as it was stepped.
        platform::Runtime::Step();
    }
    void TearDown() override {
        platform::Runtime::Shutdown();
        platform::Time::SetClock(nullptr);
        platform::Time::Reset();
        platform::Debug::logMessageReceived().Clear();
        platform::Debug::SetEchoToStderr(true);
    }

    void Frame(double seconds = 0.1) {
        clock.Advance(seconds);
        platform::Runtime::Step();
    }
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
    // Lines of that type, in the order they were written.
    std::vector<std::string> Lines(platform::LogType type) const {
        std::vector<std::string> out;
        for (const auto& l : logs)
            if (l.type == type) out.push_back(l.message);
        return out;
    }
    bool Logged(platform::LogType type, const std::string& text) const {
        return std::any_of(logs.begin(), logs.end(), [&](const LogLine& l) {
            return l.type == type && l.message.find(text) != std::string::npos;
        });
    }

    platform::ManualClock clock;
    std::vector<LogLine> logs;
};

}  // namespace Template
