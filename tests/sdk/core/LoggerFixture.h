#pragma once
// Headless frames for the logger and console tests: a manual clock, an in-memory settings
// store, the shipped resources, the GUI recorder, and every platform log line captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/RecordingGuiBackend.h"
#include "sdk/core/logging/RovaLoggerConsole.h"
#include "tests/support/HeadlessEngine.h"

namespace RovaLogging {

using platform::LogLine;

// Frame() runs one frame (Update, OnGUI and the GUI pass).
class LoggerTest : public platform::HeadlessEngineTest {
  protected:
    LoggerTest() : HeadlessEngineTest(1.0 / 30.0) {}
    void SetUp() override;
    void TearDown() override;

    // A console object as the start-up manager makes it.
    RovaLoggerConsole* MakeConsole();
    // The messages of the console's list, in order (empty when the list does not exist).
    static std::vector<std::string> Messages();

    std::shared_ptr<platform::RecordingGuiBackend> recorder =
        std::make_shared<platform::RecordingGuiBackend>();
};

}  // namespace RovaLogging
