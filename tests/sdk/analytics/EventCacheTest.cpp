// Custom and timed events sent before the SDK starts wait in the cache and reach the plug-in,
// in the order they came, once the manager has started.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "tests/sdk/analytics/AnalyticsFixture.h"

namespace Tallivo::testing {
namespace {

using platform::LogType;
using AnalyticsCache = AnalyticsTest;

// Follows events sent through the static EventManager before, during and after a manager's life.
// Without a manager, custom and timed events queue in cachedLogEvents and custom data goes to
// custoData; a starting manager calls StartApp on the bridge, replays the queue, sends the custom
// data last and drops the queue. Both stores are static, so they outlive any manager. Other
// events, such as StartLevel, pass straight to the bridge. Keys(9) gives k1=1 to k9=9, added in
// that order, which decides the key that is cut first.
EventData Keys(int count) {
    EventData data;
    for (int i = 1; i <= count; ++i) data.Set("k" + std::to_string(i), std::to_string(i));
    return data;
}

TEST_F(AnalyticsCache, EventsBeforeStartAreReplayedInOrderThenTheCustomData) {
    EventManager::LogEvent("first");
    EventManager::SetCustomData(EventData{{"player", "one"}});
    EventManager::LogTimedEvent("flight", EventData{{"from", "garage"}});
    EventManager::EndTimedEvent("flight");
    EventManager::LogEvent("Passenger.Delivered", EventData{{"fare", "12"}, {"tip", "3"}});
    EventManager::LogTimedEvent("tour");
    EXPECT_TRUE(Calls().empty());
    ASSERT_TRUE(EventManager::cachedLogEvents);
    // Six calls but five entries: custom data is held apart from the queue, which is why it
    // arrives last although it was set second.
    EXPECT_EQ(EventManager::cachedLogEvents->size(), 5u);

    StartManager();

    EXPECT_EQ(Calls(),
              (CallList{"StartApp()", "LogEvent(first)", "LogTimedEvent(flight, {from=garage})",
                        "EndTimedEvent(flight)", "LogEvent(Passenger.Delivered, {fare=12, tip=3})",
                        "LogTimedEvent(tour)", "SetCustomData({player=one})"}));
    // The pointer itself becomes null, which the other cases use as the sign that nothing is
    // waiting.
    EXPECT_EQ(EventManager::cachedLogEvents, nullptr);
    // The custom data is kept for the process.
    ASSERT_TRUE(EventManager::custoData);
    EXPECT_EQ(*EventManager::custoData, (EventData{{"player", "one"}}));
}

TEST_F(AnalyticsCache, OnlyTheLastCustomDataBeforeStartIsSent) {
    EventManager::SetCustomData(EventData{{"a", "1"}});
    // Replaces the earlier data and does not merge with it: only {b=2} is sent, without a=1.
    EventManager::SetCustomData(EventData{{"b", "2"}});
    EventManager::LogEvent("after");
    StartManager();
    EXPECT_EQ(Calls(), (CallList{"StartApp()", "LogEvent(after)", "SetCustomData({b=2})"}));
}

TEST_F(AnalyticsCache, ReplayedEventsRaiseTheirHooksAndLogTheirLines) {
    EventManager::LogEvent("early", EventData{{"k", "v"}});
    EventManager::EndTimedEvent("stint");
    // The hooks belong to the manager object, so it must exist before they can be subscribed.
    // AddManager leaves the start to the next Frame; after StartManager the replay would already
    // be over.
    EventManager* manager = AddManager();
    int logged = 0, ended = 0;
    manager->LogEventEvent.Subscribe([&] { ++logged; });
    manager->EndTimedEventEvent.Subscribe([&] { ++ended; });
    Frame();
    EXPECT_EQ(logged, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Logged(LogType::Log, "Tallivo: LogEvent, with name: early, data: {\"k\":\"v\"}"));
    EXPECT_TRUE(Logged(LogType::Log, "Tallivo: EndTimedEvent: stint"));
}

TEST_F(AnalyticsCache, CustomEventKeepsAllItsKeysButTimedDataIsCutAtReplay) {
    auto custom = std::make_shared<EventData>(Keys(9));
    auto timed = std::make_shared<EventData>(Keys(9));
    EventManager::LogEvent("custom", custom);
    EventManager::LogTimedEvent("timed", timed);
    // Nothing is cut while the events wait.
    EXPECT_EQ(timed->size(), 9u);
    EXPECT_TRUE(Lines(LogType::Warning).empty());

    StartManager();

    // Entry 0 is StartApp(), so the two replayed events are at 1 and 2. The custom event keeps all
    // nine keys.
    EXPECT_EQ(Calls().at(1), "LogEvent(custom, " + Describe(Keys(9)) + ")");
    // Timed data is cut to eight keys at replay. Of k1 to k9 the first one added, k1, goes, and k2
    // to k9 are sent.
    EventData lastEight = Keys(9);
    lastEight.Remove("k1");
    EXPECT_EQ(Calls().at(2), "LogTimedEvent(timed, " + Describe(lastEight) + ")");
    // The caller's own map lost its oldest key.
    EXPECT_EQ(*timed, lastEight);
    EXPECT_EQ(custom->size(), 9u);
    EXPECT_EQ(Lines(LogType::Warning), std::vector<std::string>{"Был удален эвент: k1"});
}

TEST_F(AnalyticsCache, TheCacheHoldsTheCallersMap) {
    auto data = std::make_shared<EventData>(EventData{{"seat", "1"}});
    EventManager::LogEvent("boarding", data);
    // The queue shares the map with the caller and takes no copy, so a change made before the
    // start is what gets sent: seat=2, not 1.
    data->Set("seat", "2");
    StartManager();
    EXPECT_EQ(Calls().at(1), "LogEvent(boarding, {seat=2})");
}

TEST_F(AnalyticsCache, TheCacheIsDroppedEvenWhenAReplayedCallFails) {
    auto data = std::make_shared<EventData>(EventData{{"ok", "1"}});
    EventManager::LogEvent("spoiled", data);
    EventManager::LogEvent("later");
    // The caller breaks the waiting map after the check passed.
    data->Set(EventManager::CUSTOM_EVENT_NAME_KEY, "x");
    StartManager();
    EXPECT_EQ(EventManager::cachedLogEvents, nullptr);
    // The failure ends the replay: "later", which had nothing wrong with it, is not sent either.
    // The exception is logged and does not leave StartManager.
    EXPECT_EQ(Calls(), CallList{"StartApp()"});
    EXPECT_FALSE(Lines(LogType::Exception).empty());
}

TEST_F(AnalyticsCache, AfterStartEventsGoStraightToTheBridge) {
    StartManager();
    Forget();
    EventManager::LogEvent("now");
    EventManager::LogTimedEvent("span", EventData{{"a", "b"}});
    EventManager::EndTimedEvent("span");
    EXPECT_EQ(Calls(),
              (CallList{"LogEvent(now)", "LogTimedEvent(span, {a=b})", "EndTimedEvent(span)"}));
    // With a manager running the queue is not even created.
    EXPECT_EQ(EventManager::cachedLogEvents, nullptr);
    EXPECT_TRUE(Logged(LogType::Log, "Tallivo: LogEvent, with name: now"));
    EXPECT_TRUE(
        Logged(LogType::Log, "Tallivo: LogTimedEvent, with name: span, data: {\"a\":\"b\"}"));
}

TEST_F(AnalyticsCache, EventsAfterTheManagerWentAwayWaitForTheNextOne) {
    EventManager* manager = StartManager();
    platform::GameObject::Destroy(&manager->gameObject());
    // Runs a frame so that the destruction takes effect; the check below makes sure the manager is
    // gone before the next event is sent.
    Frame();
    ASSERT_EQ(EventManager::Instance.get(), nullptr);
    Forget();
    EventManager::LogEvent("orphan");
    EXPECT_TRUE(Calls().empty());
    ASSERT_TRUE(EventManager::cachedLogEvents);
    EXPECT_EQ(EventManager::cachedLogEvents->size(), 1u);
    StartManager();
    // The new manager starts the bridge again before it replays the event that came between the
    // two.
    EXPECT_EQ(Calls(), (CallList{"StartApp()", "LogEvent(orphan)"}));
}

TEST_F(AnalyticsCache, PlainEventsBeforeStartAreSentAtOnce) {
    EventManager::StartLevel("Game/lvl0", "classic");
    EventManager::ButtonClick("play");
    // There is no StartApp() in the list: both calls reached the bridge ahead of any start,
    // without being held.
    EXPECT_EQ(Calls(), (CallList{"StartLevel(Game/lvl0, classic)", "ButtonClick(play)"}));
    EXPECT_EQ(EventManager::cachedLogEvents, nullptr);
}

}  // namespace
}  // namespace Tallivo::testing
