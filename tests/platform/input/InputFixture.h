#pragma once
// Headless frames on a manual clock for input tests; warnings captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace platform {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEchoToStderr(false);
        Debug::logMessageReceived().Subscribe(
            [this](const std::string& message, const std::string&, LogType type) {
                if (type == LogType::Warning) warnings.push_back(message);
            });
        Time::SetClock(&clock);
        Runtime::Step();
    }
    void TearDown() override {
        Runtime::Shutdown();
        Input::Reset();
        Time::SetClock(nullptr);
        Time::Reset();
        Debug::logMessageReceived().Clear();
        Debug::SetEchoToStderr(true);
    }
    void Frame() {
        clock.Advance(0.1);
        Runtime::Step();
    }

    ManualClock clock;
    std::vector<std::string> warnings;
};

}  // namespace platform
