#pragma once
// Headless frames for the logger and console tests: a manual clock, an in-memory settings
// store, the shipped resources, the GUI recorder, and every platform log line captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/gui/RecordingGuiBackend.h"
#include "sdk/core/RovaLoggerConsole.h"

namespace RovaLogging {

struct LogLine {
    platform::LogType type;
    std::string message;
};

class LoggerTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one frame (Update, OnGUI and the GUI pass).
    void Frame();
    // A console object as the start-up manager makes it.
    RovaLoggerConsole* MakeConsole();
    // Lines of that type containing text.
    int CountLines(platform::LogType type, const std::string& text) const;
    // The messages of the console's list, in order (empty when the list does not exist).
    static std::vector<std::string> Messages();

    platform::ManualClock clock;
    std::shared_ptr<platform::RecordingGuiBackend> recorder =
        std::make_shared<platform::RecordingGuiBackend>();
    std::vector<LogLine> lines;
};

}  // namespace RovaLogging
