// The host: its set-up, the scene-change detector, pause and resume from the time scale, the
// start-up manager's settings and the start-of-day query.
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/net/Network.h"
#include "platform/prefs/Prefs.h"
#include "sdk/events/units/Ad.h"
#include "tests/sdk/events/EventsFixture.h"

namespace RovaEvents::testing {
namespace {

using platform::LogType;

// The host's object is created as "EventsHost", so the first check shows that set-up renames it.
// The calls are compared as one list, which fixes their order: debug mode first, then one listener
// for each unit.
TEST_F(EventsTest, SetUpRegistersEveryUnitInOrderUnderTheHostsName) {
    RovaEvents* host = StartHost();
    EXPECT_EQ(host->gameObject().name(), "RovaEvents");
    EXPECT_EQ(RovaEvents::currentObjectName, "RovaEvents");
    EXPECT_EQ(
        Calls(),
        (CallList{"DebugMode(false)", "AddAdListener(RovaEvents, banner)",
                  "AddAdListener(RovaEvents, interstitial)", "AddAdListener(RovaEvents, video)",
                  "AddAdListener(RovaEvents, rewardedVideo)", "AddAdListener(RovaEvents, sharing)",
                  "AddAdListener(RovaEvents, internet)", "AddAdListener(RovaEvents, policy)"}));
}

// A callback given before set-up waits for it; one given afterwards runs inside the call, with no
// frame between. Raising EndInit by hand must not run the early callback again.
TEST_F(EventsTest, CallbacksWaitingForSetUpRunOnceAndLaterOnesRunAtOnce) {
    int early = 0;
    int late = 0;
    RovaEvents::isInitPlugin([&] { ++early; });
    StartHost();
    EXPECT_EQ(early, 1);
    RovaEvents::isInitPlugin([&] { ++late; });
    EXPECT_EQ(late, 1);
    RovaEvents::EndInit.Invoke();
    EXPECT_EQ(early, 1);
}

// Before set-up the request is only remembered in a flag, so the count is still 0. Set-up passes
// it on once, and the extra frames show that it is not repeated. Afterwards a call goes straight
// through, also with false, which makes 2.
TEST_F(EventsTest, CrossRequestedBeforeSetUpReachesThePluginOnceAtSetUp) {
    Ad::EnableCross(true);
    EXPECT_TRUE(Ad::enableCrossRequired);
    EXPECT_EQ(Count("EnableCross(RovaEvents)"), 0);
    StartHost();
    Frames(3);
    EXPECT_EQ(Count("EnableCross(RovaEvents)"), 1);
    Ad::EnableCross(false);
    EXPECT_EQ(Count("EnableCross(RovaEvents)"), 2);
}

TEST_F(EventsTest, ASecondHostDestroysItselfAndRegistersNothing) {
    RovaEvents* first = StartHost();
    // Drops the first host's registrations, so that any listener call counted at the end could
    // only come from the second.
    Forget();
    platform::GameObject* second = platform::GameObject::Create("Second");
    second->AddComponent<RovaEvents>();
    // Gives the second host's object time to be destroyed; its pointer is not used after this.
    Frames(3);
    EXPECT_EQ(platform::GameObject::Find("Second"), nullptr);
    EXPECT_EQ(RovaEvents::Instance.get(), first);
    EXPECT_EQ(Count("AddAdListener(RovaEvents, banner)"), 0);
}

// Loading another scene must leave both the instance and its named object in place.
TEST_F(EventsTest, TheHostSurvivesSceneLoads) {
    RovaEvents* host = StartHost();
    Load("city");
    EXPECT_EQ(RovaEvents::Instance.get(), host);
    EXPECT_NE(platform::GameObject::Find("RovaEvents"), nullptr);
}

// ---- scene-change detector ----

TEST_F(EventsTest, LeavingTheStartSceneShowsNothingButTheNextSceneChangeDoes) {
    // The start scene is active when the host starts, so the first load is the exempt one. The
    // next two each count, and the last shows that going back to a scene already visited is a
    // change too.
    StartHost();
    Load("city");
    EXPECT_EQ(Count("NewSceneEvent()"), 0);
    Load("garage");
    EXPECT_EQ(Count("NewSceneEvent()"), 1);
    Load("city");
    EXPECT_EQ(Count("NewSceneEvent()"), 2);
}

// Entering "garage" from "city" gives the one event. Loading it again adds none, and the ten
// further frames would reveal one that came late.
TEST_F(EventsTest, ReloadingTheSameSceneShowsNothing) {
    StartHost();
    Load("city");
    Load("garage");
    Load("garage");
    Frames(10);
    EXPECT_EQ(Count("NewSceneEvent()"), 1);
}

// Moving from "city" to "quiet" would count if "quiet" had no marker. The marker affects entry
// only: leaving for "garage" counts again.
TEST_F(EventsTest, ASceneWithTheMarkerObjectShowsNothingWhenEntered) {
    StartHost();
    Load("city");
    Load("quiet");
    EXPECT_EQ(Count("NewSceneEvent()"), 0);
    Load("garage");
    EXPECT_EQ(Count("NewSceneEvent()"), 1);
}

class EventsSceneListTest : public EventsTest {
  protected:
    // Set in the constructor because SetUp writes these values into the project file, and it runs
    // after construction.
    EventsSceneListTest() {
        listProjectScenes = true;
        projectScenes = {"garage"};
    }
};

TEST_F(EventsSceneListTest, OnlyListedScenesShowAnInterstitialWhenEntered) {
    RovaEvents* host = StartHost();
    // The list is optional on the host, so it is checked before being dereferenced; a failure ends
    // the test here.
    ASSERT_TRUE(host->autoInterstitialScenes);
    ASSERT_EQ(host->autoInterstitialScenes->size(), 1u);
    Load("city");
    Load("quiet");
    // The telling step: "quiet" is silent because of its marker anyway, while "city" has none and
    // is entered from another scene, so only its absence from the list keeps it silent.
    Load("city");
    EXPECT_EQ(Count("NewSceneEvent()"), 0);
    Load("garage");
    EXPECT_EQ(Count("NewSceneEvent()"), 1);
}

// The list's only entry, "garage", is marked after set-up and still takes effect, so the host
// consults the list as it is when the scene changes.
TEST_F(EventsSceneListTest, ASkippedSceneShowsNothing) {
    RovaEvents* host = StartHost();
    (*host->autoInterstitialScenes)[0].skip = true;
    Load("city");
    Load("garage");
    EXPECT_EQ(Count("NewSceneEvent()"), 0);
}

TEST_F(EventsSceneListTest, TheEditorFormMarksScenesTheProjectNoLongerListsAsSkipped) {
    StartHost();
    // Both scenes start unskipped while the project lists only "garage", so only "city" may
    // change. The given list is altered in place and returned; with no list, a new one is made
    // from the project's names.
    auto source = std::make_shared<AutoInterstitialScene::List>(
        AutoInterstitialScene::List{{"garage", false}, {"city", false}});
    auto list = AutoInterstitialScene::UpdateList(source, true);
    EXPECT_EQ(list, source);
    EXPECT_FALSE((*list)[0].skip);
    EXPECT_TRUE((*list)[1].skip);
    EXPECT_EQ(AutoInterstitialScene::UpdateList(nullptr, false)->at(0).name, "garage");
}

// ---- time scale and orientation ----

TEST_F(EventsTest, StoppingGameTimePausesOnceAndRestartingItResumesOnce) {
    StartHost();
    Frame();
    // Forgets the calls of set-up and of the first frame, so the total at the end covers the time
    // scale alone.
    Forget();
    platform::Time::timeScale(0);
    Frames(5);
    EXPECT_EQ(Count("PauseSceneEvent()"), 1);
    platform::Time::timeScale(1);
    Frames(5);
    EXPECT_EQ(Count("ResumeSceneEvent()"), 1);
    // Going from 1 to 0.5 is neither a stop nor a restart, so the total stays at two calls: one
    // pause and one resume.
    platform::Time::timeScale(0.5f);
    Frames(5);
    EXPECT_EQ(Calls().size(), 2u);
}

TEST_F(EventsTest, AnOrientationChangeIsForwarded) {
    StartHost();
    Frame();
    Forget();
    platform::Screen::orientation(platform::ScreenOrientation::Portrait);
    Frames(2);
    EXPECT_EQ(Calls(), CallList{"OrientationChangeEvent()"});
    // The orientation is class-wide, so it is put back for the tests that follow.
    platform::Screen::Reset();
}

TEST_F(EventsTest, AppInactivityIsForwarded) {
    StartHost();
    Forget();
    RovaEvents::OnApplicationInactive();
    EXPECT_EQ(Calls(), CallList{"ApplicationInactiveEvent()"});
}

// ---- the start-up manager's settings ----

TEST_F(EventsTest, SwitchingAutoInterstitialOffAndOnKeepsEachForwardingOnce) {
    // With this flag on, the host takes its settings from the class-wide values, which is what
    // lets the test switch the setting while the host runs.
    RovaEvents::customCodeEnable = true;
    RovaEvents::ccAutoInterstitial = true;
    StartHost();
    RovaEvents::ccAutoInterstitial = false;
    // The host notices the change on its next frame, and then takes its forwarding handlers off
    // the events.
    Frame();
    EXPECT_EQ(RovaEvents::NewSceneEvent.ListenerCount(), 0u);
    EXPECT_EQ(RovaEvents::PauseEvent.ListenerCount(), 0u);
    RovaEvents::ccAutoInterstitial = true;
    // Several frames with the setting on must not subscribe again each time; a doubled handler
    // would show in the listener counts and as a second call below.
    Frames(3);
    for (const platform::Event<>* event :
         {&RovaEvents::NewSceneEvent, &RovaEvents::PauseEvent, &RovaEvents::ResumeEvent,
          &RovaEvents::ApplicationInactiveEvent, &RovaEvents::OrientationChangeEvent})
        EXPECT_EQ(event->ListenerCount(), 1u);
    Forget();
    RovaEvents::OnApplicationInactive();
    EXPECT_EQ(Calls(), CallList{"ApplicationInactiveEvent()"});
}

// Goes through a scene change, a stop of game time and app inactivity with the setting off from
// the start. The second load is the one that would normally count, as the first only leaves the
// start scene.
TEST_F(EventsTest, WithAutoInterstitialOffNothingIsForwarded) {
    RovaEvents::customCodeEnable = true;
    RovaEvents::ccAutoInterstitial = false;
    StartHost();
    Load("city");
    Load("garage");
    platform::Time::timeScale(0);
    Frames(2);
    RovaEvents::OnApplicationInactive();
    EXPECT_EQ(Count("NewSceneEvent()"), 0);
    EXPECT_EQ(Count("PauseSceneEvent()"), 0);
    EXPECT_EQ(Count("ApplicationInactiveEvent()"), 0);
}

// While held, nothing reaches the plug-in, whatever AutoInterstitial says; released, the
// next moment does again, at once (no frame between).
TEST_F(EventsTest, AHoldOnAutomaticInterstitialsKeepsEveryMomentFromThePluginUntilReleased) {
    StartHost();
    Frame();
    Forget();
    // Set directly on the class and, unlike the settings above, needs no customCodeEnable.
    RovaEvents::holdAutoInterstitials = true;
    Load("garage");
    platform::Time::timeScale(0);
    Frames(2);
    platform::Time::timeScale(1);
    Frames(2);
    RovaEvents::OnApplicationInactive();
    EXPECT_EQ(Calls(), CallList{});
    RovaEvents::holdAutoInterstitials = false;
    // Time was running again before the release, so this is a new stop and gives one pause.
    // Nothing that happened during the hold is delivered late.
    platform::Time::timeScale(0);
    Frame();
    EXPECT_EQ(Calls(), CallList{"PauseSceneEvent()"});
    EXPECT_TRUE(RovaEvents::Instance->AutoInterstitial) << "the hold leaves the setting as it was";
}

// The start-up manager's class-wide settings, as it writes them (and the two it leaves alone).
struct CopiedSettings {
    // The test fills this struct by position, so the order of the fields matters: swapping two
    // flags would still compile and test the wrong settings.
    bool debugMode, debugMenu, handleController, crossAd, adAtStart, autoPause;
    float startScreenOpacity;
    int interstitialDelay;
    // Compared as a pointer, so the host must hold this very list and not a copy with equal
    // contents.
    std::shared_ptr<AutoInterstitialScene::List> scenes;

    void Write() const {
        RovaEvents::ccDebugMode = debugMode;
        RovaEvents::ccDebugMenu = debugMenu;
        RovaEvents::ccHandleController = handleController;
        RovaEvents::ccCrossAd = crossAd;
        RovaEvents::ccAdAtStart = adAtStart;
        RovaEvents::ccAutoPause = autoPause;
        RovaEvents::ccStartScreenOpacity = startScreenOpacity;
        RovaEvents::ccInterstitialDelay = interstitialDelay;
        RovaEvents::ccAutoInterstitialScenes = scenes;
    }
    // The last argument names the moment of the check, as the same comparisons run twice in one
    // test.
    void ExpectOn(const RovaEvents& host, const char* when) const {
        EXPECT_EQ(host.DebugMode, debugMode) << when;
        EXPECT_EQ(host.DebugMenu, debugMenu) << when;
        EXPECT_EQ(host.HandleController, handleController) << when;
        EXPECT_EQ(host.CrossAd, crossAd) << when;
        EXPECT_EQ(host.AdAtStart, adAtStart) << when;
        EXPECT_EQ(host.AutoPause, autoPause) << when;
        EXPECT_FLOAT_EQ(host.StartScreenOpacity, startScreenOpacity) << when;
        EXPECT_EQ(host.InterstitialDelay, interstitialDelay) << when;
        EXPECT_EQ(host.autoInterstitialScenes, scenes) << when;
    }
};

TEST_F(EventsTest, TheStartUpManagersSettingsOverrideTheHostsAtSetUpAndEveryFrame) {
    using List = AutoInterstitialScene::List;
    // Every value other than a new host's own.
    const CopiedSettings atSetUp{true, true,  true,
                                 true, false, true,
                                 0.5f, 45,    std::make_shared<List>(List{{"city", false}})};
    // Each flag is the opposite of its value at set-up, and the numbers and the list differ too,
    // so a setting that was not copied again would keep its old value and fail.
    const CopiedSettings later{false, false, false,
                               false, true,  false,
                               0.25f, 15,    std::make_shared<List>(List{{"garage", true}})};
    RovaEvents::customCodeEnable = true;
    RovaEvents::ccAutoInterstitial = true;
    // Must come before the host is added, because set-up reads these values while the component is
    // being made.
    atSetUp.Write();
    // The configuration is read already, so the host sets itself up as it is made: what it
    // holds now comes from set-up alone, before any frame could copy the settings again.
    RovaEvents* host = AddHost();
    // No frame has run yet. Had set-up not finished, the checks below would examine a host without
    // its settings, so the test stops here.
    ASSERT_TRUE(RovaEvents::isInit);
    atSetUp.ExpectOn(*host, "at set-up");
    // The copied debug setting has to be in force before the first bridge call, which passes it
    // on.
    EXPECT_EQ(Calls().front(), "DebugMode(true)");

    later.Write();
    Frame();
    later.ExpectOn(*host, "a frame later");
}

// ---- start-of-day query ----

int Today() {
    // Read once, so that the year and the difference come from the same moment. The result is the
    // day of the year counted from 1: 1 January is 0 whole days after itself, plus 1, and 1
    // February is 31 + 1 = 32.
    const platform::DateTime now = platform::DateTime::Now();
    return (now - platform::DateTime(now.Year(), 1, 1)).Days() + 1;
}

class EventsStartPopupTest : public EventsTest {
  protected:
    void SetUp() override {
        EventsTest::SetUp();
        // Fixes the network as reachable, so the result does not depend on the machine that runs
        // the tests.
        platform::Network::OverrideReachability(platform::NetworkReachability::ViaLocalAreaNetwork);
    }
    void TearDown() override {
        // An empty value removes the override, which is class-wide and would otherwise last into
        // other tests.
        platform::Network::OverrideReachability(std::nullopt);
        EventsTest::TearDown();
    }
};

TEST_F(EventsStartPopupTest, WithoutAHostNoStartScreenIsShown) {
    EXPECT_FALSE(RovaEvents::isShowStartPopup());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EventsStartPopupTest, AFirstStartOfTheDayShowsTheStartScreen) {
    StartHost();
    // Stores a day that is in range but not today: day 100 gives 101, 365 gives 366, and 366 wraps
    // round to 1.
    platform::Prefs::SetInt(RovaEvents::NAME_LAST_STARTUP_DAY, Today() % 366 + 1);
    EXPECT_TRUE(RovaEvents::isShowStartPopup());
    EXPECT_TRUE(RovaEvents::isShowExitPopup());
    // Both queries together register the listener just once.
    EXPECT_EQ(Count("SetInterstitialListener(RovaEvents)"), 1);
}

TEST_F(EventsStartPopupTest, ADayAlreadyRecordedShowsNothingAndLaterCallsDoNotReadTheStore) {
    StartHost();
    platform::Prefs::SetInt(RovaEvents::NAME_LAST_STARTUP_DAY, Today());
    EXPECT_FALSE(RovaEvents::isShowStartPopup());
    // Set although no screen was shown: it records that today's question is settled.
    EXPECT_TRUE(RovaEvents::shown);
    // With the record gone, reading the store again would look like a first start. The answer
    // stays false, so it comes from the flag.
    platform::Prefs::DeleteAll();
    EXPECT_FALSE(RovaEvents::isShowStartPopup());
}

TEST_F(EventsStartPopupTest, NoNetworkOrARefusedListenerShowsNothing) {
    StartHost();
    // The two obstacles are tried one at a time: first the bridge refuses the listener while the
    // network is there, then it accepts while the network is not.
    answers->listenerAccepted = false;
    EXPECT_FALSE(RovaEvents::isShowStartPopup());
    EXPECT_FALSE(RovaEvents::isShowExitPopup());
    answers->listenerAccepted = true;
    platform::Network::OverrideReachability(platform::NetworkReachability::NotReachable);
    EXPECT_FALSE(RovaEvents::isShowStartPopup());
    // Neither failure settles the day, so the flag stays clear.
    EXPECT_FALSE(RovaEvents::shown);
}

TEST_F(EventsStartPopupTest, AfterTheFirstShowTheQueryAsksNothing) {
    StartHost();
    // Set by hand to stand for an earlier show; the query must then return before it registers a
    // listener.
    RovaEvents::firstShow = true;
    EXPECT_FALSE(RovaEvents::isShowStartPopup());
    EXPECT_EQ(Count("SetInterstitialListener(RovaEvents)"), 0);
}

TEST_F(EventsTest, ALoadedInterstitialIsRecordedAndLogged) {
    StartHost();
    // Created once the host is running and destroyed at the end of the test body, so its handlers
    // are off the events before TearDown resets them.
    EventLog events;
    Send("onInterstitialLoaded");
    Send("onInterstitialFailed");
    EXPECT_EQ(events.raised,
              (std::vector<std::string>{"InterstitialLoaded", "InterstitialFailed"}));
    // Checked after the failure message as well, so that message does not clear the loaded flag.
    EXPECT_TRUE(RovaEvents::adsLoaded);
    EXPECT_TRUE(RovaEvents::TokenCancel);
    EXPECT_TRUE(LoggedExactly(LogType::Log, "RovaEvents: interstitialLoadedEvent"));
}

}  // namespace
}  // namespace RovaEvents::testing
