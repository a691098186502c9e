#pragma once
// Headless engine for the analytics SDK: a manual clock stepped frame by frame, the log
// captured, the three configuration files in a temporary asset folder (so the reader finishes
// at once), and a recording bridge in place of the platform's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "sdk/analytics/EventManager.h"
#include "tests/sdk/analytics/RecordingBridge.h"

namespace Tallivo::testing {

struct LogLine {
    platform::LogType type;
    std::string message;
};

class AnalyticsTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    // Advances the clock and runs one frame.
    void Frame(double seconds = kFrame);
    void Frames(int count, double seconds = kFrame);
    // A new root object "Tallivo" carrying a manager that has not run yet.
    EventManager* AddManager();
    // A manager that has run its first frame, so the SDK has started.
    EventManager* StartManager();

    // The bridge calls so far, and those since the last Forget().
    const CallList& Calls() const { return *calls; }
    void Forget() { calls->clear(); }
    // Messages logged at that type, in order.
    std::vector<std::string> Lines(platform::LogType type) const;
    bool Logged(platform::LogType type, const std::string& message) const;

    platform::ManualClock clock;
    std::vector<LogLine> logs;
    std::shared_ptr<CallList> calls = std::make_shared<CallList>();
    std::string assetsDir;
};

}  // namespace Tallivo::testing
