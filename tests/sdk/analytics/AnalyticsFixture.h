#pragma once
// Headless engine for the analytics SDK: a manual clock stepped frame by frame, the log
// captured, the three configuration files in a temporary asset folder (so the reader finishes
// at once), and a recording bridge in place of the platform's.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sdk/analytics/EventManager.h"
#include "tests/sdk/analytics/RecordingBridge.h"
#include "tests/support/HeadlessEngine.h"

namespace Tallivo::testing {

class AnalyticsTest : public platform::HeadlessEngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A new root object "Tallivo" carrying a manager that has not run yet.
    EventManager* AddManager();
    // A manager that has run its first frame, so the SDK has started.
    EventManager* StartManager();

    // The bridge calls so far, and those since the last Forget().
    const CallList& Calls() const { return *calls; }
    void Forget() { calls->clear(); }
    // True when a line of that type is exactly this message.
    bool Logged(platform::LogType type, const std::string& message) const;

    std::shared_ptr<CallList> calls = std::make_shared<CallList>();
    std::string assetsDir;
};

}  // namespace Tallivo::testing
