// The simulated network beside its ad units: the banner and its cross, consent, sharing,
// connectivity against a real local server, and a settings file it cannot use.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/java/JavaObject.h"
#include "tests/platform/net/LocalHttpServer.h"
#include "tests/plugins/java/AdNetworkFixture.h"

namespace skyfare_test {
namespace {

using Strings = std::vector<std::string>;
using Json = nlohmann::json;

// Drives the simulated network's services through the plug-in's static Java methods and compares
// two results: the messages a scene object receives and the state desktopScreen reports. A case
// starts a network on patched settings, adds its listeners, makes its calls, then delivers.
// Received hands over what came since its last call, so cases call it once to discard load
// messages before an exact comparison. Simulated time moves through Advance, while connectivity
// answers come from HTTP requests in real time and have to be waited for. The settings cases feed
// in files the network must refuse and check the reported error and, for the parameterized ones,
// that calls stay harmless.
std::string Policy(const std::string& event, const std::string& type) {
    return R"(onPolicyHandler {"event":")" + event + R"(","type":")" + type + R"("})";
}

// The banner needs both conditions, and here it is wanted first and loaded second. The cross
// follows the banner: it can be enabled early, but a click counts only while the banner is up.
TEST_F(AdNetworkTest, TheBannerShowsWhenLoadedAndWantedAndItsCrossCallsBack) {
    Start();
    ASSERT_TRUE(Call<bool>("addAdListener", "RovaEvents", "banner"));
    Call("setBannerVisible", true);
    Call("enableCross", "RovaEvents", "onCrossClicked");
    Call("desktopClickCross");
    Deliver();
    EXPECT_EQ(Received(), Strings{}) << "no cross before the banner is up";
    EXPECT_EQ(Screen()["banner"],
              Json::parse(R"({"visible": false, "width": 0, "height": 0, "cross": false})"));

    // The base settings load the banner after 1 s, reached here in four ticks of 0.25 s. It is
    // already wanted, so ready and imp arrive together, in that order.
    Advance(1);
    EXPECT_EQ(Received(), (Strings{AdEvent("banner", "ready"), AdEvent("banner", "imp")}));
    EXPECT_EQ(Screen()["banner"],
              Json::parse(R"({"visible": true, "width": 320, "height": 50, "cross": true})"));
    Call("desktopClickCross");
    Deliver();
    EXPECT_EQ(Received(), Strings{"onCrossClicked"});

    // The callback stays enabled while the banner is hidden, yet the click must send nothing.
    Call("setBannerVisible", false);
    Call("desktopClickCross");
    Deliver();
    EXPECT_EQ(Received(), Strings{});
    EXPECT_EQ(Screen()["banner"]["visible"], false);
    EXPECT_EQ(Call<int>("getBannerWidth"), 320) << "a hidden banner keeps its size";
    // The banner is still loaded, so coming back sends a new imp without a second ready.
    Call("setBannerVisible", true);
    Deliver();
    EXPECT_EQ(Received(), Strings{AdEvent("banner", "imp")}) << "each time it comes back";
}

TEST_F(AdNetworkTest, TheConsentDialogWaitsForThePlayersAnswer) {
    // With no load delay the interstitial is ready before the dialog opens, so that only the open
    // dialog can be what keeps it off the screen later.
    Start({{"interstitial", {{"loadDelay", 0}}}});
    ASSERT_TRUE(Call<bool>("addAdListener", "RovaEvents", "policy"));
    ASSERT_TRUE(Call<bool>("addAdListener", "RovaEvents", "interstitial"));
    EXPECT_TRUE(Call<bool>("isPolicyReady"));
    EXPECT_EQ(Call<std::string>("getPrivacyUrl"), "local/privacy");
    EXPECT_EQ(Call<std::string>("getEulaUrl"), "local/eula");
    EXPECT_EQ(Call<std::string>("getTosUrl"), "local/tos");
    EXPECT_EQ(Call<std::string>("getRegisterText"), "Sign up");
    // Loads the interstitial; the Received after it throws away the messages of the set-up.
    Advance(1);
    Received();

    Call("desktopAnswerConsent", true);  // no dialog open: nothing to answer
    Call("showPolicyContent");
    Call("showRegisterPolicyContent");  // one dialog at a time
    Call("showInterstitial");           // and no ad over it
    Deliver();
    // Three calls asked for something on screen and one message came back: a second dialog would
    // have added a shown for register, an ad an imp.
    EXPECT_EQ(Received(), Strings{Policy("shown", "gdpr")});
    EXPECT_EQ(Screen()["consent"]["open"], true);
    EXPECT_EQ(Screen()["interstitial"]["open"], false);

    // An answer frees the screen at once: the register dialog opens with no tick or delivery in
    // between. True becomes accepted and false revoked, each under the type of the dialog that was
    // open.
    Call("desktopAnswerConsent", true);
    Call("showRegisterPolicyContent");
    Call("desktopAnswerConsent", false);
    Deliver();
    EXPECT_EQ(Received(), (Strings{Policy("accepted", "gdpr"), Policy("shown", "register"),
                                   Policy("revoked", "register")}));
    EXPECT_EQ(Screen()["consent"]["open"], false);
}

TEST_F(AdNetworkTest, TheConsentDialogAskedForUnderAnAdOpensWhenTheAdCloses) {
    // Without auto-close the ad stays up until desktopClose, so the request for the dialog is sure
    // to fall under an open ad.
    Start({{"interstitial", {{"loadDelay", 0}}}}, /*autoClose=*/false);
    ASSERT_TRUE(Call<bool>("addAdListener", "RovaEvents", "policy"));
    ASSERT_TRUE(Call<bool>("addAdListener", "RovaEvents", "interstitial"));
    Advance(1);
    Received();
    Call("showInterstitial");
    Call("showPolicyContent");
    Deliver();
    EXPECT_EQ(Received(), Strings{AdEvent("interstitial", "imp")});
    EXPECT_EQ(Screen()["consent"]["open"], false) << "never over an ad";

    Advance(3);  // the close button wakes
    Received();
    // One close gives two messages in a fixed order. The ad reports closed first, and then the
    // dialog that was kept waiting opens, without another showPolicyContent.
    Call("desktopClose");
    Deliver();
    EXPECT_EQ(Received(), (Strings{AdEvent("interstitial", "closed"), Policy("shown", "gdpr")}));
    EXPECT_EQ(Screen()["consent"]["open"], true);
    EXPECT_EQ(Screen()["interstitial"]["open"], false);
}

TEST_F(AdNetworkTest, ConsentThatIsNotAskedCountsAsAccepted) {
    Start({{"consent", {{"show", false}}}, {"policy", {{"type", "ccpa"}}}});
    ASSERT_TRUE(Call<bool>("addAdListener", "RovaEvents", "policy"));
    Call("showPolicyContent");
    Deliver();
    // Nothing was discarded before this, so the ready message is still in the list. No shown comes
    // between the two, because the dialog never opens.
    EXPECT_EQ(Received(), (Strings{Policy("ready", "ccpa"), Policy("accepted", "ccpa")}));
    EXPECT_EQ(Screen()["consent"]["open"], false);
}

TEST_F(AdNetworkTest, SharingAnswersWithTheResultTheSettingsGive) {
    // The configured error applies to vk, which is on the list of networks. A name off the list
    // gets its own error text instead of "offline".
    Start({{"sharing", {{"result", "error"}, {"errorText", "offline"}}}});
    EXPECT_EQ(Call<std::string>("getSocialNetworks"), R"(["fb", "vk"])");
    ASSERT_TRUE(Call<bool>("addAdListener", "RovaEvents", "sharing"));
    Call("share", "vk", std::map<std::string, std::string>{{"text", "hi"}});
    Call("share", "mail", std::map<std::string, std::string>{});
    // A null reference has no C++ type to derive a Java signature from, so the class is named
    // here. The network must answer a null name like an unknown one, reporting it as empty text.
    Call("share", platform::JavaObject::Null("java.lang.String"),
         platform::JavaObject::Null("java.util.HashMap"));
    Deliver();
    EXPECT_EQ(
        Received(),
        (Strings{
            R"(onShareHandler {"network":"vk","result":"error","errorText":"offline"})",
            R"(onShareHandler {"network":"mail","result":"error","errorText":"unknown network: mail"})",
            R"(onShareHandler {"network":"","result":"error","errorText":"unknown network: "})"}));
}

TEST_F(AdNetworkTest, ASharedPostToAListedNetworkCompletes) {
    Start();
    ASSERT_TRUE(Call<bool>("addAdListener", "RovaEvents", "sharing"));
    Call("share", "fb", std::map<std::string, std::string>{{"text", "hi"}});
    Deliver();
    EXPECT_EQ(Received(),
              Strings{R"(onShareHandler {"network":"fb","result":"complete","errorText":""})"});
}

// Checks against a server on this machine. Requests run in real time beside the simulated clock,
// and the handlers run on the server's own threads.
class Connectivity : public AdNetworkTest {
  protected:
    // The order matters: the routes are in place before the server starts, and the listener is
    // added after Start, because Start resets the network and a reset forgets its listeners.
    void SetUp() override {
        AdNetworkTest::SetUp();
        server.routes().Get("/ping", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = 204;
        });
        // Holds the request until the gate opens, so the caller's time-out decides the answer.
        server.routes().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            slowAnswer.WaitOpen();
            res.status = 204;
        });
        server.Start();
        // A port that was free a moment ago and has no listener now.
        LocalHttpServer gone;
        gone.Start();
        closedPort = gone.Url("/ping");
        gone.Stop();
        Start();
        ASSERT_TRUE(Call<bool>("addAdListener", "RovaEvents", "internet"));
    }
    // A handler may still be waiting in /slow. Opening the gate first lets it return, so that
    // stopping the server does not have to wait for it.
    void TearDown() override {
        slowAnswer.Open();
        AdNetworkTest::TearDown();
    }
    // Declared before the server, which stops (and so leaves them alone) first.
    Gate slowAnswer;
    // Atomic because the /ping handler counts on a server thread while the test thread reads.
    std::atomic<int> hits{0};
    LocalHttpServer server;
    std::string closedPort;
};

TEST_F(Connectivity, ACheckAsksTheUrlForRealAndAnswersTrueOrFalse) {
    struct Case {
        std::string url;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {server.Url("/ping"), "true"},
        // Any HTTP answer means the network is there.
        {server.Url("/missing"), "true"},
        {closedPort, "false"},
        {"ftp://127.0.0.1/ping", "false"},
        {"not a url", "false"},
        // Held past the settings' time-out of 1 s.
        {server.Url("/slow"), "false"},
    };
    // The answer does not name its URL, so each one is awaited before the next check goes out.
    for (const Case& c : cases) {
        Call("checkInternetAccess", c.url);
        EXPECT_EQ(WaitForMessage(), Strings{"onInternetConnection " + c.answer}) << c.url;
    }
    // Of the six checks only the first reaches the /ping handler; /missing is answered by the
    // server without it.
    EXPECT_EQ(hits.load(), 1);
}

TEST_F(Connectivity, RepeatedChecksFollowTheSimulatedClockUntilStopped) {
    // The interval is 2 simulated seconds. The first check needs no tick; the second is due once
    // 1.5 s and 0.5 s have been stepped.
    Call("startInternetChecking", server.Url("/ping"), 2);
    EXPECT_EQ(WaitForMessage(), Strings{"onInternetConnection true"}) << "the first at once";
    Advance(1.5);
    EXPECT_EQ(hits.load(), 1);
    Advance(0.5);
    EXPECT_EQ(WaitForMessage(), Strings{"onInternetConnection true"});
    EXPECT_EQ(hits.load(), 2);
    Call("stopInternetChecking");
    // Ten seconds would hold five more checks had the stop not worked.
    Advance(10);
    EXPECT_EQ(hits.load(), 2);

    Call("startInternetChecking", server.Url("/ping"), 0);  // refused: it would never rest
    Advance(5);
    EXPECT_EQ(Received(), Strings{});
    EXPECT_EQ(hits.load(), 2);
}

// The request is still held by the server when the network that sent it is replaced. Its late
// result must not reach the scene object.
TEST_F(Connectivity, ACheckStillOutWhenTheNetworkIsResetNeverAnswers) {
    Call("checkInternetAccess", server.Url("/slow"));
    Call("reset");
    // Past the settings' time-out of 1 s the old network would answer "false".
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    // The time-out runs in real time, so Advance cannot bring it on. Delivering every 20 ms, about
    // 75 times, would pick up a late answer at any point.
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Deliver();
    }
    EXPECT_EQ(Received(), Strings{});
}

TEST_F(AdNetworkTest, AResetStartsTheNetworkAfreshOnTheSettingsThePropertyNamesThen) {
    Start();
    ASSERT_TRUE(Call<bool>("addAdListener", "RovaEvents", "banner"));
    Call("setBannerVisible", true);
    Advance(1);
    EXPECT_EQ(Screen()["banner"]["visible"], true);
    Received();

    const std::string other = dataDir + "/other.json";
    // The stream is a temporary, closed and flushed at the end of the statement, so the file is
    // complete before the network reads it. It names a single key, and the others may be left out.
    std::ofstream(other, std::ios::binary) << R"({"interstitialDelay": 25})";
    SetProperty("skyfare.adsSettings", other);
    EXPECT_EQ(Call<int>("getCurrentInterstitialDelay"), 10) << "read once, until a reset";
    Call("reset");
    EXPECT_EQ(Call<int>("getCurrentInterstitialDelay"), 25);
    EXPECT_EQ(Call<int>("timeAfterInterstitial"), 0) << "its clock starts again";
    EXPECT_EQ(Screen()["banner"]["visible"], false) << "nothing loaded, nothing wanted";
    // Long enough for units to load again; their messages would show if the old listener had
    // survived the reset.
    Advance(30);
    EXPECT_EQ(Received(), Strings{}) << "and nobody listens";
}

TEST_F(AdNetworkTest, SettingsReadEveryFormJsonAllows) {
    StartWithFile(R"({"policy": {"registerText": "Gr\u00fc\u00dfe \ud83d\ude00 \"q\"\/\n"},
                      "interstitialDelay": 2.5E1, "banner": {"width": 3e2, "height": 0}})");
    EXPECT_EQ(Call<std::string>("settingsError"), "");
    EXPECT_EQ(Call<std::string>("getRegisterText"), "Grüße 😀 \"q\"/\n");
    EXPECT_EQ(Call<int>("getCurrentInterstitialDelay"), 25);
    // This file is not merged with the base settings, so the banner loads after the network's own
    // default delay, which has to be within this second.
    Advance(1);
    EXPECT_EQ(Call<int>("getBannerWidth"), 300);
}

TEST_F(AdNetworkTest, TheShippedSettingsLoad) {
    // The path comes from the environment the tests run in. Without the variable the case fails
    // here, before a std::string is built from a null pointer.
    const char* root = std::getenv("SKYFARE_ROOT");
    ASSERT_NE(root, nullptr);
    StartWithPath(std::string(root) + "/assets/ads/ad_network.json");
    EXPECT_EQ(Call<std::string>("settingsError"), "");
    // A player's first three minutes (and the start before them) pass without an ad.
    EXPECT_EQ(Call<int>("getCurrentInterstitialDelay"), 200);
}

// One unusable settings file. The fields are plain pointers, so their text must outlive the test
// run: literals, or kDeep below.
struct BrokenFile {
    const char* name;
    const char* text;  // null: no file at all
    // Part of the expected error, without the path in front of it.
    const char* fault;
};

// Far deeper than the 64 levels allowed, so a parser that recursed without a limit would risk its
// stack. It lives at namespace scope because a parameter keeps its c_str().
const std::string kDeep(100000, '[');

// GoogleTest finds this by argument lookup and prints the name. Otherwise it would print the
// struct's raw bytes, which are pointers.
void PrintTo(const BrokenFile& file, std::ostream* out) {
    *out << file.name;
}

class BrokenSettings : public AdNetworkTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenSettings, AreReportedAndTheNetworkAnswersNotReady) {
    const BrokenFile& file = GetParam();
    // A null text writes no file, so settingsPath names one that does not exist.
    if (file.text)
        StartWithFile(file.text);
    else
        StartWithPath(settingsPath);
    const std::string error = Call<std::string>("settingsError");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix:
    // the error opens with the path.
    EXPECT_EQ(error.rfind(settingsPath + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(file.fault), std::string::npos) << error;

    // Refusing the listener tells the caller that no messages will come.
    EXPECT_FALSE(Call<bool>("addAdListener", "RovaEvents", "interstitial"));
    EXPECT_FALSE(Call<bool>("setInterstitialListener", "RovaEvents"));
    // None of these may throw or send anything, whatever the fault; the empty Received at the end
    // covers them together.
    Call("setBannerVisible", true);
    Call("showPolicyContent");
    Call("checkInternetAccess", "http://127.0.0.1:9/");
    Advance(30);
    Call("showInterstitial");
    Call("newScene");
    for (const char* query : {"isInterstitialReady", "isRewardedVideoReady",
                              "isCommercialInterstitialReady", "isPolicyReady"})
        EXPECT_FALSE(Call<bool>(query)) << query;
    for (const char* query : {"getBannerWidth", "getBannerHeight", "getCurrentInterstitialDelay",
                              "timeAfterInterstitial"})
        EXPECT_EQ(Call<int>(query), 0) << query;
    EXPECT_EQ(Call<std::string>("getSocialNetworks"), "");
    EXPECT_EQ(Call<std::string>("getPrivacyUrl"), "");
    EXPECT_EQ(Screen(), Json::parse(R"({
        "interstitial": {"open": false, "rewarded": false, "closable": false, "secondsLeft": 0,
                         "unit": ""},
        "banner": {"visible": false, "width": 0, "height": 0, "cross": false},
        "consent": {"open": false}})"));
    Deliver();
    EXPECT_EQ(Received(), Strings{});
    // The calls are still on record.
    ASSERT_FALSE(AdsLines().empty());
    // settingsError was called earlier but leaves no record, so the first line is the listener
    // call.
    EXPECT_EQ(AdsLines().front(),
              R"({"method": "addAdListener", "args": ["RovaEvents", "interstitial"]})");
}

// Files that never end, claim no size or block the opener are refused before anything is read:
// the start must neither run out of memory nor wait for a writer that never comes.
TEST_F(AdNetworkTest, SettingsThatAreNoRegularFileOrTooLargeAreRefusedWithoutReadingThemWhole) {
    const std::string fifo = dataDir + "/ads.fifo";
    // Asserted, because without the pipe the case would meet a missing file and test another
    // fault.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The text is 2 << 20 = 2097152 letters plus a few bytes of JSON, twice the limit of 1048576.
    const std::string large = dataDir + "/large.json";
    // Looks like JSON from its start: only the size can refuse it.
    std::ofstream(large, std::ios::binary) << "{\"x\": \"" << std::string(2 << 20, 'a') << "\"}";
    const struct {
        std::string path;
        const char* fault;
    } cases[] = {{"/dev/zero", "not a regular file"},
                 {fifo, "not a regular file"},
                 {dataDir, "not a regular file"},
                 {large, "larger than 1048576 bytes"}};
    // The rounds share one VM, so a refused file must also leave the network able to start on the
    // next path.
    for (const auto& c : cases) {
        StartWithPath(c.path);
        const std::string error = Call<std::string>("settingsError");
        EXPECT_EQ(error, c.path + ": " + c.fault) << c.path;
        EXPECT_FALSE(Call<bool>("isInterstitialReady")) << c.path;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenSettings,
    ::testing::Values(
        BrokenFile{"Missing", nullptr, "no such file"},
        BrokenFile{"NotJson", "interstitialDelay = 60",
                   "unexpected character 'i' at line 1, column 1"},
        BrokenFile{"TrailingComma", "{\"interstitialDelay\": 60,\n}",
                   "expected a key in double quotes at line 2, column 1"},
        BrokenFile{"Truncated", "{\"banner\": {\"width\": 3", "expected ',' or '}' at end of text"},
        BrokenFile{"DuplicateKey", R"({"interstitialDelay": 1, "interstitialDelay": 2})",
                   "duplicate key \"interstitialDelay\""},
        BrokenFile{"TooDeep", kDeep.c_str(), "nested deeper than 64 levels"},
        BrokenFile{"NotAnObject", "[]", "the document is not an object"},
        BrokenFile{"MisspeltKey", R"({"interstitial": {"lodDelay": 2}})",
                   "unknown key \"interstitial.lodDelay\""},
        BrokenFile{"WrongType", R"({"banner": {"width": "wide"}})",
                   "\"banner.width\" must be a number"},
        BrokenFile{"NegativeDelay", R"({"rewardedVideo": {"loadDelay": -1}})",
                   "\"rewardedVideo.loadDelay\" must be from 0"},
        BrokenFile{"ZeroLength", R"({"interstitial": {"length": 0}})",
                   "\"interstitial.length\" must be above 0"},
        BrokenFile{"UnknownShareResult", R"({"sharing": {"result": "maybe"}})",
                   "\"sharing.result\" must be one of complete, canceled, error"},
        BrokenFile{"LoneSurrogate", R"({"policy": {"type": "\ud83d"}})",
                   "lone surrogate in \\u escape"},
        BrokenFile{"NotUtf8", "{\"policy\": {\"type\": \"\xff\"}}", "not UTF-8 text"}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skyfare_test
