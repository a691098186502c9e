// The Android bridge in a real Java VM, against a recording stand-in of the plug-in class
// "com.qlv.events.Event" built for these tests: what crosses into Java, with which types, what
// comes back, how the plug-in's messages reach the host, and what a failing plug-in does.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/java/JavaClass.h"
#include "platform/java/Jvm.h"
#include "sdk/events/bridges/AndroidBridge.h"
#include "sdk/events/bridges/NativeBridge.h"
#include "sdk/events/policy/Internet.h"
#include "sdk/events/policy/Sharing.h"
#include "sdk/events/units/Ad.h"
#include "tests/sdk/events/EventsFixture.h"

namespace RovaEvents::testing {
namespace {

using platform::LogType;

// Puts a real Java class behind the bridge. The plug-in records each call as a line of text, which
// lets the tests see the arguments as Java received them.
class EventsJvm : public EventsTest {
  protected:
    // The class path has to be set before anything can start the VM, because it is taken at
    // start-up. The base fixture comes next, and the plug-in class is looked up only when the VM
    // is known to be there.
    void SetUp() override {
        // The stand-in's jar alone, whatever the game's plug-in jar holds.
        setenv("SKYFARE_JAVA_CLASSPATH", SKYFARE_EVENTS_TEST_JAR, 1);
        EventsTest::SetUp();
        ASSERT_TRUE(platform::Jvm::Available());
        plugin = platform::JavaClass(AndroidBridge::EVENT_CLASS);
        ASSERT_TRUE(plugin.IsValid());
        // Drops what starting up has logged, so the tests can count lines exactly.
        logs.clear();
    }
    // What the plug-in received since the last look, one call a line.
    std::vector<std::string> PluginCalls() const {
        // Taking the calls also empties the recording, so a second call returns only what came in
        // between.
        const std::string text = plugin.CallStatic<std::string>("takeCalls");
        std::vector<std::string> lines;
        std::size_t start = 0;
        // Both "a\nb" and "a\nb\n" give the two lines a and b: a last line without a line break is
        // kept, and a closing break adds no empty line. An empty text gives an empty list.
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    platform::JavaClass plugin;
};

// The order of the calls here is the order of the expected list further down, so a new operation
// has to be added at the same place in both.
TEST_F(EventsJvm, EveryOperationReachesItsJavaMethodWithItsTypesAndResult) {
    AndroidBridge bridge;
    bridge.NewSceneEvent();
    bridge.PauseSceneEvent();
    bridge.ResumeSceneEvent();
    bridge.ApplicationInactiveEvent();
    // Has no line in the expected list: this operation calls no recorded Java method.
    bridge.OrientationChangeEvent();
    bridge.AddAdListener("RovaEvents", "banner");
    bridge.RemoveAdListener("RovaEvents", "video");
    // The bridge adds the second argument itself; Java receives the name of the method to call
    // back, onCrossClicked, along with the object's name.
    bridge.EnableCross("Nobody");
    bridge.SetBannerVisible(true);
    EXPECT_TRUE(bridge.SetInterstitialListener("Nobody"));
    bridge.RemoveInterstitialListener();
    EXPECT_TRUE(bridge.IsInterstitialReady());
    bridge.ShowInterstitial();
    EXPECT_TRUE(bridge.setInterstitialDelay(30));
    // The refusal comes back from Java: the call with -1 is in the recording too, so the bridge
    // passes the value on without checking its range.
    EXPECT_FALSE(bridge.setInterstitialDelay(-1));
    EXPECT_EQ(bridge.getCurrentInterstitialDelay(), 45);
    EXPECT_EQ(bridge.TimeAfterInterstitial(), 12);
    bridge.ShowRewardedVideo();
    EXPECT_TRUE(bridge.IsRewardedVideoReady());
    EXPECT_TRUE(bridge.IsCommercialReady());
    EXPECT_EQ(bridge.GetBannerWidth(), 320);
    EXPECT_EQ(bridge.GetBannerHeight(), 50);
    bridge.ShowPolicyContent();
    bridge.ShowRegisterPolicyContent();
    // The bytes are the UTF-8 form of two accented letters, which shows that text from Java is not
    // cut down to ASCII.
    EXPECT_EQ(bridge.GetPrivacyUrl(), "https://privacy.test/\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(bridge.GetEulaUrl(), "https://eula.test/");
    // Java's null reads as an empty text.
    EXPECT_EQ(bridge.GetTosUrl(), "");
    // This character takes four bytes in UTF-8, but JNI's modified UTF-8 writes it as two
    // surrogates of three bytes each. The check fails if the text is passed on without a proper
    // conversion.
    EXPECT_EQ(bridge.GetRegisterText(), "register \xf0\x9f\x9a\x80");
    EXPECT_TRUE(bridge.IsPolicyReady());
    // The policy state has no Java method.
    bridge.StartGDPR();
    EXPECT_FALSE(bridge.IsPolicyShown());
    EXPECT_FALSE(bridge.IsBasePolicyRequired());
    EXPECT_FALSE(bridge.IsRegisterPolicyRequired());
    EXPECT_FALSE(bridge.IsBasePolicyAccepted());
    EXPECT_FALSE(bridge.IsRegisterPolicyAccepted());
    EXPECT_FALSE(bridge.IsRegisterPolicyRevoked());
    EXPECT_EQ(bridge.GetPolicyError(), "");
    bridge.CheckInternetAccess("http://127.0.0.1:9/");
    bridge.StartInternetChecking("http://127.0.0.1:9/", 15);
    bridge.StopInternetChecking();
    EXPECT_EQ(bridge.GetSocialNetworks(), R"(["fb", "vk"])");
    // The expected line has link before text although they are given the other way round, so the
    // order of the pairs as written here does not reach Java.
    bridge.Share("fb", {{"text", "hello"}, {"link", "https://x.test/"}});
    // An empty set of parameters arrives as an empty map, not as null.
    bridge.Share("vk", {});

    // Comparing the full list also proves the negative: the policy state queries above must leave
    // no line at all.
    EXPECT_EQ(PluginCalls(), (std::vector<std::string>{
                                 "newScene()",
                                 "pauseScene()",
                                 "resumeScene()",
                                 "applicationInactive()",
                                 "addAdListener(RovaEvents, banner)",
                                 "removeAdListener(RovaEvents, video)",
                                 "enableCross(Nobody, onCrossClicked)",
                                 "setBannerVisible(true)",
                                 "setInterstitialListener(Nobody)",
                                 "removeInterstitialListener()",
                                 "isInterstitialReady()",
                                 "showInterstitial()",
                                 "setInterstitialDelay(30)",
                                 "setInterstitialDelay(-1)",
                                 "getCurrentInterstitialDelay()",
                                 "timeAfterInterstitial()",
                                 "showRewardedVideo()",
                                 "isRewardedVideoReady()",
                                 "isCommercialInterstitialReady()",
                                 "getBannerWidth()",
                                 "getBannerHeight()",
                                 "showPolicyContent()",
                                 "showRegisterPolicyContent()",
                                 "getPrivacyUrl()",
                                 "getEulaUrl()",
                                 "getTosUrl()",
                                 "getRegisterText()",
                                 "isPolicyReady()",
                                 "checkInternetAccess(http://127.0.0.1:9/)",
                                 "startInternetChecking(http://127.0.0.1:9/, 15)",
                                 "stopInternetChecking()",
                                 "getSocialNetworks()",
                                 "share(fb, {link=https://x.test/, text=hello})",
                                 "share(vk, {})",
                             }));
    EXPECT_TRUE(Lines(LogType::Exception).empty());
}

TEST_F(EventsJvm, ThePluginsMessagesReachTheHostByName) {
    // The bridge is put in place before the host starts, so the host's own start-up calls already
    // go to the recording.
    NativeBridge::SetBridge(std::make_unique<AndroidBridge>());
    StartHost();
    EventLog events;
    // Starting the host alone makes seven calls into Java. Reading them here also clears the
    // recording.
    EXPECT_EQ(PluginCalls().size(), 7u);
    Ad::EnableCross(false);
    RovaEvents::isShowStartPopup();
    // Lets the messages caused by the calls above arrive before the internet check sends its own,
    // which keeps the order of the events below fixed.
    Frame();
    Internet::CheckInternetAccess("http://127.0.0.1:9/");
    Frame();
    EXPECT_EQ(events.raised, (std::vector<std::string>{"Ad.CrossClicked", "InterstitialLoaded",
                                                       "Internet.Succeeded"}));
    // Java returns the networks as the JSON text ["fb", "vk"]; the public call turns it into a
    // list.
    EXPECT_EQ(Sharing::GetSocialNetworks(), (std::vector<std::string>{"fb", "vk"}));
}

TEST_F(EventsJvm, AFailingPluginIsLoggedAndAnswersNothing) {
    // Switched through the class itself and not through the bridge, so it leaves no trace in the
    // bridge's log.
    plugin.CallStatic("setFailing", true);
    AndroidBridge bridge;
    // Needed for the trace line checked below, which shows the answer given in place of a result.
    bridge.DebugMode(true);
    EXPECT_NO_THROW(bridge.ShowInterstitial());
    // A call that threw yields the empty value of its type: false, 0 or an empty text.
    EXPECT_FALSE(bridge.IsInterstitialReady());
    EXPECT_EQ(bridge.GetBannerWidth(), 0);
    EXPECT_EQ(bridge.GetPrivacyUrl(), "");
    bridge.AddAdListener("RovaEvents", "banner");
    // One exception for each of the five bridge calls made while the plug-in was failing: show,
    // ready, width, address and listener.
    EXPECT_EQ(Lines(LogType::Exception).size(), 5u);
    EXPECT_EQ(CountLines(LogType::Exception, "plug-in failure in showInterstitial()"), 1);
    // Adding a listener logs this error in addition to the exception.
    EXPECT_TRUE(LoggedExactly(LogType::Error, "RovaEvents: EXCEPTION AT ADD LISTENER"));
    EXPECT_TRUE(
        LoggedExactly(LogType::Log, "RovaEvents: Call Android. IsInterstitialReady: False"));
    // The class stays found: the next call goes through once the plug-in recovers.
    plugin.CallStatic("setFailing", false);
    EXPECT_TRUE(bridge.IsInterstitialReady());
}

}  // namespace
}  // namespace RovaEvents::testing
