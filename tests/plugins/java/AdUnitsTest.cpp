// The simulated network's ad units: loading on the host's clock, showing, closing, reloading,
// the interstitial delay, no fill, and the record of it all in ads.jsonl.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/java/JavaObject.h"
#include "tests/plugins/java/AdNetworkFixture.h"

namespace skyfare_test {
namespace {

using Strings = std::vector<std::string>;

// Runs the ad units through loading, showing, closing and failing, and compares the exact messages
// with their times. Timeline ticks the network itself and tags what each frame delivers, while
// Advance is used where only the passing of time matters. Most cases add their listeners with
// ListenToAllUnits before any time passes, then discard the load messages with Received, so that
// the next comparison holds just the effect of the call under test. With auto-close off an ad
// waits for desktopClose; with it on, ads end by themselves. The last cases check the Java
// signatures and the record in ads.jsonl.
class AdUnits : public AdNetworkTest {
  protected:
    // Steps `seconds` in ticks of `step`, each message tagged with the time it was sent at.
    Strings Timeline(double seconds, double step = 0.5) {
        Strings out;
        // Adding 0.5 rounds to the nearest count: 4.5 / 0.5 gives 9 ticks. A plain cast would lose
        // a tick when the division falls just short, as 0.3 / 0.1 does.
        const int count = static_cast<int>(seconds / step + 0.5);
        for (int i = 1; i <= count; ++i) {
            // The cast matters: the argument's C++ type selects the Java signature, and tick is
            // called with a float.
            Call("tick", static_cast<float>(step));
            Frame();
            // Moved on before the tag is built, so a message carries the end of its tick: one sent
            // between 0.5 and 1 reads "@1 ". A message sent by a call before the first tick is
            // tagged with that tick's end too.
            now += step;
            char at[32];
            std::snprintf(at, sizeof at, "@%g ", now);
            for (const std::string& message : Received()) out.push_back(at + message);
        }
        return out;
    }
    // Call this before time passes, since the end expects that nothing is ready yet. A failed
    // ASSERT leaves only this helper, not the case that called it.
    void ListenToAllUnits() {
        for (const char* type : {"banner", "interstitial", "video", "rewardedVideo"})
            ASSERT_TRUE(Call<bool>("addAdListener", "RovaEvents", type)) << type;
        // A second, older-style channel beside addAdListener: it gets plain messages such as
        // onInterstitialLoaded, which is why an interstitial announces itself twice in the lists
        // below.
        ASSERT_TRUE(Call<bool>("setInterstitialListener", "RovaEvents"));
        Deliver();
        ASSERT_EQ(Received(), Strings{});
    }
    // Simulated seconds counted by Timeline alone. Advance does not move it, and cases set it to 0
    // to restart the tags.
    double now = 0;
};

TEST_F(AdUnits, EachUnitTurnsReadyAfterItsOwnLoadDelay) {
    Start();
    ListenToAllUnits();
    struct Query {
        const char* method;
        double readyAt;
    };
    const std::vector<Query> queries = {{"isInterstitialReady", 2},
                                        {"isCommercialInterstitialReady", 3},
                                        {"isRewardedVideoReady", 4}};
    for (const Query& q : queries) EXPECT_FALSE(Call<bool>(q.method)) << q.method;
    EXPECT_EQ(Call<int>("getBannerWidth"), 0) << "no banner before it loads";

    // The house ad reports under the interstitial's type with events of its own, so one listener
    // hears about both.
    EXPECT_EQ(
        Timeline(4.5),
        (Strings{"@1 " + AdEvent("banner", "ready"), "@2 " + AdEvent("interstitial", "ready"),
                 "@2 onInterstitialLoaded", "@3 " + AdEvent("interstitial", "commercialReady"),
                 "@4 " + AdEvent("rewardedVideo", "ready")}));
    for (const Query& q : queries) EXPECT_TRUE(Call<bool>(q.method)) << q.method;
    EXPECT_EQ(Call<int>("getBannerWidth"), 320);
    EXPECT_EQ(Call<int>("getBannerHeight"), 50);
}

TEST_F(AdUnits, AListenerAddedLaterHearsAtOnceWhatIsReady) {
    Start();
    // Longer than the slowest load of 4 s, so the units are ready with nobody told.
    Advance(5);
    EXPECT_EQ(Received(), Strings{}) << "nobody listened";
    // Adding a listener replays the current state. The repeated call below must not replay it
    // again, which would make five messages instead of three.
    EXPECT_TRUE(Call<bool>("addAdListener", "RovaEvents", "interstitial"));
    EXPECT_TRUE(Call<bool>("setInterstitialListener", "RovaEvents"));
    // Adding the same listener again changes nothing.
    EXPECT_TRUE(Call<bool>("addAdListener", "RovaEvents", "interstitial"));
    Deliver();
    EXPECT_EQ(Received(),
              (Strings{AdEvent("interstitial", "ready"), AdEvent("interstitial", "commercialReady"),
                       "onInterstitialLoaded"}));

    EXPECT_FALSE(Call<bool>("addAdListener", "RovaEvents", "poster")) << "unknown type";
    EXPECT_FALSE(Call<bool>("addAdListener", "", "banner")) << "no object";
    EXPECT_FALSE(
        Call<bool>("addAdListener", "RovaEvents", platform::JavaObject::Null("java.lang.String")));
    EXPECT_FALSE(Call<bool>("setInterstitialListener", ""));
    // The result tells whether there was a listener to remove, so the second call gives false.
    EXPECT_TRUE(Call<bool>("removeAdListener", "RovaEvents", "interstitial"));
    EXPECT_FALSE(Call<bool>("removeAdListener", "RovaEvents", "interstitial"));
    Call("removeInterstitialListener");
    Call("showInterstitial");
    // The ad plays for 5 s, so both its imp and its closed would fall within this time.
    Advance(5);
    EXPECT_EQ(Received(), Strings{}) << "a removed listener hears nothing";
}

TEST_F(AdUnits, AnInterstitialStaysUntilTheCloseButtonIsPressedThenLoadsAgain) {
    Start({}, /*autoClose=*/false);
    ListenToAllUnits();
    Advance(4);
    Received();
    // Shown after 4 s although the base settings ask for 10 s between interstitials: the delay
    // binds scene changes, not a direct call.
    Call("showInterstitial");
    Call("showRewardedVideo");  // never two ads at once
    Call("showInterstitial");
    Deliver();
    EXPECT_EQ(Received(), Strings{AdEvent("interstitial", "imp")});
    EXPECT_EQ(Screen()["interstitial"],
              nlohmann::json::parse(R"({"open": true, "rewarded": false, "closable": false,
                                        "secondsLeft": 3, "unit": "interstitial"})"));
    EXPECT_FALSE(Call<bool>("isInterstitialReady")) << "the shown ad is used up";

    // One second short of the close delay. The early press is dropped, not remembered, or the ad
    // would close as soon as the button shows.
    Advance(2);
    Call("desktopClose");  // the close button shows only after 3 s
    Deliver();
    EXPECT_EQ(Received(), Strings{});
    EXPECT_EQ(Screen()["interstitial"]["secondsLeft"], 1);

    // Far beyond the 5 s after which the ad would close itself with auto-close on.
    Advance(30);
    EXPECT_EQ(Received(), Strings{}) << "in a window the player closes it";
    EXPECT_TRUE(Screen()["interstitial"]["closable"]);
    Call("desktopClose");
    Deliver();
    EXPECT_EQ(Received(), Strings{AdEvent("interstitial", "closed")});
    EXPECT_FALSE(Screen()["interstitial"]["open"]);
    // Loading starts again at the close, not at the showing: in spite of the long wait the next ad
    // needs its full 2 s.
    EXPECT_EQ(Timeline(2),
              (Strings{"@2 " + AdEvent("interstitial", "ready"), "@2 onInterstitialLoaded"}));
}

TEST_F(AdUnits, HeadlessAdsCloseThemselvesAfterTheirLength) {
    Start();
    ListenToAllUnits();
    Advance(4);
    Received();
    Call("showInterstitial");
    // The imp was sent at 0 but is tagged with the first frame that delivers it. The next ready
    // would be due at 5 + 2 = 7 s, after the end of this list.
    EXPECT_EQ(Timeline(6), (Strings{"@0.5 " + AdEvent("interstitial", "imp"),
                                    "@5 " + AdEvent("interstitial", "closed")}));
}

TEST_F(AdUnits, ARewardedVideoPaysItsRewardOnceItHasPlayed) {
    const std::string success =
        R"(onAdEvent {"bannerType":"rewardedVideo","event":"success","data":{"reward":7,"name":"gems"}})";
    Start({}, /*autoClose=*/false);
    ListenToAllUnits();
    Advance(4);
    Received();
    Call("showRewardedVideo");
    // Half of the video's 6 s, which leaves the 3 seconds the screen shows next.
    Advance(3);
    EXPECT_EQ(Received(), Strings{AdEvent("rewardedVideo", "imp")});
    Call("desktopClose");  // not before it has paid
    EXPECT_EQ(Screen()["interstitial"],
              nlohmann::json::parse(R"({"open": true, "rewarded": true, "closable": false,
                                        "secondsLeft": 3, "unit": "rewardedVideo"})"));
    // Tags start from 0 here, since Advance did not count: 3 s already played plus 3 make 6. The
    // reward is paid without closing the ad.
    EXPECT_EQ(Timeline(4), Strings{"@3 " + success});
    EXPECT_TRUE(Screen()["interstitial"]["closable"]);
    Call("desktopClose");
    Deliver();
    EXPECT_EQ(Received(), Strings{AdEvent("rewardedVideo", "closed")});

    // Headless, it closes itself right after paying; the unit loaded again meanwhile.
    AutoClose(true);
    // Restarts the tags at the close, so that the 4 s load shows as "@4".
    now = 0;
    EXPECT_EQ(Timeline(4), Strings{"@4 " + AdEvent("rewardedVideo", "ready")});
    Call("showRewardedVideo");
    now = 0;
    // Reward and close fall in one tick, and the order counts: a player must have been paid before
    // the ad reports closed.
    EXPECT_EQ(Timeline(6), (Strings{"@0.5 " + AdEvent("rewardedVideo", "imp"), "@6 " + success,
                                    "@6 " + AdEvent("rewardedVideo", "closed")}));
}

TEST_F(AdUnits, SceneChangesShowAnInterstitialOnlyOnceTheDelayHasPassed) {
    Start();  // delay 10 s; the ad plays 5 s
    ListenToAllUnits();
    // The interstitial is ready from 2 s on, so in the next step only the delay can hold it back.
    Advance(3);
    Received();
    Call("newScene");
    Deliver();
    EXPECT_EQ(Received(), Strings{}) << "the delay counts from the network's start";
    EXPECT_EQ(Call<int>("timeAfterInterstitial"), 3);

    // Brings the clock to exactly 10 s, which is enough: the delay has passed when the time
    // reaches it.
    Advance(7);
    Received();
    // Coming back to a scene is a chance for an ad just as entering a new one is.
    Call("resumeScene");
    Deliver();
    EXPECT_EQ(Received(), Strings{AdEvent("interstitial", "imp")});
    EXPECT_EQ(Call<int>("timeAfterInterstitial"), 0) << "one is on screen";

    Advance(5);  // closes; reloads within 2 s
    // The time counts from the close, not from the showing, and is cut to whole seconds: 2.75
    // gives 2. The next ad has loaded by now, so the refusal below is due to the delay.
    Advance(2.75);
    EXPECT_EQ(Call<int>("timeAfterInterstitial"), 2) << "whole seconds since it closed";
    Received();
    Call("newScene");
    Deliver();
    EXPECT_EQ(Received(), Strings{}) << "only 2.75 s since the last one";

    EXPECT_EQ(Call<int>("getCurrentInterstitialDelay"), 10);
    EXPECT_FALSE(Call<bool>("setInterstitialDelay", -1));
    // The new delay takes effect at once: 2.75 s have passed and 2 are asked for, so the same
    // newScene that was refused now shows an ad.
    EXPECT_TRUE(Call<bool>("setInterstitialDelay", 2));
    EXPECT_EQ(Call<int>("getCurrentInterstitialDelay"), 2);
    Call("newScene");
    Deliver();
    EXPECT_EQ(Received(), Strings{AdEvent("interstitial", "imp")});
}

// With no delay nothing else would stop a chain of ads, each close resuming the game and each
// resume showing the next.
TEST_F(AdUnits, TheResumeAnAdsOwnCloseBringsIsNoChanceForTheNextEvenWithoutADelay) {
    // The game pauses under each ad and resumes when it closes, as the ads host does.
    Start({{"interstitialDelay", 0}}, /*autoClose=*/false);
    ListenToAllUnits();
    Advance(4);
    Received();
    Call("resumeScene");
    Deliver();
    ASSERT_EQ(Received(), Strings{AdEvent("interstitial", "imp")});
    Call("pauseScene");
    Advance(3);
    // The close button has just appeared, 3 s after the showing.
    Call("desktopClose");
    // Loading takes 2 s, so an ad is ready and the empty result below cannot come from a lack of
    // one.
    Advance(3);  // the next one has loaded
    Received();
    Call("resumeScene");
    Deliver();
    EXPECT_EQ(Received(), Strings{}) << "the game only came back from under the ad";
    EXPECT_FALSE(Screen()["interstitial"]["open"]);

    // A later pause and resume of the game's own (a panel) is a chance again.
    Call("pauseScene");
    // The resume that followed the close used up the exception, so this one counts again.
    Call("resumeScene");
    Deliver();
    EXPECT_EQ(Received(), Strings{AdEvent("interstitial", "imp")});
}

TEST_F(AdUnits, NoFillReportsTheFailureAndTriesAgainAfterTheRetryDelay) {
    // The interstitial delay is set to 0 so that the scene change further down is not held back by
    // it.
    Start({{"interstitial", {{"fill", false}}}, {"interstitialDelay", 0}});
    ListenToAllUnits();
    // Fails at 2 s, tries again at 6 s, fails again when that load ends at 8 s.
    EXPECT_EQ(
        Timeline(8.5),
        (Strings{"@1 " + AdEvent("banner", "ready"), "@2 " + AdEvent("interstitial", "failed"),
                 "@2 onInterstitialFailed", "@3 " + AdEvent("interstitial", "commercialReady"),
                 "@4 " + AdEvent("rewardedVideo", "ready"),
                 "@8 " + AdEvent("interstitial", "failed"), "@8 onInterstitialFailed"}));
    EXPECT_FALSE(Call<bool>("isInterstitialReady"));
    // Setting the listener again reports the present state, here the failure, without waiting for
    // the next attempt.
    EXPECT_TRUE(Call<bool>("setInterstitialListener", "RovaEvents"));
    Deliver();
    EXPECT_EQ(Received(), Strings{"onInterstitialFailed"}) << "a new listener learns it too";

    // Without a network ad the house ad stands in; the SDK sees an interstitial either way.
    Call("newScene");
    Deliver();
    EXPECT_EQ(Received(), Strings{AdEvent("interstitial", "imp")});
    // The messages do not tell the two kinds apart; only the screen's unit does.
    EXPECT_EQ(Screen()["interstitial"]["unit"], "commercial");
    EXPECT_EQ(Screen()["interstitial"]["secondsLeft"], 2) << "the house ad's own close delay";
    EXPECT_FALSE(Call<bool>("isCommercialInterstitialReady"));
    // The house ad opens 8.5 s into the run, so this list ends at 12.5 s. The next failure of the
    // network ad would come at 8 + 4 + 2 = 14 s and does not disturb it.
    now = 0;
    EXPECT_EQ(Timeline(4), (Strings{"@4 " + AdEvent("interstitial", "closed")}))
        << "after the house ad's own length";
}

TEST_F(AdUnits, EveryUnitWithoutFillReportsItsOwnFailure) {
    const nlohmann::json noFill = {{"fill", false}};
    Start({{"banner", noFill},
           {"interstitial", noFill},
           {"commercial", noFill},
           {"rewardedVideo", noFill}});
    ListenToAllUnits();
    // Wanting the banner is not enough: when its load fails it must stay off the screen and keep
    // size 0.
    Call("setBannerVisible", true);
    // A failing house ad sends commercialFailed alone; onInterstitialFailed belongs to the
    // network's interstitial.
    EXPECT_EQ(
        Timeline(4.5),
        (Strings{"@1 " + AdEvent("banner", "failed"), "@2 " + AdEvent("interstitial", "failed"),
                 "@2 onInterstitialFailed", "@3 " + AdEvent("interstitial", "commercialFailed"),
                 "@4 " + AdEvent("rewardedVideo", "failed")}));
    for (const char* query :
         {"isInterstitialReady", "isCommercialInterstitialReady", "isRewardedVideoReady"})
        EXPECT_FALSE(Call<bool>(query)) << query;
    EXPECT_EQ(Call<int>("getBannerHeight"), 0);
    EXPECT_EQ(Screen()["banner"]["visible"], false);
    // Showing a unit that is not ready does nothing, and in particular sends no further failure.
    Call("showInterstitial");
    Call("showRewardedVideo");
    Deliver();
    EXPECT_EQ(Received(), Strings{}) << "nothing to show";
}

TEST_F(AdUnits, EveryCallOfThePluginContractIsThereWithItsTypes) {
    Start();
    // The C++ types here give the JNI signatures the SDK's bridge calls with.
    const std::map<std::string, std::string> params{{"text", "hi"}};
    // JNI looks a method up by name and full signature, return type included, so a changed type on
    // either side fails here. Calls that leave no record, such as tick and desktopScreen, must
    // stay out of this list, because the count at the end expects one line for each entry.
    const std::vector<std::function<void()>> calls = {
        [] { Call("newScene"); },
        [] { Call("pauseScene"); },
        [] { Call("resumeScene"); },
        [] { Call("applicationInactive"); },
        [] { Call<bool>("addAdListener", "RovaEvents", "banner"); },
        [] { Call<bool>("removeAdListener", "RovaEvents", "banner"); },
        [] { Call("enableCross", "RovaEvents", "onCrossClicked"); },
        [] { Call("setBannerVisible", true); },
        [] { Call<bool>("setInterstitialListener", "RovaEvents"); },
        [] { Call("removeInterstitialListener"); },
        [] { Call<bool>("isInterstitialReady"); },
        [] { Call("showInterstitial"); },
        [] { Call<bool>("setInterstitialDelay", 30); },
        [] { Call<int>("getCurrentInterstitialDelay"); },
        [] { Call<int>("timeAfterInterstitial"); },
        [] { Call("showRewardedVideo"); },
        [] { Call<bool>("isRewardedVideoReady"); },
        [] { Call<bool>("isCommercialInterstitialReady"); },
        [] { Call<int>("getBannerWidth"); },
        [] { Call<int>("getBannerHeight"); },
        [] { Call("showPolicyContent"); },
        [] { Call("showRegisterPolicyContent"); },
        [] { Call<std::string>("getPrivacyUrl"); },
        [] { Call<std::string>("getEulaUrl"); },
        [] { Call<std::string>("getTosUrl"); },
        [] { Call<std::string>("getRegisterText"); },
        [] { Call<bool>("isPolicyReady"); },
        [] { Call("checkInternetAccess", "not a url"); },
        [] { Call("startInternetChecking", "not a url", 5); },
        [] { Call("stopInternetChecking"); },
        [] { Call<std::string>("getSocialNetworks"); },
        [&params] { Call("share", "vk", params); },
        // The desktop front end's own calls.
        [] { Call("desktopClose"); },
        [] { Call("desktopAnswerConsent", false); },
        [] { Call("desktopClickCross"); },
    };
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_NO_THROW(calls[i]()) << "call #" << i;
    size_t recorded = 0;
    // Message lines are mixed into the same file, so only lines that open with a method are
    // counted. Calls given an unusable URL count too.
    for (const std::string& line : AdsLines()) recorded += line.starts_with(R"({"method": )");
    EXPECT_EQ(recorded, calls.size());
}

TEST_F(AdUnits, EveryCallAndMessageIsRecordedInAdsJsonl) {
    // Without a load delay the ready message falls between the first two recorded calls.
    Start({{"interstitial", {{"loadDelay", 0}}}});
    EXPECT_TRUE(Call<bool>("addAdListener", "RovaEvents", "interstitial"));
    Call("tick", 0.5f);
    // This call, the tick before it and settingsError after it only step or look at the network,
    // and none of them appears in the expected record.
    Call<std::string>("desktopScreen");
    Call<std::string>("settingsError");
    EXPECT_TRUE(Call<bool>("setInterstitialDelay", 5));
    // Half a second in, the banner has not loaded yet, so wanting it records the call and no
    // message.
    Call("setBannerVisible", true);
    Call("showInterstitial");
    // The map is recorded with its keys in order, a before text, and the line break is escaped so
    // that a record stays on one line. Nobody listens for sharing, so no answer follows.
    Call("share", "vk", std::map<std::string, std::string>{{"text", "Line \"1\"\n"}, {"a", "1"}});
    // No frame runs in this case, so messages are recorded when they are sent, not when they are
    // delivered. Their argument is itself JSON text, hence the escaped quotes.
    EXPECT_EQ(
        AdsLines(),
        (Strings{
            R"({"method": "addAdListener", "args": ["RovaEvents", "interstitial"]})",
            R"({"message": "onAdEvent", "arg": "{\"bannerType\":\"interstitial\",\"event\":\"ready\"}"})",
            R"({"method": "setInterstitialDelay", "args": [5]})",
            R"({"method": "setBannerVisible", "args": [true]})",
            R"({"method": "showInterstitial", "args": []})",
            R"({"message": "onAdEvent", "arg": "{\"bannerType\":\"interstitial\",\"event\":\"imp\"}"})",
            R"({"method": "share", "args": ["vk", {"a": "1", "text": "Line \"1\"\n"}]})",
        }));
}

}  // namespace
}  // namespace skyfare_test
