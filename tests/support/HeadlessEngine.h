#pragma once
// Headless engine for tests: frames stepped on a manual clock, and every log line captured
// instead of printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "tests/support/ApplicationPaths.h"

namespace platform {

struct LogLine {
    LogType type;
    std::string message;
};

class HeadlessEngineTest : public ::testing::Test {
  protected:
    // frameSeconds: how long Frame() and Frames(count) step the clock.
    explicit HeadlessEngineTest(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}

    // Captures the log, installs the clock and runs a first frame. A fixture that needs
    // something in place before that frame calls CaptureLog and StartClock itself.
    void SetUp() override;
    // Destroys every object, resets every registered class-wide state (scenes, clock, folders,
    // worlds, the SDKs' statics), clears queued messages, removes the clock and gives the log
    // back to stderr.
    void TearDown() override;

    // Stops the echo to stderr and keeps every line in `logs`.
    void CaptureLog();
    // Installs the clock and runs a first frame: it starts the clock, so every later frame is as
    // long as it was stepped.
    void StartClock();

    // Advances the clock and runs one frame.
    void Frame() { Frame(frameSeconds_); }
    void Frame(double seconds);
    void Frames(int count) { Frames(count, frameSeconds_); }
    void Frames(int count, double seconds);

    // Messages logged at that type, in order.
    std::vector<std::string> Lines(LogType type) const;
    // True when a line of that type containing text was logged.
    bool Logged(LogType type, const std::string& text) const;
    // How many lines of that type contain text.
    int CountLines(LogType type, const std::string& text) const;

    ManualClock clock;
    std::vector<LogLine> logs;

  private:
    // The folders a test sets go back when its fixture goes.
    KeepApplicationPaths paths_;
    double frameSeconds_;
};

}  // namespace platform
