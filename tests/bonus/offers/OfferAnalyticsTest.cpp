// Offer analytics: the words table, senders on screens, the interstitial's events and the
// window name, and the log lines of the debug logger.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bonus/offers/AnaliticsBridge.h"
#include "bonus/offers/AnalyticsDictionaryExtensions.h"
#include "bonus/offers/CustomAnalyticsSender.h"
#include "bonus/offers/OfferAnalytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "remote/interstitial/InterstitialEventManager.h"
#include "remote/interstitial/InterstitialReset.h"
#include "remote/interstitial/InterstitialWindow.h"
#include "sdk/events/units/Ad.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using namespace GameDev::OfferTemplates;
using platform::GameObject;
using platform::LogType;

// Keeps every event it is given, as "name" or "name {k=v, ...}".
class RecordingLogger : public IAnalyticsLogger {
  public:
    // The list is borrowed, not owned, so it must outlive the logger. The fixture holds it and
    // resets the bridge in TearDown.
    explicit RecordingLogger(std::vector<std::string>* events) : events_(events) {}
    void Init(const std::string&) override {}
    void LogEvent(const std::string& eventName) override { events_->push_back(eventName); }
    void LogEventWithData(const std::string& eventName, const AnalyticsData& data) override {
        std::string line = eventName + " {";
        // Each pair ends with a comma, the last one too, so the expected texts read like
        // "offer_open {name=sale,}".
        for (const auto& [k, v] : data) line += k + "=" + v + ",";
        events_->push_back(line + "}");
    }

  private:
    std::vector<std::string>* events_;
};

// Records what the bridge logs in the list events. The bridge, the words table, the interstitial
// state and the ad events are static and outlive a test, so they are reset both before and after
// each one.
class OfferAnalyticsTest : public platform::HeadlessEngineTest {
  protected:
    // A default frame is 0.05 seconds, which the delayed send below counts on.
    OfferAnalyticsTest() : HeadlessEngineTest(0.05) {}
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        Reset();
        // Has to follow Reset, which puts the application's own logger back in the bridge.
        AnaliticsBridge::SetLogger(std::make_unique<RecordingLogger>(&events));
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        Reset();
    }
    static void Reset() {
        AnaliticsBridge::Reset();
        AnalyticsDictionaryExtensions::Reset();
        GameDev::InterstitialManager::ResetAll();
        RovaEvents::Ad::Reset();
        platform::Tween::KillAll();
    }
    // An inactive screen with a sender of kind T; activated by the caller.
    template <typename T>
    T* Sender(GameObject*& screen, const std::string& event, std::vector<std::string> keys,
              float delay) {
        // The screen is handed back through the reference so that the test can open, close or
        // destroy it. It is made inactive so that event, keys and delay are set before activation,
        // which is what makes an enable sender send.
        screen = GameObject::Create("Screen");
        screen->SetActive(false);
        auto* sender = screen->AddComponent<T>();
        sender->eventName = event;
        sender->paramKeys = std::move(keys);
        sender->delay = delay;
        return sender;
    }

    std::vector<std::string> events;
};

TEST_F(OfferAnalyticsTest, SendersAttachOnlyTheWordsThatHaveText) {
    using W = AnalyticsDictionaryExtensions;
    W::SetAnalyticsWord("name", "sale");
    // A word of nothing but spaces counts as having no text.
    W::SetAnalyticsWord("blank", "  ");
    GameObject* screen = nullptr;
    // Three keys are asked for but one is sent: "place" was never set and "blank" holds just
    // spaces.
    Sender<CustomEnableAnalyticsSender>(screen, "offer_open", {"name", "place", "blank"}, 0);
    screen->SetActive(true);
    // With no keys the event goes through the call without data, so it is recorded without braces.
    Sender<CustomEnableAnalyticsSender>(screen, "plain", {}, 0)->gameObject().SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"offer_open {name=sale,}", "plain"}));
    // Asking for a missing word stores it empty.
    EXPECT_EQ(W::GetAnalyticsWord("place"), "");
}

TEST_F(OfferAnalyticsTest, ADelayedSendWaitsAndStillSendsWhenItsScreenHasClosed) {
    GameObject* screen = nullptr;
    auto* sender = Sender<CustomDisableAnalyticsSender>(screen, "offer_closed", {"name"}, 0.15f);
    // The words table has no "name" here, so the value in the event comes from these parameters.
    sender->parameters = std::make_shared<Parameters>(Parameters{{{"name", "garage_tip"}}});
    screen->SetActive(true);
    EXPECT_TRUE(events.empty());
    screen->SetActive(false);
    // Destroying the screen straight after closing it shows that the waiting send does not need
    // its sender any more.
    GameObject::Destroy(screen);
    // One frame is 0.05 of the 0.15 seconds, so nothing may be sent yet.
    Frame();
    EXPECT_TRUE(events.empty());
    // Four more frames bring the total to 0.25 seconds, safely past the delay.
    Frames(4);
    EXPECT_EQ(events, std::vector<std::string>{"offer_closed {name=garage_tip,}"});
}

TEST_F(OfferAnalyticsTest, TheInterstitialsEventsAreLoggedAndAShownWindowNamesTheScreen) {
    GameObject* host = GameObject::Create("OfferAnalytics");
    host->AddComponent<OfferAnalytics>();
    // The ad events are raised directly, so no ad network is needed; the component turns them into
    // ads_show_fs and ads_close_fs.
    RovaEvents::Ad::Interstitial::OnImpressionEvent();
    RovaEvents::Ad::Interstitial::OnClosedEvent();

    GameDev::InterstitialManager::InterstitialWindow window;
    // The id of the shown window becomes the word "name", which the sender below then attaches.
    window.id = "color_offer";
    GameDev::InterstitialManager::InterstitialEventManager::ActivateInterstitialWindow(&window,
                                                                                       true);
    GameObject* screen = nullptr;
    Sender<CustomEnableAnalyticsSender>(screen, "offer_open", {"name"}, 0)
        ->gameObject()
        .SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"ads_show_fs", "ads_close_fs",
                                                "offer_open {name=color_offer,}"}));

    GameObject::Destroy(host);
    // The frame lets the destruction take effect before the event is raised again.
    Frame();
    RovaEvents::Ad::Interstitial::OnImpressionEvent();
    // Still the three events from before: a destroyed component no longer listens to the ad
    // events.
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(OfferAnalyticsTest, TheBridgeLogsTheSessionAndTheDebugLoggerWritesItsLines) {
    AnaliticsBridge::Reset();  // the debug-log logger of the application
    // Creating the bridge is what writes the InitBalance and StartSession lines, ahead of the
    // calls below.
    GameObject::Create("AnaliticsBridge")->AddComponent<AnaliticsBridge>();
    AnalyticsData data;
    data.Set("name", "welcome");
    data.Set("place", "hud");
    AnaliticsBridge::LogEventWithData("offer_open", data);
    AnaliticsBridge::analyticsLogger().Init("key1");
    // Quitting writes no line: the expected list ends with the Init line.
    platform::Runtime::BroadcastQuit();
    // The whole list is compared, so an extra line or another order fails too. In the event's line
    // each pair of data ends with its own line break.
    EXPECT_EQ(
        Lines(LogType::Log),
        (std::vector<std::string>{
            "[<color=green>Analytics</color>]:InitBalance",
            "[<color=green>Analytics</color>]:StartSession",
            "[<color=green>Analytics</color>]:eventName : offer_open;\ndata : name - welcome\n"
            "place - hud\n;",
            "[<color=green>Analytics</color>]:Init analytics with key key1",
        }));
}

TEST_F(OfferAnalyticsTest, AButtonSetsItsWordAndParametersAddOnlyMissingKeys) {
    GameObject* go = GameObject::Create("Button");
    auto* button = go->AddComponent<platform::Button>();
    auto* set = go->AddComponent<ButtonSetAnalyticsKey>();
    set->key = "place";
    set->value = "garage";
    // The press, not the setting of the fields, puts the word into the shared table.
    button->Press();
    EXPECT_EQ(AnalyticsDictionaryExtensions::GetAnalyticsWord("place"), "garage");

    const Parameters params{{{"place", "hud"}, {"tier", "gold"}}};
    AnalyticsData map;
    map.Set("place", "kept");
    // The map already has "place", so its value "kept" wins over "hud", and just "tier" is added.
    params.AddParams(map);
    EXPECT_EQ(*map.Find("place"), "kept");
    EXPECT_EQ(*map.Find("tier"), "gold");
    // Clears the words by key, whatever their value: the table held "garage" from the button, not
    // the "hud" of these parameters, and it is emptied all the same.
    params.UnsetParameters();
    EXPECT_EQ(AnalyticsDictionaryExtensions::GetAnalyticsWord("place"), "");
}

}  // namespace
