// The Android bridge in a real Java VM, against the desktop stand-in of the analytics plug-in,
// which appends every call it gets to <data dir>/analytics.jsonl.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/java/JavaClass.h"
#include "platform/java/Jvm.h"
#include "sdk/analytics/bridges/AndroidBridge.h"
#include "sdk/analytics/bridges/NativeBridge.h"
#include "tests/sdk/analytics/AnalyticsFixture.h"

namespace Tallivo::testing {
namespace {

using platform::LogType;

class AnalyticsJvm : public AnalyticsTest {
  protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // The generator is static and outlives any one bridge object. Dropping it puts each case
        // in the state before StartApp, which CallsBeforeStartAppAreSkippedQuietly depends on.
        AndroidBridge::ResetEventGenerator();
        // Has to come before the JavaClass calls below, which need a running VM.
        StartVm();
        // One VM serves every case of the process, so each case points the stand-in at its own
        // folder; the stand-in reads the property on every call.
        platform::JavaClass("java.lang.System")
            .CallStatic<std::string>("setProperty", platform::Jvm::kDataDirProperty, assetsDir);
        // Nor does the custom data an earlier case set reach this one's lines.
        platform::JavaClass("com.qlv.analytics.EventGenerator").CallStatic("reset");
    }
    void TearDown() override {
        // Leaves no generator behind for other suites that run in the same process.
        AndroidBridge::ResetEventGenerator();
        AnalyticsTest::TearDown();
    }
    // Starts the VM (once per process) and forgets its start-up lines.
    void StartVm() {
        ASSERT_TRUE(platform::Jvm::Available());
        // Lets a case compare the log exactly. The test bodies call StartVm again because SetUp
        // makes Java calls after its own StartVm, and anything logged by those is cleared too.
        logs.clear();
    }
    // Reads the whole file anew on each call. When the file does not exist the first getline fails
    // and the result is empty, so "no call reached Java" needs no special handling.
    std::vector<std::string> JsonLines() const {
        std::ifstream in(assetsDir + "/analytics.jsonl", std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Nothing is quoted or escaped here: args is the finished inside of a JSON array, so strings
    // bring their own quotes. For example, "generateLootAppendEvent" with R"("coins", 120)" gives
    // {"method": "generateLootAppendEvent", "args": ["coins", 120]}. The comparison is by text, so
    // the spaces after colons and commas count.
    std::string Line(const std::string& method, const std::string& args) const {
        return R"({"method": ")" + method + R"(", "args": [)" + args + "]}";
    }
};

// Compares the complete file with the complete list, so a missing, extra or reordered Java call
// fails as surely as a wrong argument.
TEST_F(AnalyticsJvm, EveryCallOfThePluginContractReachesJava) {
    StartVm();
    AndroidBridge bridge;
    bridge.StartApp();
    // Fatal, because without the generator the calls below would be skipped and the long
    // comparison would only show an empty list. StartApp itself leaves no line in the file.
    ASSERT_TRUE(AndroidBridge::HasEventGenerator());
    // Given as type, level but expected back as level, type: the data crosses as a HashMap, which
    // does not keep the order of insertion.
    const EventData data{{"type", "speed"}, {"level", "3"}};
    bridge.StartScene(1, "city");
    bridge.ButtonClick("play");
    bridge.GameOver("career");
    bridge.LootAppend("coins", 120);
    bridge.LootConsume("coins", 40, "speed");
    bridge.StartLevel("l1", "normal");
    bridge.LevelWin("l1", "normal");
    bridge.LevelLose("l2", "hard");
    bridge.InappShopButtonClick();
    bridge.InappItemButtonClick("pack", "sku.1");
    bridge.InappPurchaseCompleted("sku.1");
    bridge.InappPurchaseFailed("sku.2");
    bridge.InappPurchaseCancelled("sku.3");
    bridge.InappPurchaseRefunded("sku.4");
    bridge.InappPurchaseRestored(true);
    bridge.LogEvent("Passenger.Delivered");
    bridge.LogEvent("Upgrade.Complete", data);
    bridge.LogTimedEvent("flight");
    bridge.LogTimedEvent("flight", EventData{});
    bridge.EndTimedEvent("flight");
    bridge.SetCustomData(EventData{{"user", "42"}});
    bridge.SetProperty("tier", "gold");
    // The text crosses as a plain string and is not parsed: it comes back as "{}" in quotes, while
    // the empty data of LogTimedEvent comes back as a bare {}.
    bridge.SetUserProperties("{}");
    // No Java method stands behind these.
    bridge.PauseApp();
    bridge.TLlogRevenue("p", 1, 1);
    bridge.TLlogRevenueWithData("p", 1, 1, "t", "r", "d");
    bridge.SetPropertyOnce("tier", "gold");
    bridge.UnsetProperty("tier");
    bridge.AddValue(1, "xp");
    bridge.AppendProperty("a", "b");
    bridge.PrependProperty("a", "b");
    bridge.ClearUserProperties();

    EXPECT_EQ(
        JsonLines(),
        (std::vector<std::string>{
            Line("generateStartSceneEvent", R"(1, "city")"),
            Line("generateButtonClickEvent", R"("play")"),
            Line("generateGameOverEvent", R"("career")"),
            Line("generateLootAppendEvent", R"("coins", 120)"),
            // The target goes before the volume.
            Line("generateLootConsumeEvent", R"("coins", "speed", 40)"),
            Line("generateStartLevelEvent", R"("l1", "normal")"),
            Line("generateWinLevelEvent", R"("l1", "normal")"),
            Line("generateLevelLoseEvent", R"("l2", "hard")"),
            Line("generateInAppShopButtonClickEvent", ""),
            Line("generateInAppItemButtonClickEvent", R"("pack", "sku.1")"),
            Line("generateInAppPurchaseCompletedEvent", R"("sku.1")"),
            Line("generateInAppPurchaseFailedEvent", R"("sku.2")"),
            Line("generateInAppPurchaseCanceledEvent", R"("sku.3")"),
            Line("generateInAppPurchaseRefundedEvent", R"("sku.4")"),
            Line("generateInAppPurchaseRestoredEvent", "true"),
            Line("generateLogEvent", R"("Passenger.Delivered")"),
            Line("generateLogEvent", R"("Upgrade.Complete", {"level": "3", "type": "speed"})"),
            Line("generateLogTimedEvent", R"("flight")"),
            // Empty data still crosses as an (empty) HashMap.
            Line("generateLogTimedEvent", R"("flight", {})"),
            Line("generateEndTimedEvent", R"("flight")"),
            Line("generateSetCustomData", R"({"user": "42"})"),
            Line("generateSetProperty", R"("tier", "gold")"),
            Line("generateSetUserProperties", R"("{}")"),
        }));
    // A failing Java call is logged as an exception rather than thrown, so this also shows that
    // the operations without a Java method did not try to call one.
    EXPECT_TRUE(Lines(LogType::Exception).empty());
}

// StartApp is left out on purpose. Both a plain call and one carrying data must leave no line in
// the file and no log entry of any type.
TEST_F(AnalyticsJvm, CallsBeforeStartAppAreSkippedQuietly) {
    StartVm();
    AndroidBridge bridge;
    bridge.StartLevel("l1", "normal");
    bridge.LogEvent("e", EventData{{"k", "v"}});
    EXPECT_TRUE(JsonLines().empty());
    EXPECT_TRUE(logs.empty());
}

TEST_F(AnalyticsJvm, DebugLinesFollowEveryCall) {
    StartVm();
    AndroidBridge bridge;
    bridge.DebugMode(true);
    // Sent before StartApp: the debug line is still written, though the call cannot reach Java
    // yet.
    bridge.ButtonClick("early");
    bridge.StartApp();
    bridge.LootConsume("coins", 40, "speed");
    bridge.LogEvent("e", EventData{{"k", "v"}});
    bridge.ClearUserProperties();
    EXPECT_EQ(
        Lines(LogType::Log),
        (std::vector<std::string>{"Tallivo: Call Android. ButtonClick with name: early",
                                  "Tallivo: Call Android. StartApp",
                                  "Tallivo: Call Android. LootConsume. name: coins volume: 40",
                                  "Tallivo: Call Android. LogEvent. name: e data: {\"k\":\"v\"}",
                                  "Tallivo: Call Android. ClearUserProperties"}));
    // Five debug lines but two Java calls: "early" came before the generator was there, and
    // StartApp and ClearUserProperties write nothing on the Java side. LootConsume and LogEvent
    // remain.
    EXPECT_EQ(JsonLines().size(), 2u);
}

TEST_F(AnalyticsJvm, AFailingJavaCallIsLoggedAndNeverThrown) {
    StartVm();
    AndroidBridge bridge;
    bridge.StartApp();
    // The stand-in fails when it cannot write its file.
    const std::string blocker = assetsDir + "/not-a-dir";
    std::ofstream(blocker) << "file";
    // Changed only after StartApp, so the generator is already found and the calls themselves are
    // what fails. SetUp sets the property again for the next case.
    platform::JavaClass("java.lang.System")
        .CallStatic<std::string>("setProperty", platform::Jvm::kDataDirProperty, blocker);
    EXPECT_NO_THROW(bridge.ButtonClick("lost"));
    EXPECT_NO_THROW(bridge.SetCustomData(EventData{{"k", "v"}}));
    // One entry for each call: the first failure does not stop the bridge from trying the second,
    // and both the string and the map argument take the same way out.
    EXPECT_EQ(Lines(LogType::Exception).size(), 2u);
}

TEST_F(AnalyticsJvm, TheDesktopManagerReachesThePluginThroughJava) {
    // Removes the bridge in use, so the facade has to make its own; the cast below checks that it
    // picks AndroidBridge.
    NativeBridge::SetBridge(nullptr);
    // No manager runs yet, so this event waits in the cache. Its line must come before LevelWin's,
    // which shows that the replay goes through Java as well.
    EventManager::LogEvent("Passenger.Delivered", EventData{{"fare", "12"}});
    StartManager();
    EXPECT_NE(dynamic_cast<AndroidBridge*>(&NativeBridge::Bridge()), nullptr);
    EventManager::LevelWin("Game/lvl0", "classic");
    EXPECT_EQ(JsonLines(), (std::vector<std::string>{
                               Line("generateLogEvent", R"("Passenger.Delivered", {"fare": "12"})"),
                               Line("generateWinLevelEvent", R"("Game/lvl0", "classic")")}));
}

TEST_F(AnalyticsJvm, ResumeLooksThePluginClassUpAgain) {
    NativeBridge::SetBridge(nullptr);
    NativeBridge::StartApp();
    ASSERT_TRUE(AndroidBridge::HasEventGenerator());
    // Stands for a generator lost while the app was away. ResumeApp on the facade starts the
    // bridge again, and that start must find the class anew.
    AndroidBridge::ResetEventGenerator();
    NativeBridge::ResumeApp();
    EXPECT_TRUE(AndroidBridge::HasEventGenerator());
}

}  // namespace
}  // namespace Tallivo::testing
