// The plug-in's messages to the host, as they arrive by name on the object "RovaEvents", and the
// events they raise: ad units, the cross button, consent, sharing and connectivity.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "sdk/events/policy/Sharing.h"
#include "sdk/events/units/Ad.h"
#include "tests/sdk/events/EventsFixture.h"

namespace RovaEvents::testing {
namespace {

using platform::LogType;
using Raised = std::vector<std::string>;

// Sends the plug-in's messages to a running host by method name and text, and compares the events
// that come out with an expected list. The parameterised fixture starts the host and listens
// through an EventLog, and each table row is one message. The plain tests cover what a row cannot
// show: log lines, the cross lock, banner sizes, the social network list and the calls passed on
// to the bridge. Tests that send messages start a host first; the ones on the static facades do
// not all need one.
struct MessageCase {
    const char* method;
    const char* text;
    // The whole expected list in order. An empty list means the message must raise nothing, so an
    // extra event fails a row just as a missing one does.
    Raised raised;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing parameter as
// method(text) instead of raw bytes.
void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.method << "(" << c.text << ")";
}

class EventsMessages : public EventsTest, public ::testing::WithParamInterface<MessageCase> {
  protected:
    void SetUp() override {
        EventsTest::SetUp();
        host = StartHost();
        // With debug mode on, the rows also run the code that writes the debug lines, so a row
        // fails if that code disturbs the events.
        host->DebugMode = true;
    }
    RovaEvents* host = nullptr;
    // A member, so it is built before SetUp starts the host: an event raised during the start
    // would land in the list too and fail the rows.
    EventLog events;
};

TEST_P(EventsMessages, EachMessageRaisesItsEventAndNothingElse) {
    Send(GetParam().method, GetParam().text);
    EXPECT_EQ(events.raised, GetParam().raised) << GetParam().text;
}

// The unit is chosen by bannerType first, then the event within it. An event the unit does not
// know gives that unit's Unknown (commercialReady is known to interstitials only), while a
// missing, unknown or non-text unit gives Ad.Unknown. Rewards are whole numbers: the text "7" is
// converted, null counts as 0, and 2.5 giving 2 while 3.6 gives 4 fits rounding to the nearest
// with halves going to the even number, not truncation.
INSTANTIATE_TEST_SUITE_P(
    AdUnits, EventsMessages,
    ::testing::Values(
        MessageCase{"onAdEvent",
                    R"({"bannerType":"interstitial","event":"ready"})",
                    {"Interstitial.Ready"}},
        MessageCase{"onAdEvent",
                    R"({"bannerType":"interstitial","event":"commercialReady"})",
                    {"Interstitial.CommercialReady"}},
        MessageCase{"onAdEvent",
                    R"({"bannerType":"interstitial","event":"imp"})",
                    {"Interstitial.Impression"}},
        MessageCase{"onAdEvent",
                    R"({"bannerType":"interstitial","event":"closed"})",
                    {"Interstitial.Closed"}},
        MessageCase{"onAdEvent",
                    R"({"bannerType":"interstitial","event":"shown"})",
                    {"Interstitial.Unknown"}},
        MessageCase{"onAdEvent", R"({"bannerType":"interstitial"})", {"Interstitial.Unknown"}},
        MessageCase{"onAdEvent",
                    R"({"bannerType":"rewardedVideo","event":"ready"})",
                    {"RewardedVideo.Ready"}},
        MessageCase{"onAdEvent",
                    R"({"bannerType":"rewardedVideo","event":"imp"})",
                    {"RewardedVideo.Impression"}},
        MessageCase{"onAdEvent",
                    R"({"bannerType":"rewardedVideo","event":"closed"})",
                    {"RewardedVideo.Closed"}},
        MessageCase{"onAdEvent",
                    R"({"bannerType":"rewardedVideo","event":"commercialReady"})",
                    {"RewardedVideo.Unknown"}},
        MessageCase{"onAdEvent",
                    R"({"bannerType":"rewardedVideo","event":"success","data":{"reward":5}})",
                    {"RewardedVideo.Success(5)"}},
        MessageCase{"onAdEvent",
                    R"({"bannerType":"rewardedVideo","event":"success","data":{"reward":"7"}})",
                    {"RewardedVideo.Success(7)"}},
        MessageCase{"onAdEvent",
                    R"({"bannerType":"rewardedVideo","event":"success","data":{"reward":2.5}})",
                    {"RewardedVideo.Success(2)"}},
        MessageCase{"onAdEvent",
                    R"({"bannerType":"rewardedVideo","event":"success","data":{"reward":3.6}})",
                    {"RewardedVideo.Success(4)"}},
        MessageCase{"onAdEvent",
                    R"({"bannerType":"rewardedVideo","event":"success","data":{"reward":null}})",
                    {"RewardedVideo.Success(0)"}},
        MessageCase{"onAdEvent", R"({"bannerType":"banner","event":"ready"})", {"Ad.Unknown"}},
        MessageCase{"onAdEvent", R"({"bannerType":"video","event":"imp"})", {"Ad.Unknown"}},
        MessageCase{"onAdEvent", "not json", {"Ad.Unknown"}},
        MessageCase{"onAdEvent", R"({"event":"imp"})", {"Ad.Unknown"}},
        MessageCase{"onAdEvent", R"({"bannerType":5,"event":"imp"})", {"Ad.Unknown"}},
        MessageCase{"onAdEvent", "", {"Ad.Unknown"}}));

// Unlike ad messages, policy and sharing messages that cannot be read or name an unknown result
// raise nothing at all. A consent answer without a type is still raised, with none in its place,
// and a sharing error without text is told apart by the missing quotes. The connection message is
// compared as exact text: "TRUE" is not "true" and counts as no connection.
INSTANTIATE_TEST_SUITE_P(
    Services, EventsMessages,
    ::testing::Values(
        MessageCase{"onPolicyHandler", R"({"event":"ready","type":"gdpr"})", {"Policy.Ready"}},
        MessageCase{"onPolicyHandler", R"({"event":"shown","type":"gdpr"})", {"Policy.Shown"}},
        MessageCase{
            "onPolicyHandler", R"({"event":"error","type":"ccpa"})", {"Policy.Error(ccpa)"}},
        MessageCase{
            "onPolicyHandler", R"({"event":"accepted","type":"gdpr"})", {"Policy.Accepted(gdpr)"}},
        MessageCase{
            "onPolicyHandler", R"({"event":"revoked","type":"gdpr"})", {"Policy.Revoked(gdpr)"}},
        MessageCase{"onPolicyHandler", R"({"event":"opened","type":"gdpr"})", {}},
        MessageCase{"onPolicyHandler", R"({"event":"unknown","type":"gdpr"})", {}},
        MessageCase{"onPolicyHandler", R"({"event":"accepted"})", {"Policy.Accepted(none)"}},
        MessageCase{"onPolicyHandler", "{broken", {}},
        MessageCase{
            "onShareHandler", R"({"network":"fb","result":"complete"})", {"Sharing.Completed"}},
        MessageCase{
            "onShareHandler", R"({"network":"fb","result":"canceled"})", {"Sharing.Canceled"}},
        MessageCase{
            "onShareHandler", R"({"result":"error","errorText":"x"})", {"Sharing.Error(\"x\")"}},
        MessageCase{"onShareHandler", R"({"result":"error"})", {"Sharing.Error()"}},
        MessageCase{"onShareHandler", R"({"result":"pending"})", {}},
        MessageCase{"onShareHandler", "[1, 2", {}},
        MessageCase{"onInternetConnection", "true", {"Internet.Succeeded"}},
        MessageCase{"onInternetConnection", "TRUE", {"Internet.NotEstablished"}},
        MessageCase{"onInternetConnection", "false", {"Internet.NotEstablished"}},
        MessageCase{"onInternetConnection", "", {"Internet.NotEstablished"}},
        MessageCase{"onCrossClicked", "", {"Ad.CrossClicked"}}));

TEST_F(EventsTest, HandledMessagesWriteTheirDebugLineOnlyInDebugMode) {
    RovaEvents* host = StartHost();
    Send("onAdEvent", R"({"bannerType":"interstitial","event":"imp"})");
    EXPECT_FALSE(Logged(LogType::Log, "Interstitial impression event handled"));
    // Takes effect on the very next message, with no frame in between, and the first message is
    // then repeated so that the flag is the only difference.
    host->DebugMode = true;
    Send("onAdEvent", R"({"bannerType":"interstitial","event":"imp"})");
    Send("onAdEvent", R"({"bannerType":"rewardedVideo","event":"success","data":{"reward":5}})");
    Send("onPolicyHandler", R"({"event":"accepted","type":"gdpr"})");
    Send("onCrossClicked");
    EXPECT_TRUE(LoggedExactly(LogType::Log, "RovaEvents: Interstitial impression event handled"));
    EXPECT_TRUE(LoggedExactly(LogType::Log,
                              "RovaEvents: Rewarded video success event handled with value: 5"));
    EXPECT_TRUE(LoggedExactly(LogType::Log, "RovaEvents: Policy accepted event handled: gdpr"));
    EXPECT_TRUE(LoggedExactly(LogType::Log, "RovaEvents: Cross clicked event handled"));
}

TEST_F(EventsTest, UnreadableMessagesLogTheirText) {
    StartHost();
    EventLog events;
    Send("onAdEvent", "not json");
    // This is valid JSON, but it has no data to take a reward from. The error is logged and the
    // success is still raised, with a reward of 0.
    Send("onAdEvent", R"({"bannerType":"rewardedVideo","event":"success"})");
    Send("onPolicyHandler", "{broken");
    EXPECT_TRUE(LoggedExactly(LogType::Error, "RovaEvents: Error Parse Event. json : not json"));
    const std::string reward = R"({"bannerType":"rewardedVideo","event":"success"})";
    // The text is counted with its closing line break and must occur once: one unreadable reward
    // gives one error line.
    EXPECT_EQ(CountLines(LogType::Error, "RovaEvents: Error Parse Event. json : " + reward + "\n"),
              1);
    // The policy handler writes "json:" where the ad handler writes "json :". Both wordings are
    // matched as they stand.
    EXPECT_TRUE(LoggedExactly(LogType::Error, "RovaEvents: Error Parse Event. json: {broken"));
    // The broken policy message adds nothing here, so three bad messages leave two events.
    EXPECT_EQ(events.raised, (Raised{"Ad.Unknown", "RewardedVideo.Success(0)"}));
}

// With the lock on, the first click passes and further ones are dropped until UnlockCross. The
// running totals are 1 after two clicks, 2 after an unlock and a click, and 4 once the lock is
// off.
TEST_F(EventsTest, ALockedCrossDeliversOneClickUntilUnlocked) {
    StartHost();
    EventLog events;
    Ad::EnableCross(true);
    Send("onCrossClicked");
    Send("onCrossClicked");
    EXPECT_EQ(events.raised.size(), 1u);
    Ad::UnlockCross();
    Send("onCrossClicked");
    EXPECT_EQ(events.raised.size(), 2u);
    // A click has already been delivered since the last unlock, yet both clicks after this call
    // come through.
    Ad::EnableCross(false);
    Send("onCrossClicked");
    Send("onCrossClicked");
    EXPECT_EQ(events.raised.size(), 4u);
}

TEST_F(EventsTest, TheBannerWidthFallsBackToItsHeight) {
    StartHost();
    // Only the height is answered at first, so the width reads 50 as well; once a width of 320 is
    // given it wins, and the height stays 50.
    answers->bannerHeight = 50;
    EXPECT_EQ(Ad::Banner::GetBannerWidth(), 50);
    answers->bannerWidth = 320;
    EXPECT_EQ(Ad::Banner::GetBannerWidth(), 320);
    EXPECT_EQ(Ad::Banner::GetBannerHeight(), 50);
}

TEST_F(EventsTest, TheSocialNetworkListIsTheNativeArrayInOrder) {
    answers->socialNetworks = R"(["fb", "vk", "ok"])";
    EXPECT_EQ(Sharing::GetSocialNetworks(), (std::vector<std::string>{"fb", "vk", "ok"}));
    answers->socialNetworks = "";
    EXPECT_TRUE(Sharing::GetSocialNetworks().empty());
    answers->socialNetworks = R"({"fb": 1})";
    EXPECT_TRUE(Sharing::GetSocialNetworks().empty());
    // Counted over the whole test: of the two answers that give no list, only one is reported as
    // an error.
    EXPECT_EQ(CountLines(LogType::Error, "Error Parse Social Networks"), 1);
}

TEST_F(EventsTest, TheFacadesPassTheirCallsToTheBridge) {
    // No host is started: the facades reach the bridge without one. The pairs go in as text, link
    // and are recorded as link, text, in key order.
    Sharing::Share("fb", {{"text", "hi"}, {"link", "x"}});
    Ad::Interstitial::setInterstitialDelay(45);
    // The delay was just set to 45, but the 30 comes from the bridge's own answer: the facade
    // keeps no copy of what it passed on.
    EXPECT_EQ(Ad::Interstitial::getCurrentInterstitialDelay(), 30);
    EXPECT_EQ(Ad::Interstitial::TimeAfterInterstitial(), 12);
    EXPECT_EQ(Calls(), (CallList{"Share(fb, {link=x, text=hi})", "setInterstitialDelay(45)",
                                 "getCurrentInterstitialDelay()", "TimeAfterInterstitial()"}));
}

}  // namespace
}  // namespace RovaEvents::testing
