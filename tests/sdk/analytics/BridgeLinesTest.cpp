// The line-only bridges of the platforms without a reachable plug-in, and the facade over the
// bridge in use.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "sdk/analytics/bridges/MacBridge.h"
#include "sdk/analytics/bridges/MockBridge.h"
#include "sdk/analytics/bridges/NativeBridge.h"
#include "sdk/analytics/bridges/NativeInfo.h"
#include "sdk/analytics/bridges/UWPBridge.h"
#include "sdk/analytics/bridges/iOSBridge.h"
#include "sdk/analytics/bridges/tvOSBridge.h"
#include "tests/sdk/analytics/AnalyticsFixture.h"

namespace Tallivo::testing {
namespace {

using platform::LogType;
using AnalyticsBridgeLines = AnalyticsTest;

// Every operation once, with small arguments.
void CallAll(INativeBridge& b) {
    // Shared by every overload that takes data, so each of their lines ends in the same {"k":"v"}.
    // The calls below run in the order of kAndroidStyleLines, one line to a call; a call added or
    // moved here needs the same change in that table.
    const EventData data{{"k", "v"}};
    b.StartApp();
    b.PauseApp();
    b.StartScene(1, "city");
    b.ButtonClick("play");
    b.GameOver("career");
    b.LootAppend("coins", 5);
    // The target "speed" does not show in the expected line, which has only the name and the
    // volume.
    b.LootConsume("coins", 4, "speed");
    b.StartLevel("l1", "m");
    b.LevelWin("l1", "m");
    b.LevelLose("l1", "m");
    b.InappShopButtonClick();
    b.InappItemButtonClick("pack", "sku");
    b.InappPurchaseCompleted("sku");
    b.InappPurchaseFailed("sku");
    b.InappPurchaseCancelled("sku");
    b.InappPurchaseRefunded("sku");
    b.InappPurchaseRestored(true);
    b.LogEvent("e");
    b.LogEvent("e", data);
    b.LogTimedEvent("t");
    b.LogTimedEvent("t", data);
    b.EndTimedEvent("t");
    b.SetCustomData(data);
    b.TLlogRevenue("p", 1.5f, 2);
    b.TLlogRevenueWithData("p", 1, 1, "t", "r", "d");
    b.SetProperty("tier", "gold");
    b.SetPropertyOnce("tier", "gold");
    b.UnsetProperty("tier");
    b.AddValue(2, "xp");
    b.AppendProperty("a", "b");
    b.PrependProperty("a", "b");
    b.SetUserProperties("{}");
    b.ClearUserProperties();
}

// Takes the lines by value, so the shared table stays as it is for the next caller. No separator
// is added: the prefix must end in its own space, as in "Tallivo: Call Mock. " + "StartApp".
std::vector<std::string> Prefixed(const std::string& prefix, std::vector<std::string> lines) {
    for (auto& line : lines) line = prefix + line;
    return lines;
}

// The lines of the Android contract, after the platform's "Call X. ".
const std::vector<std::string> kAndroidStyleLines = {
    "StartApp",
    "PauseApp",
    "StartScene with ID: 1 and name: city",
    "ButtonClick with name: play",
    "GameOver with mode: career",
    "LootAppend. name: coins volume: 5",
    "LootConsume. name: coins volume: 4",
    "StartLevel. name: l1 mode: m",
    "LevelWin. name: l1 mode: m",
    "LevelLose. name: l1 mode: m",
    "InappShopButtonClick",
    "InappItemButtonClick. name: pack inappItemID: sku",
    "InappPurchaseCompleted. inappItemID: sku",
    "InappPurchaseFailed. inappItemID: sku",
    "InappPurchaseCancelled. inappItemID: sku",
    "InappPurchaseRefunded. inappItemID: sku",
    "InappPurchaseRestored. result: True",
    "LogEvent. name: e",
    "LogEvent. name: e data: {\"k\":\"v\"}",
    "LogTimedEvent. name: t",
    "LogTimedEvent. name: t data: {\"k\":\"v\"}",
    "EndTimedEvent. name: t",
    "SetCustomData. data: {\"k\":\"v\"}",
    "TLlogRevenue",
    "TLlogRevenueWithData",
    "SetProperty",
    "SetPropertyOnce",
    "UnsetProperty",
    "AddValue",
    "AppendProperty",
    "PrependProperty",
    "SetUserProperties",
    "ClearUserProperties",
};

TEST_F(AnalyticsBridgeLines, LineBridgesWriteNothingOutsideDebugMode) {
    std::vector<std::unique_ptr<INativeBridge>> bridges;
    bridges.push_back(std::make_unique<MockBridge>());
    bridges.push_back(std::make_unique<UWPBridge>());
    bridges.push_back(std::make_unique<iOSBridge>());
    bridges.push_back(std::make_unique<tvOSBridge>());
    bridges.push_back(std::make_unique<MacBridge>());
    // Debug mode is left as the constructors set it, so this also pins down that a new bridge
    // starts with it off.
    for (auto& bridge : bridges) CallAll(*bridge);
    // Looks at the raw log and not just at Lines(LogType::Log), so a warning or an exception would
    // fail the case too.
    EXPECT_TRUE(logs.empty());
}

TEST_F(AnalyticsBridgeLines, MockAndWindowsStoreWriteTheAndroidLines) {
    MockBridge mock;
    mock.DebugMode(true);
    CallAll(mock);
    UWPBridge uwp;
    uwp.DebugMode(true);
    CallAll(uwp);
    // Both bridges write to one log, so the expected list is all of the mock's lines followed by
    // all of the UWP ones, in the order the two were run.
    std::vector<std::string> expected = Prefixed("Tallivo: Call Mock. ", kAndroidStyleLines);
    for (const auto& line : Prefixed("Tallivo: Call UWP. ", kAndroidStyleLines))
        expected.push_back(line);
    EXPECT_EQ(Lines(LogType::Log), expected);
}

TEST_F(AnalyticsBridgeLines, MockAlsoAnswersResumeAndTheInfoGetters) {
    MockBridge mock;
    mock.DebugMode(true);
    mock.ResumeApp();
    // These checks also make the calls, so their order here is the order of the lines expected
    // below.
    EXPECT_EQ(mock.GetAppID(), "");
    EXPECT_EQ(mock.GetURL(), "");
    EXPECT_EQ(mock.GetDeviceInfo(), "");
    EXPECT_EQ(mock.GetGeoInfo(), "");
    EXPECT_EQ(mock.GetAppInfo(), "");
    EXPECT_EQ(Lines(LogType::Log),
              Prefixed("Tallivo: Call Mock. ", {"ResumeApp", "GetAppID", "GetURL", "GetDeviceInfo",
                                                "GetGeoInfo", "GetAppInfo"}));
}

// Here the property and revenue calls print their arguments, where the Android wording gives just
// the operation's name. ButtonClick keeps the Android wording.
TEST_F(AnalyticsBridgeLines, iOSNamesThePropertiesAndTheProduct) {
    iOSBridge ios;
    ios.DebugMode(true);
    ios.SetProperty("tier", "gold");
    ios.SetUserProperties("{}");
    // 1.5 has an exact binary form, so the float prints as "1.5" with no rounding digits.
    ios.TLlogRevenue("p", 1.5f, 2);
    ios.ButtonClick("play");
    EXPECT_EQ(Lines(LogType::Log),
              Prefixed("Tallivo: Call iOS. ", {"SetProperty. Property: tier Value: gold",
                                               "SetUserProperties. Properties: {}",
                                               "TLlogRevenue. ProductID: p price: 1.5 quantity: 2",
                                               "ButtonClick with name: play"}));
}

// Seven calls, two lines: the plain event, the timed events and the custom data stay silent even
// in debug mode.
TEST_F(AnalyticsBridgeLines, tvOSWritesOnlyTheCustomEventWithData) {
    tvOSBridge tv;
    tv.DebugMode(true);
    const EventData data{{"k", "v"}};
    tv.LogEvent("e");
    tv.LogEvent("e", data);
    tv.LogTimedEvent("t");
    tv.LogTimedEvent("t", data);
    tv.EndTimedEvent("t");
    tv.SetCustomData(data);
    // Comes last to show that debug mode is still on and that the silence belongs to the calls
    // before it.
    tv.GameOver("career");
    EXPECT_EQ(Lines(LogType::Log),
              Prefixed("Tallivo: Call tvOS. ",
                       {"_TLcustom. name: e data: {\"k\":\"v\"}", "GameOver with mode: career"}));
}

// The two logs are told apart by their text: lines for the platform log start with "Call macOS. ",
// those for the SDK log with "Tallivo: " before it.
TEST_F(AnalyticsBridgeLines, macOSWritesToThePlatformLogButPropertiesToTheSdkLog) {
    MacBridge mac;
    mac.DebugMode(true);
    const EventData data{{"k", "v"}};
    // Of these five event calls just the LogEvent with data leaves a line, under the name
    // _TLcustom.
    mac.LogEvent("e");
    mac.LogEvent("e", data);
    mac.LogTimedEvent("t", data);
    mac.EndTimedEvent("t");
    mac.SetCustomData(data);
    mac.StartApp();
    mac.SetProperty("tier", "gold");
    mac.ClearUserProperties();
    // The prefixes differ from line to line, so the list is written out in full instead of going
    // through Prefixed. Lines from both routes stay in the order of the calls.
    EXPECT_EQ(Lines(LogType::Log),
              (std::vector<std::string>{"Call macOS. _TLcustom. name: e data: {\"k\":\"v\"}",
                                        "Call macOS. StartApp", "Tallivo: Call macOS. SetProperty",
                                        "Tallivo: Call macOS. ClearUserProperties"}));
}

TEST_F(AnalyticsBridgeLines, FacadeForwardsAndResumeStartsAgain) {
    NativeBridge::SetDebugMode(true);
    // Resuming has no call of its own on the bridge: it arrives as a second way to StartApp, so a
    // bridge's StartApp must bear being called more than once.
    NativeBridge::ResumeApp();
    NativeBridge::LootConsume("coins", 4, "speed");
    NativeBridge::LogEvent("e", EventData{{"k", "v"}});
    // The recorder shows all the arguments, so the target that the debug lines leave out is
    // checked here.
    EXPECT_EQ(Calls(), (CallList{"DebugMode(true)", "StartApp()", "LootConsume(coins, 4, speed)",
                                 "LogEvent(e, {k=v})"}));
    // Read from the bridge in use, since the facade hands the flag on to it.
    EXPECT_TRUE(NativeBridge::Bridge().DebugMode());
}

TEST_F(AnalyticsBridgeLines, FacadeGettersReadTheNativeInfo) {
    // SetParams supplies the app ID; the other four values are assigned directly to static fields.
    NativeInfo::SetParams("app-1");
    NativeInfo::statUrl = "https://stats.test";
    NativeInfo::deviceInfo = "device";
    NativeInfo::geoInfo = "geo";
    NativeInfo::appInfo = "info";
    EXPECT_EQ(NativeBridge::GetAppID(), "app-1");
    EXPECT_EQ(NativeBridge::GetURL(), "https://stats.test");
    EXPECT_EQ(NativeBridge::GetDeviceInfo(), "device");
    EXPECT_EQ(NativeBridge::GetGeoInfo(), "geo");
    EXPECT_EQ(NativeBridge::GetAppInfo(), "info");
    // The getters answer from NativeInfo alone. A getter that asked the bridge would leave a call
    // in the recorder.
    EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace Tallivo::testing
