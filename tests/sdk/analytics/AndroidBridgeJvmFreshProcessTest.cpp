// The Android bridge in a VM started without the analytics plug-in on its class path. The VM's
// class path is fixed when it starts, once per process, so these cases need a process each.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/java/Jvm.h"
#include "sdk/analytics/bridges/AndroidBridge.h"
#include "tests/sdk/analytics/AnalyticsFixture.h"

namespace Tallivo::testing {
namespace {

using platform::LogType;

class AnalyticsJvmWithoutPlugin : public AnalyticsTest {
  protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        setenv("SKYFARE_JAVA_CLASSPATH", assetsDir.c_str(), 1);
        ASSERT_TRUE(platform::Jvm::Available());
        logs.clear();
    }
};

TEST_F(AnalyticsJvmWithoutPlugin, AMissingPluginClassIsLoggedAndLaterCallsAreSkipped) {
    AndroidBridge bridge;
    bridge.DebugMode(true);
    bridge.StartApp();
    EXPECT_FALSE(AndroidBridge::HasEventGenerator());
    ASSERT_EQ(Lines(LogType::Exception).size(), 1u);
    EXPECT_NE(Lines(LogType::Exception)[0].find("com.qlv.analytics.EventGenerator"),
              std::string::npos);
    logs.clear();
    bridge.GameOver("career");
    EXPECT_EQ(Lines(LogType::Log),
              std::vector<std::string>{"Tallivo: Call Android. GameOver with mode: career"});
    EXPECT_TRUE(Lines(LogType::Exception).empty());
    EXPECT_TRUE(Lines(LogType::Warning).empty());
}

}  // namespace
}  // namespace Tallivo::testing
