// Checks on names and key/value data: reserved keys fail the call, empty names and missing data
// are logged and dropped, and custom and timed data keep at most the newest eight keys.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/sdk/analytics/AnalyticsFixture.h"

namespace Tallivo::testing {
namespace {

using platform::LogType;
using AnalyticsValidation = AnalyticsTest;

// Both messages are compared character by character with the exception's text, so they must change
// together with the SDK's.
const char* kNameKeyMessage =
    "Нельзя использовать custom_event_name в качестве ключа кастомного события!";
const char* kEndKeyMessage =
    "Нельзя использовать end_timed_event в качестве ключа кастомного события!";

// A call that takes data, with the name shown in the trace when a check on it fails.
struct DataCall {
    const char* what;
    std::function<void(EventDataRef)> call;
};

// The calls that must all refuse reserved keys. The list is built on first use and shared by the
// tests made before and after start.
const std::vector<DataCall>& DataCalls() {
    static const std::vector<DataCall> calls = {
        {"LogEvent", [](EventDataRef d) { EventManager::LogEvent("e", d); }},
        {"LogTimedEvent", [](EventDataRef d) { EventManager::LogTimedEvent("e", d); }},
        {"SetCustomData", [](EventDataRef d) { EventManager::SetCustomData(d); }},
    };
    return calls;
}

// Runs the call with each reserved key and expects std::invalid_argument with that key's message.
// ADD_FAILURE is reached only if nothing was thrown; an exception of another type is not caught
// here and fails the test.
void ExpectReservedKeysFail(const std::function<void(EventDataRef)>& call) {
    struct Case {
        const char* key;
        const char* message;
    };
    for (const Case& c :
         {Case{"custom_event_name", kNameKeyMessage}, Case{"end_timed_event", kEndKeyMessage}}) {
        SCOPED_TRACE(c.key);
        // The harmless key comes first, so a check that looked only at the first entry would miss
        // the reserved one.
        auto data = std::make_shared<EventData>(EventData{{"fine", "1"}, {c.key, "x"}});
        try {
            call(data);
            ADD_FAILURE() << "the call did not fail";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Both keys at once: the event-name key is reported.
    auto both = std::make_shared<EventData>(
        EventData{{"end_timed_event", "1"}, {"custom_event_name", "2"}});
    // The end key was inserted first, yet the name key is reported: the order of the checks
    // decides, not the order of the data.
    try {
        call(both);
        ADD_FAILURE() << "the call did not fail";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), kNameKeyMessage);
    }
}

// Before start, valid calls are held back for later, so the check has to come before the caching.
// Otherwise the bad data would be replayed at start; the only call seen then is StartApp.
TEST_F(AnalyticsValidation, ReservedKeysFailBeforeStartAndNothingIsCached) {
    for (const DataCall& c : DataCalls()) {
        SCOPED_TRACE(c.what);
        ExpectReservedKeysFail(c.call);
    }
    EXPECT_EQ(EventManager::cachedLogEvents, nullptr);
    EXPECT_EQ(EventManager::custoData, nullptr);
    StartManager();
    EXPECT_EQ(Calls(), CallList{"StartApp()"});
}

// After start the exception must come before each visible effect: the bridge call, the log line
// and the manager's own events.
TEST_F(AnalyticsValidation, ReservedKeysFailAfterStartAndNothingIsSent) {
    EventManager* manager = StartManager();
    int raised = 0;
    manager->LogEventEvent.Subscribe([&] { ++raised; });
    manager->LogTimedEventEvent.Subscribe([&] { ++raised; });
    Forget();
    logs.clear();
    for (const DataCall& c : DataCalls()) {
        SCOPED_TRACE(c.what);
        ExpectReservedKeysFail(c.call);
    }
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(logs.empty());
    EXPECT_EQ(raised, 0);
}

// These mistakes do not throw. Each logs exactly one error and goes no further, whether or not the
// manager has started.
TEST_F(AnalyticsValidation, EmptyNamesAndMissingDataAreLoggedAndDropped) {
    struct Case {
        std::function<void()> call;
        const char* error;
    };
    const EventDataRef data = std::make_shared<EventData>(EventData{{"k", "v"}});
    // The texts differ between overloads: LogEvent with a name alone writes "; LogEvent", while
    // the one with data writes "at LogEvent".
    const std::vector<Case> cases = {
        {[] { EventManager::LogEvent(""); }, "ERROR Empty logEventName; LogEvent"},
        {[&] { EventManager::LogEvent("", data); }, "ERROR Empty logEventName at LogEvent"},
        {[] { EventManager::LogEvent("e", EventDataRef()); }, "ERROR Data is null at LogEvent"},
        {[] { EventManager::LogTimedEvent(""); }, "ERROR Empty timedEventName at LogTimedEvent"},
        {[&] { EventManager::LogTimedEvent("", data); },
         "ERROR Empty timedEventName at LogTimedEvent"},
        {[] { EventManager::LogTimedEvent("e", EventDataRef()); },
         "ERROR Data is null at LogTimedEvent"},
        {[] { EventManager::EndTimedEvent(""); }, "ERROR Empty timedEventName at EndTimedEvent"},
    };
    // The case without a manager must run first, since the second pass starts one and it stays for
    // the rest of the test.
    for (bool started : {false, true}) {
        if (started) StartManager();
        Forget();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.error);
            logs.clear();
            c.call();
            EXPECT_EQ(Lines(LogType::Error),
                      std::vector<std::string>{std::string("Tallivo: ") + c.error});
        }
        EXPECT_TRUE(Calls().empty());
        // Checked in both passes, but it matters most before start, when a dropped call could have
        // been cached instead.
        EXPECT_EQ(EventManager::cachedLogEvents, nullptr);
    }
}

// Null data is an error for LogEvent, but here null and an empty map are both ignored silently,
// before start and after.
TEST_F(AnalyticsValidation, EmptyCustomDataSendsAndLogsNothing) {
    EventManager::SetCustomData(EventDataRef());
    EXPECT_EQ(EventManager::custoData, nullptr);
    StartManager();
    Forget();
    logs.clear();
    EventManager::SetCustomData(EventData{});
    EventManager::SetCustomData(EventDataRef());
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(logs.empty());
}

TEST_F(AnalyticsValidation, CustomDataKeepsTheNewestEightKeys) {
    StartManager();
    Forget();
    auto data = std::make_shared<EventData>();
    for (int i = 0; i < 10; ++i) data->Set("key" + std::to_string(i), "v");
    EventManager::SetCustomData(data);
    // The map is trimmed in place through the shared pointer, so the caller sees the loss: of ten
    // keys, key0 and key1 go and key2 to key9 stay.
    EXPECT_EQ(data->size(), 8u);
    EXPECT_FALSE(data->Contains("key0"));
    EXPECT_FALSE(data->Contains("key1"));
    EXPECT_TRUE(data->Contains("key2"));
    EXPECT_EQ(Calls(), CallList{"SetCustomData(" + Describe(*data) + ")"});
    // The warnings go to the platform log, untagged, oldest key first.
    EXPECT_EQ(Lines(LogType::Warning),
              (std::vector<std::string>{"Был удален эвент: key0", "Был удален эвент: key1"}));
    EXPECT_TRUE(Logged(LogType::Log, "Tallivo: SetCustomData  : " + ToJson(*data)));
}

// Ten keys out of sorted order: a sorted map would drop "alpha" and "bravo" instead.
const std::vector<std::string> kArrival = {"zulu",    "alpha", "mike",  "bravo", "yankee",
                                           "charlie", "xray",  "delta", "kilo",  "echo"};

// What is left of kArrival after trimming: ten keys less the limit of eight drops the first two,
// so copying starts at index 2 with "mike".
EventData KeptKeys() {
    EventData kept;
    for (std::size_t i = 2; i < kArrival.size(); ++i) kept.Set(kArrival[i], "v");
    return kept;
}

// One way to hand over ten keys. With beforeStart set, the call is made first and the manager
// started afterwards, so the data goes through the cache.
struct TrimmedCall {
    const char* name;
    bool beforeStart;
    std::function<void(EventDataRef)> call;
    std::string sent;  // the bridge call, with the eight kept keys
};

// GoogleTest finds this overload by its name and uses it to print the parameter as the case's name
// instead of raw bytes.
void PrintTo(const TrimmedCall& c, std::ostream* os) {
    *os << c.name;
}

class AnalyticsKeyLimit : public AnalyticsTest,
                          public ::testing::WithParamInterface<TrimmedCall> {};

// The same ten keys go through each call, and the same two must be dropped with a warning for
// each, in order of insertion.
TEST_P(AnalyticsKeyLimit, DropsTheFirstInsertedKeysWhateverTheirSortOrder) {
    const TrimmedCall& c = GetParam();
    if (!c.beforeStart) StartManager();
    Forget();
    logs.clear();
    auto data = std::make_shared<EventData>();
    for (const std::string& key : kArrival) data->Set(key, "v");
    c.call(data);
    // Starting now replays what was cached, which is when the bridge call of these cases appears.
    if (c.beforeStart) StartManager();

    EXPECT_EQ(*data, KeptKeys()) << "the caller's map is trimmed";
    ASSERT_FALSE(Calls().empty());
    // Only the last call is compared, because in the cases made before start StartApp is recorded
    // too. The ASSERT above keeps back() off an empty list.
    EXPECT_EQ(Calls().back(), c.sent);
    EXPECT_EQ(Lines(LogType::Warning),
              (std::vector<std::string>{"Был удален эвент: zulu", "Был удален эвент: alpha"}));
}

// Each trimming call is paired with both orders of starting. LogEvent is not among them because it
// has no key limit.
INSTANTIATE_TEST_SUITE_P(
    Calls, AnalyticsKeyLimit,
    ::testing::Values(TrimmedCall{"SetCustomData", false,
                                  [](EventDataRef d) { EventManager::SetCustomData(d); },
                                  "SetCustomData(" + Describe(KeptKeys()) + ")"},
                      TrimmedCall{"SetCustomDataBeforeStart", true,
                                  [](EventDataRef d) { EventManager::SetCustomData(d); },
                                  "SetCustomData(" + Describe(KeptKeys()) + ")"},
                      TrimmedCall{"LogTimedEvent", false,
                                  [](EventDataRef d) { EventManager::LogTimedEvent("ride", d); },
                                  "LogTimedEvent(ride, " + Describe(KeptKeys()) + ")"},
                      // Cached timed data is trimmed when the record is replayed.
                      TrimmedCall{"LogTimedEventBeforeStart", true,
                                  [](EventDataRef d) { EventManager::LogTimedEvent("ride", d); },
                                  "LogTimedEvent(ride, " + Describe(KeptKeys()) + ")"}),
    [](const auto& info) { return std::string(info.param.name); });

// Twelve keys are more than the eight allowed for custom and timed data, yet LogEvent passes them
// all on without a warning.
TEST_F(AnalyticsValidation, LogEventSendsDataOfAnySize) {
    StartManager();
    Forget();
    EventData big;
    for (int i = 0; i < 12; ++i) big.Set("key" + std::to_string(i), "v");
    EventManager::LogEvent("big", big);
    EXPECT_EQ(Calls(), CallList{"LogEvent(big, " + Describe(big) + ")"});
    EXPECT_TRUE(Lines(LogType::Warning).empty());
}

// The data keeps its insertion order and finds every key after removals from any place.
TEST(EventDataOrder, SetFindAndRemoveKeepOrderAndPlaces) {
    // Traced through the steps: without b the keys are a, c, d, e; f is appended; dropping the
    // oldest two leaves d, e, f; then a returns at the end.
    EventData data{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}};
    EXPECT_TRUE(data.Remove("b"));
    // Removing a key that is no longer there reports false and changes nothing.
    EXPECT_FALSE(data.Remove("b"));
    data.Set("d", "40");  // a known key keeps its place
    data.Set("f", "6");
    data.RemoveOldest(2);  // a and c
    data.Set("a", "10");   // back, as a new key, last
    EXPECT_EQ(data, (EventData{{"d", "40"}, {"e", "5"}, {"f", "6"}, {"a", "10"}}));
    // The removals have moved the remaining entries, so each key is looked up again to prove that
    // Find still reaches its own value.
    for (const auto& [key, value] : data) {
        ASSERT_NE(data.Find(key), nullptr) << key;
        EXPECT_EQ(*data.Find(key), value) << key;
    }
    EXPECT_EQ(data.Find("c"), nullptr);
    // Asking for more than the four entries left empties the data and does not run past its end.
    data.RemoveOldest(10);
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(data.Find("d"), nullptr);
}

}  // namespace
}  // namespace Tallivo::testing
