// The bridges' debug lines and guards: every operation of the contract writes its line when
// DebugMode is on, and without a plug-in the Android bridge answers false, 0 or an empty text,
// logged, and never throws.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/Screen.h"
#include "sdk/events/bridges/AndroidBridge.h"
#include "sdk/events/bridges/MacBridge.h"
#include "sdk/events/bridges/MockBridge.h"
#include "sdk/events/bridges/NativeBridge.h"
#include "sdk/events/bridges/UWPBridge.h"
#include "sdk/events/bridges/iOSBridge.h"
#include "sdk/events/bridges/tvOSBridge.h"
#include "tests/support/HeadlessEngine.h"

namespace RovaEvents::testing {
namespace {

using platform::LogType;

// One operation of the contract and the line it writes after the platform's prefix.
struct Operation {
    // Takes the bridge through its interface, so one table serves every platform. Where an
    // operation returns a value, the lambda also checks it, so a single pass tests both the logged
    // line and the empty answer.
    std::function<void(INativeBridge&)> call;
    // The exact text for the bridges that only write lines. The Android test also looks at how it
    // begins, to pick out the rows that bridge treats differently.
    std::string line;
};

// Every operation but DebugMode, in slot order. The policy state lines (StartGDPR to
// GetPolicyError) are the rows the Android bridge writes untagged.
const std::vector<Operation>& Contract() {
    // Both the calls and the expected lines are produced by walking this one list, so a new row
    // extends the two together. Rows ending in a value, such as "IsInterstitialReady: False", hold
    // only while the bridge gives its empty answer, and the orientation row needs the orientation
    // that SetUp chooses.
    static const std::vector<Operation> operations = {
        {[](INativeBridge& b) { b.NewSceneEvent(); }, "NewSceneEvent"},
        {[](INativeBridge& b) { b.PauseSceneEvent(); }, "PauseSceneEvent"},
        {[](INativeBridge& b) { b.ResumeSceneEvent(); }, "ResumeSceneEvent"},
        {[](INativeBridge& b) { b.ApplicationInactiveEvent(); }, "ApplicationInactiveEvent"},
        {[](INativeBridge& b) { b.OrientationChangeEvent(); },
         "OrientationChangeEvent. orientation: LandscapeLeft"},
        {[](INativeBridge& b) { b.AddAdListener("RovaEvents", "banner"); },
         "AddAdListener. objectName: RovaEvents; bannerType: banner"},
        {[](INativeBridge& b) { b.RemoveAdListener("RovaEvents", "video"); },
         "RemoveAdListener. objectName: RovaEvents; bannerType: video"},
        {[](INativeBridge& b) { b.EnableCross("RovaEvents"); },
         "EnableCross. objectName: RovaEvents"},
        {[](INativeBridge& b) { b.SetBannerVisible(true); }, "SetBannerVisible to True"},
        {[](INativeBridge& b) { EXPECT_FALSE(b.SetInterstitialListener("RovaEvents")); },
         "SetInterstitialListener. objectName: RovaEvents"},
        {[](INativeBridge& b) { b.RemoveInterstitialListener(); }, "RemoveInterstitialListener"},
        {[](INativeBridge& b) { EXPECT_FALSE(b.IsInterstitialReady()); },
         "IsInterstitialReady: False"},
        {[](INativeBridge& b) { b.ShowInterstitial(); }, "ShowInterstitial"},
        {[](INativeBridge& b) { EXPECT_FALSE(b.setInterstitialDelay(30)); },
         "setInterstitialDelay: False"},
        {[](INativeBridge& b) { EXPECT_EQ(b.getCurrentInterstitialDelay(), 0); },
         "getCurrentInterstitialDelay: 0"},
        {[](INativeBridge& b) { EXPECT_EQ(b.TimeAfterInterstitial(), 0); },
         "TimeAfterInterstitial: 0"},
        {[](INativeBridge& b) { b.ShowRewardedVideo(); }, "ShowRewardedVideo"},
        {[](INativeBridge& b) { EXPECT_FALSE(b.IsRewardedVideoReady()); },
         "IsRewardedVideoReady: False"},
        {[](INativeBridge& b) { EXPECT_FALSE(b.IsCommercialReady()); },
         "IS_COMMERCIAL_READY: False"},
        {[](INativeBridge& b) { EXPECT_EQ(b.GetBannerWidth(), 0); }, "GetBannerWidth"},
        {[](INativeBridge& b) { EXPECT_EQ(b.GetBannerHeight(), 0); }, "GetBannerHeight"},
        {[](INativeBridge& b) { b.ShowPolicyContent(); }, "ShowPolicyContent"},
        {[](INativeBridge& b) { b.ShowRegisterPolicyContent(); }, "ShowRegisterPolicyContent"},
        {[](INativeBridge& b) { EXPECT_EQ(b.GetPrivacyUrl(), ""); }, "GetPrivacyUrl"},
        {[](INativeBridge& b) { EXPECT_EQ(b.GetEulaUrl(), ""); }, "GetEulaUrl"},
        {[](INativeBridge& b) { EXPECT_EQ(b.GetTosUrl(), ""); }, "GetTosUrl"},
        {[](INativeBridge& b) { EXPECT_EQ(b.GetRegisterText(), ""); }, "GetRegisterText"},
        {[](INativeBridge& b) { EXPECT_FALSE(b.IsPolicyReady()); }, "IsPolicyReady: False"},
        {[](INativeBridge& b) { b.StartGDPR(); }, "StartGDPR"},
        {[](INativeBridge& b) { EXPECT_FALSE(b.IsPolicyShown()); }, "IsPolicyShown"},
        {[](INativeBridge& b) { EXPECT_FALSE(b.IsBasePolicyRequired()); }, "IsBasePolicyRequired"},
        {[](INativeBridge& b) { EXPECT_FALSE(b.IsRegisterPolicyRequired()); },
         "IsRegisterPolicyRequired"},
        {[](INativeBridge& b) { EXPECT_FALSE(b.IsBasePolicyAccepted()); }, "IsBasePolicyAccepted"},
        {[](INativeBridge& b) { EXPECT_FALSE(b.IsRegisterPolicyAccepted()); },
         "IsRegisterPolicyAccepted"},
        {[](INativeBridge& b) { EXPECT_FALSE(b.IsRegisterPolicyRevoked()); },
         "IsRegisterPolicyRevoked"},
        {[](INativeBridge& b) { EXPECT_EQ(b.GetPolicyError(), ""); }, "GetPolicyError"},
        {[](INativeBridge& b) { b.CheckInternetAccess("http://127.0.0.1/"); },
         "CheckInternetAccess"},
        {[](INativeBridge& b) { b.StartInternetChecking("http://127.0.0.1/", 5); },
         "StartInternetChecking"},
        {[](INativeBridge& b) { b.StopInternetChecking(); }, "StopInternetChecking"},
        {[](INativeBridge& b) { EXPECT_EQ(b.GetSocialNetworks(), ""); }, "GetSocialNetworks"},
        {[](INativeBridge& b) {
             // Neither the network nor the fields passed here appear in the line; the row expects
             // the bare operation name.
             b.Share("fb", {{"text", "hi"}});
         },
         "Share"},
    };
    return operations;
}

// rfind with position 0 matches only at the start of the line. Two of the names are shortened on
// purpose: "IsBasePolicy" covers the Required and Accepted rows, "IsRegisterPolicy" covers
// Required, Accepted and Revoked, which makes eight rows in all. "IsPolicyReady: False" is not
// among them and is expected with the usual tag.
bool IsPolicyState(const std::string& line) {
    for (const char* name :
         {"StartGDPR", "IsPolicyShown", "IsBasePolicy", "IsRegisterPolicy", "GetPolicyError"})
        if (line.rfind(name, 0) == 0) return true;
    return false;
}

// Runs the whole contract against one bridge and hands back the plain log lines it caused, for the
// tests to compare with lines built from the same table.
class EventsBridgeLines : public platform::HeadlessEngineTest {
  protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        // The OrientationChangeEvent row prints the current orientation, so it has to be a known
        // one before any bridge is called.
        platform::Screen::orientation(platform::ScreenOrientation::LandscapeLeft);
    }
    // The lines of one platform's bridge, every operation called once.
    std::vector<std::string> LinesOf(INativeBridge& bridge) {
        // Drops what construction or DebugMode may have logged, so that the result holds the
        // operations' lines alone.
        logs.clear();
        for (const Operation& operation : Contract()) operation.call(bridge);
        // Only lines of type Log are returned. Exceptions and errors stay in the captured log,
        // where the Android test counts them afterwards.
        return Lines(LogType::Log);
    }
};

// Compares complete lists, so a missing, repeated or reordered line fails as well as a wrong text.
// The same bridge then runs once more with debug off and must write no plain line, while the
// answers in the table are checked a second time.
TEST_F(EventsBridgeLines, EveryLineBridgeWritesOneLinePerOperationWithItsPrefix) {
    struct Platform {
        std::unique_ptr<INativeBridge> bridge;
        std::string prefix;
    };
    std::vector<Platform> platforms;
    platforms.push_back({std::make_unique<iOSBridge>(), "Call iOS. "});
    platforms.push_back({std::make_unique<tvOSBridge>(), "Call tvOS. "});
    platforms.push_back({std::make_unique<MacBridge>(), "Call macOS. "});
    platforms.push_back({std::make_unique<UWPBridge>(), "Call UWP. "});
    platforms.push_back({std::make_unique<MockBridge>(), "Call Mock. "});
    for (Platform& platform : platforms) {
        std::vector<std::string> expected;
        // The tag, the platform's prefix and the row's text are joined in that order; the first
        // row on iOS becomes "RovaEvents: Call iOS. NewSceneEvent".
        for (const Operation& operation : Contract())
            expected.push_back("RovaEvents: " + platform.prefix + operation.line);
        // Has to come before LinesOf, which clears the log and then calls the operations at once.
        platform.bridge->DebugMode(true);
        EXPECT_EQ(LinesOf(*platform.bridge), expected) << platform.prefix;
        platform.bridge->DebugMode(false);
        EXPECT_TRUE(LinesOf(*platform.bridge).empty()) << platform.prefix;
    }
}

// Builds the expected log row by row, since this bridge departs from the table in several places,
// and counts along the way how many rows should have ended in a failed Java call.
TEST_F(EventsBridgeLines, WithoutJavaTheAndroidBridgeAnswersNothingAndLogsEachFailure) {
    // Set before the bridge exists, so that no call can find a Java library. The last argument
    // makes the value replace one already present in the environment.
    setenv("SKYFARE_LIBJVM", "/nonexistent/libjvm.so", 1);
    AndroidBridge bridge;
    bridge.DebugMode(true);
    // Declared outside the macro, because EXPECT_NO_THROW runs its statement in a block of its own
    // and the lines are needed after it.
    std::vector<std::string> lines;
    EXPECT_NO_THROW(lines = LinesOf(bridge));
    // Asked after the whole contract has run, so it also shows that none of those calls made the
    // class available.
    EXPECT_FALSE(AndroidBridge::HasEventClass());

    std::vector<std::string> expected;
    // Of the 41 rows, the eight policy state rows and the orientation row are left out, which
    // leaves 32 expected exceptions.
    int javaCalls = 0;
    for (const Operation& operation : Contract()) {
        if (operation.line == "NewSceneEvent") {
            // This operation has its own wording: one line naming the Java method and a second
            // giving the return type, in place of the table's text.
            expected.push_back(
                "RovaEvents: Call Android. NewScene. From: "
                "com.qlv.events.Event.newScene");
            expected.push_back("RovaEvents: Call Android. Type: Boolean");
        } else if (IsPolicyState(operation.line)) {
            // Untagged: straight to the platform log.
            expected.push_back("Call Android. " + operation.line);
            // Also skips the counter below: these rows are expected to log their line and no
            // exception.
            continue;
        } else {
            // The announcement comes before the ordinary line, so adding a listener gives two
            // lines where removing one gives a single line.
            if (operation.line.rfind("AddAdListener", 0) == 0)
                expected.push_back("RovaEvents: TRYING TO ADD LISTENER");
            expected.push_back("RovaEvents: Call Android. " + operation.line);
        }
        // The orientation row writes its line but is expected to log no exception, so it is not
        // counted.
        if (operation.line.rfind("OrientationChangeEvent", 0) != 0) ++javaCalls;
    }
    EXPECT_EQ(lines, expected);
    // Each Java call that could not be made is one logged exception.
    EXPECT_EQ(static_cast<int>(Lines(LogType::Exception).size()), javaCalls);
    // One error for the whole contract: only adding a listener reports its failure this way, in
    // addition to the exception.
    EXPECT_EQ(Lines(LogType::Error),
              std::vector<std::string>{"RovaEvents: EXCEPTION AT ADD LISTENER"});
}

// With debug off the ordinary "Call Android." lines disappear, but the announcement and the error
// remain. Removing the listener adds nothing to either list, so each holds exactly one entry.
TEST_F(EventsBridgeLines, TheAndroidBridgeAnnouncesEachListenerItAddsAlsoWithDebugOff) {
    setenv("SKYFARE_LIBJVM", "/nonexistent/libjvm.so", 1);
    AndroidBridge bridge;
    bridge.DebugMode(false);
    logs.clear();
    bridge.AddAdListener("RovaEvents", "banner");
    bridge.RemoveAdListener("RovaEvents", "banner");
    EXPECT_EQ(Lines(LogType::Log), std::vector<std::string>{"RovaEvents: TRYING TO ADD LISTENER"});
    EXPECT_EQ(Lines(LogType::Error),
              std::vector<std::string>{"RovaEvents: EXCEPTION AT ADD LISTENER"});
}

TEST_F(EventsBridgeLines, TheFacadeFallsBackToTheMockWithoutJava) {
    setenv("SKYFARE_LIBJVM", "/nonexistent/libjvm.so", 1);
    // Clears any bridge installed earlier, so that the next access has to choose one itself.
    NativeBridge::SetBridge(nullptr);
    // The cast gives null for any other bridge type, so a non-null result proves that the mock was
    // chosen.
    EXPECT_NE(dynamic_cast<MockBridge*>(&NativeBridge::Bridge()), nullptr);
    NativeBridge::SetDebugMode(true);
    EXPECT_TRUE(NativeBridge::GetDebugMode());
    // Keeps anything logged while switching debug on out of the exact comparison below.
    logs.clear();
    EXPECT_FALSE(NativeBridge::IsInterstitialReady());
    EXPECT_EQ(Lines(LogType::Log),
              std::vector<std::string>{"RovaEvents: Call Mock. IsInterstitialReady: False"});
    // The installed bridge is class-wide and would outlive this test with its debug mode on.
    NativeBridge::SetBridge(nullptr);
}

}  // namespace
}  // namespace RovaEvents::testing
