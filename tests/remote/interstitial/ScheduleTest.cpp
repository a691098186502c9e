// The schedule: the "offers" member of the shipped configuration applied to the scene's lists,
// the session rotation, the start window, the cycle ring and the cooldown.
#include <gmock/gmock.h>

#include <climits>
#include <iterator>

#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "remote/balancer/GCCconfigsHandler.h"
#include "remote/interstitial/InterstitialEventManager.h"
#include "remote/interstitial/InterstitialTimerManager.h"
#include "remote/interstitial/LocalInterstitialCyclesManager.h"
#include "remote/interstitial/MarkData.h"
#include "startup/CustomResourcesManager.h"
#include "tests/remote/interstitial/InterstitialFixture.h"

namespace GameDev::InterstitialManager {
namespace {

using platform::LogType;
using platform::Prefs;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Schedule = InterstitialTest;

std::vector<std::string> Ids(const std::vector<InterstitialDataPtr>& list) {
    std::vector<std::string> out;
    for (const auto& data : list) out.push_back(data ? data->id : "<none>");
    return out;
}

// Applies one document that mixes known ids, unknown ids and omitted members, and checks what each
// leaves behind. The known data are handed over as shared pointers, so the test can read a changed
// interval through its own a and b.
TEST_F(Schedule, OffersOverrideIntervalsKeysAndBuildVersionsWithFallbacks) {
    WriteShippedOffers(R"({"version": "7", "config": {
        "Interstitial": {"a": {"interval": 15}, "zzz": {"interval": 1}},
        "InterstitialKeys": {"off": true, "unknown": false},
        "Cycles": [["a", "zzz", 3], ["b"]],
        "StartInterstitial": ["b", "nope"],
        "InterstitialOnSessions": [{"Cycles": 1, "StartInterstitial": 0}, {"Cycles": 0}]}})");
    // The third data is named "3" because the first cycle lists the bare number 3, which is
    // matched by its text.
    auto a = Data("a"), b = Data("b"), three = Data("3");
    AcsInfoManager* acs = nullptr;
    StartManager({a, b, three}, &acs);

    EXPECT_EQ(AcsInfoManager::OffersVersion(), "7");
    EXPECT_TRUE(AcsInfoManager::IsInitialized());
    EXPECT_EQ(a->interval, 15);
    // The document has no entry for b, so the 60 given by Data stays. The "zzz" entry matches
    // nothing known and has no effect.
    EXPECT_EQ(b->interval, 60);
    EXPECT_TRUE(MarkData::Load().IsShowing("off"));
    // "on" is not mentioned in the document and keeps the asset's value; "off" was overridden to
    // true.
    EXPECT_TRUE(MarkData::Load().IsShowing("on"));
    // Unknown ids resolve to the (unset) default and are skipped; a number names "3".
    ASSERT_EQ(acs->interstitialCyclesData.size(), 2u);
    EXPECT_THAT(Ids(acs->interstitialCyclesData[0].interstitialData()), ElementsAre("a", "3"));
    // The version number is the cycle's position in the "Cycles" array.
    EXPECT_EQ(acs->interstitialCyclesData[1].NumberOfVersion, 1);
    ASSERT_EQ(acs->startInterstitialData.size(), 2u);
    EXPECT_EQ(acs->startInterstitialData[0].interstitialData, b);
    // Unlike in a cycle, an unknown start id keeps its place with null data, so the positions of
    // later versions do not shift.
    EXPECT_EQ(acs->startInterstitialData[1].interstitialData, nullptr);
    EXPECT_THAT(acs->NumberOfCycle, ElementsAre(1, 0));
    // The second session entry has no StartInterstitial and adds nothing here, so this list is
    // shorter than NumberOfCycle.
    EXPECT_THAT(acs->NumberOfStartInterstitial, ElementsAre(0));
}

// The same lookup as above, but with both defaults set: "x" now takes its place in the cycle as
// "fallback", ahead of "a", and "y" becomes the separate start default. GccParse is called
// directly on an inactive object, so no manager or start-up step is involved.
TEST_F(Schedule, UnknownIdsFallBackToTheDefaultData) {
    WriteShippedOffers(R"({"config": {"Cycles": [["x", "a"]], "StartInterstitial": ["y"]}})");
    platform::GameObject* host = Inactive("Interstitial");
    auto* acs = host->AddComponent<AcsInfoManager>();
    acs->local = true;
    auto a = Data("a"), fallback = Data("fallback"), startFallback = Data("startFallback");
    acs->interstitialData = {a};
    acs->defaultInterstitial = fallback;
    acs->defaultStartInterstitial = startFallback;
    acs->GccParse();

    EXPECT_THAT(Ids(acs->interstitialCyclesData.at(0).interstitialData()),
                ElementsAre("fallback", "a"));
    EXPECT_EQ(acs->startInterstitialData.at(0).interstitialData, startFallback);
}

// The scene's lists are filled in before parsing, to show that an absent or mistyped section
// leaves them alone. "Cycles" has the wrong type and is reported; sections that are simply absent
// keep their values too.
TEST_F(Schedule, MissingSectionsKeepTheScenesListsAndTheAssetsValues) {
    WriteShippedOffers(R"({"config": {"Interstitial": {}, "Cycles": "not a list"}})");
    platform::GameObject* host = Inactive("Interstitial");
    auto* acs = host->AddComponent<AcsInfoManager>();
    acs->local = true;
    auto a = Data("a", 42);
    acs->interstitialData = {a};
    acs->interstitialCyclesData = {InterstitialCyclesData{0, {a}}};
    acs->startInterstitialData = {StartInterstitialData{0, a}};
    acs->NumberOfCycle = {0, 0};
    acs->GccParse();

    // The document names no version, which reads as an empty string.
    EXPECT_EQ(AcsInfoManager::OffersVersion(), "");
    EXPECT_EQ(a->interval, 42);
    EXPECT_EQ(acs->interstitialCyclesData.size(), 1u);
    EXPECT_EQ(acs->startInterstitialData.size(), 1u);
    EXPECT_THAT(acs->NumberOfCycle, ElementsAre(0, 0));
    // NumberOfCycle holds two session slots, both naming version 0, so two cycles come out of the
    // single version in the scene.
    EXPECT_EQ(acs->GetInterstitialCycles().size(), 2u);
    EXPECT_TRUE(Logged(LogType::Error, "\"Cycles\" is not an array"));
}

TEST_F(Schedule, AStoredDocumentThatDoesNotDecodeIsTreatedAsAbsent) {
    // The text breaks off inside a string, so the whole document fails to parse and the scene's
    // own cycle has to serve.
    WriteShipped("{\"offers\": {\"version\": \"cut");
    auto a = Data("a");
    AcsInfoManager* acs = nullptr;
    platform::GameObject* host = Inactive("Interstitial");
    acs = host->AddComponent<AcsInfoManager>();
    acs->local = true;
    acs->interstitialCyclesData = {InterstitialCyclesData{0, {a}}};
    acs->NumberOfCycle = {0};
    host->AddComponent<InterstitialManager>();
    Activate(host);

    EXPECT_TRUE(AcsInfoManager::IsInitialized());
    EXPECT_TRUE(Logged(LogType::Error, "the stored configuration is not JSON"));
    // The first request goes to the start window, which is not set here, and shows nothing; the
    // second one reaches the cycle and shows "a".
    InterstitialEventManager::ShowTestInterstitial();
    InterstitialEventManager::ShowTestInterstitial();
    EXPECT_THAT(shown, ElementsAre("a"));
}

TEST_F(Schedule, TheConfigurationIsReadWhenStartUpEnds) {
    WriteShippedOffers(R"({"version": "late"})");
    platform::GameObject* host = Inactive("Acs");
    host->AddComponent<AcsInfoManager>()->local = true;
    Activate(host);
    // Activation has run a frame, yet nothing is read until start-up is reported as finished.
    EXPECT_FALSE(AcsInfoManager::IsInitialized());

    CustomCode::CustomResourcesManager::FinishStartup();
    EXPECT_TRUE(AcsInfoManager::IsInitialized());
    EXPECT_EQ(AcsInfoManager::OffersVersion(), "late");
    // The stored text equals the shipped document as a whole, including its "offers" wrapper, not
    // just the member that is parsed.
    EXPECT_EQ(Prefs::GetString(GCCconfigsHandler::STORAGE_KEY),
              R"({"offers": {"version": "late"}})");
}

TEST_F(Schedule, WithoutLocalModeTheBalancerPassChoosesTheDocument) {
    // No "app_config.json" here: the request cannot be made and the shipped file is used.
    WriteShippedOffers(R"({"version": "fallback", "config": {}})");
    platform::GameObject* host = Inactive("Acs");
    // The local flag is left at its default, which sends GccParse through the balancer instead of
    // straight to the shipped file.
    auto* acs = host->AddComponent<AcsInfoManager>();
    acs->GccParse();

    EXPECT_EQ(AcsInfoManager::OffersVersion(), "fallback");
    // The failed request leaves its error text here, while the offers above still come from the
    // shipped file.
    EXPECT_EQ(GCCconfigsHandler::balancer_config, GCCconfigsHandler::ERROR_TEXT);
}

// One launch: the counter found in the settings, the counter after the manager has started, and
// the window its cycle must show.
struct SessionCase {
    const char* name;
    int storedBefore;  // "Session" saved by the earlier launches
    int session;       // "Session" once this launch's manager exists
    const char* cycleWindow;
};

class SessionRotation : public InterstitialTest,
                        public ::testing::WithParamInterface<SessionCase> {};

// The document maps slot 0 to version 1 and slot 1 to version 0. Session 1 takes slot 0 and shows
// "v1", session 2 takes slot 1 and shows "v0", and session 3 wraps round to slot 0.
TEST_P(SessionRotation, TheSessionPicksItsCycleVersion) {
    const SessionCase& c = GetParam();
    // Has to be stored before StartManager, because the manager reads and raises the counter as it
    // starts.
    Prefs::SetInt(InterstitialManager::sessionKey, c.storedBefore);
    WriteShippedOffers(R"({"config": {"Cycles": [["v0"], ["v1"]],)"
                       R"( "InterstitialOnSessions": [{"Cycles": 1}, {"Cycles": 0}]}})");
    StartManager({Data("v0"), Data("v1")});

    EXPECT_EQ(Prefs::GetInt(InterstitialManager::sessionKey), c.session);
    InterstitialEventManager::ShowTestInterstitial();  // no start version: nothing
    InterstitialEventManager::ShowTestInterstitial();
    EXPECT_THAT(shown, ElementsAre(c.cycleWindow));
}

INSTANTIATE_TEST_SUITE_P(Cases, SessionRotation,
                         ::testing::Values(SessionCase{"FirstLaunch", 0, 1, "v1"},
                                           SessionCase{"Second", 1, 2, "v0"},
                                           SessionCase{"Third", 2, 3, "v1"},
                                           // A damaged store still picks a slot inside the list.
                                           SessionCase{"Negative", -5, -4, "v0"},
                                           SessionCase{"LargestIntStartsAgain", INT_MAX, 1, "v1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// There is one cycle and one start version, so 4 and 9 point past both lists. The result is an
// empty cycle and a null start window, and requests then show nothing rather than reading outside
// a list.
TEST_F(Schedule, SessionsNamingAMissingVersionGiveAnEmptyCycle) {
    WriteShippedOffers(R"({"config": {"Cycles": [["a"]], "StartInterstitial": ["a"],)"
                       R"( "InterstitialOnSessions": [{"Cycles": 4, "StartInterstitial": 9}]}})");
    InterstitialManager* manager = StartManager({Data("a")});

    EXPECT_THAT(manager->CurrentCycle(), IsEmpty());
    EXPECT_EQ(manager->StartWindow(), nullptr);
    InterstitialEventManager::ShowTestInterstitial();
    InterstitialEventManager::ShowTestInterstitial();
    EXPECT_THAT(shown, IsEmpty());
}

TEST_F(Schedule, TheStartWindowComesFirstThenTheCycleWalksInARing) {
    platform::GameObject* host = Inactive("Interstitial");
    auto* local = host->AddComponent<LocalInterstitialCyclesManager>();
    local->interstitialCyclesData = {InterstitialCyclesData{0, {Data("a"), Data("b"), Data("c")}}};
    local->startInterstitialData = {StartInterstitialData{0, Data("start")}};
    host->AddComponent<InterstitialManager>();
    Activate(host);

    // Five requests: one for the start window, then a, b, c and back to a.
    for (int i = 0; i < 5; ++i) InterstitialEventManager::ShowTestInterstitial();
    EXPECT_THAT(shown, ElementsAre("start", "a", "b", "c", "a"));
    EXPECT_EQ(InterstitialManager::CurrentInterstitialData()->id, "a");

    // Without the reset the next window would be "b". The reset returns to the head of the cycle
    // and does not bring the start window back.
    InterstitialEventManager::ResetCycle();
    InterstitialEventManager::ShowTestInterstitial();
    EXPECT_EQ(shown.back(), "a");
}

// Two kinds of hole are tested side by side: data whose window is null, and an entry that is
// itself null.
TEST_F(Schedule, ACycleEntryWithoutAWindowIsLoggedAndPassedOverForTheNext) {
    platform::GameObject* host = Inactive("Interstitial");
    auto noWindow = std::make_shared<InterstitialData>("no window", 60, nullptr);
    host->AddComponent<LocalInterstitialCyclesManager>()->interstitialCyclesData = {
        InterstitialCyclesData{0, {Data("a"), noWindow, nullptr, Data("b")}}};
    host->AddComponent<InterstitialManager>();
    Activate(host);

    // The first request is the (missing) start window; then the ring without its holes.
    for (int i = 0; i < 5; ++i) InterstitialEventManager::ShowTestInterstitial();
    EXPECT_THAT(shown, ElementsAre("a", "b", "a", "b"));
    // Four requests reach the cycle. Each step from "a" to "b" passes both holes and logs two
    // errors; this happens twice, giving 4. The step from "b" back to "a" passes none.
    EXPECT_EQ(CountLines(LogType::Error, "Нет окна на элементе цикла"), 4);
}

// With no usable entry the search has to stop after one round instead of circling for ever. The
// first request is spent on the absent start window; the second visits both entries and logs each
// once, which makes 2.
TEST_F(Schedule, ACycleWithoutAnyWindowShowsNothingAndLogsEachEntryOnce) {
    platform::GameObject* host = Inactive("Interstitial");
    auto noWindow = std::make_shared<InterstitialData>("no window", 60, nullptr);
    host->AddComponent<LocalInterstitialCyclesManager>()->interstitialCyclesData = {
        InterstitialCyclesData{0, {noWindow, nullptr}}};
    host->AddComponent<InterstitialManager>();
    Activate(host);

    InterstitialEventManager::ShowTestInterstitial();
    InterstitialEventManager::ShowTestInterstitial();
    EXPECT_THAT(shown, IsEmpty());
    EXPECT_EQ(CountLines(LogType::Error, "Нет окна на элементе цикла"), 2);
}

// A JSON array of n copies of item.
std::string Repeated(const std::string& item, std::size_t n) {
    std::string out = "[";
    // The comma goes before every item but the first, so n = 0 gives "[]" and n = 2 gives "[x,x]".
    for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + item;
    return out + "]";
}

TEST_F(Schedule, SessionSlotsNamingOneCycleShareItsWindows) {
    // Three session slots all name cycle 0, although the document defines two cycles.
    WriteShippedOffers(R"({"config": {"Cycles": [["a", "b"], ["b"]], "InterstitialOnSessions": )" +
                       Repeated(R"({"Cycles": 0})", 3) + "}}");
    AcsInfoManager* acs = nullptr;
    StartManager({Data("a"), Data("b")}, &acs);

    const std::vector<InterstitialCyclesData> slots = acs->GetInterstitialCycles();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_THAT(Ids(slots[2].interstitialData()), ElementsAre("a", "b"));
    // One list for every slot: a long cycle in many slots must not cost slots x windows.
    for (const InterstitialCyclesData& slot : slots)
        EXPECT_EQ(&slot.interstitialData(), &acs->interstitialCyclesData[0].interstitialData());
}

// Tests both sides of the limit. kMax session slots are accepted and kMax + 1 refused. A cycle of
// kMax ids is refused as well, because the cycle itself counts as an entry besides its ids, which
// makes kMax + 1.
TEST_F(Schedule, ASectionBeyondWhatTheScheduleMayHoldIsRefusedForTheScenesSchedule) {
    constexpr std::size_t kMax = AcsInfoManager::MAX_SCHEDULE_ENTRIES;
    const struct {
        const char* what;
        std::string config;
        const char* refused;  // the section named in the error; none when the schedule fits
    } cases[] = {
        {"as many session slots as allowed",
         R"("Cycles": [["a"]], "InterstitialOnSessions": )" + Repeated(R"({"Cycles": 0})", kMax),
         nullptr},
        {"one session slot too many",
         R"("Cycles": [["a"]], "InterstitialOnSessions": )" +
             Repeated(R"({"Cycles": 0})", kMax + 1),
         "InterstitialOnSessions"},
        {"a cycle as long as allowed, counted with its ids",
         R"("Cycles": [)" + Repeated(R"("a")", kMax) + "]", "Cycles"},
        {"one start version too many", R"("StartInterstitial": )" + Repeated(R"("a")", kMax + 1),
         "StartInterstitial"},
    };
    for (const auto& c : cases) {
        // Clears what the previous case left in static state, so that each document is parsed from
        // a fresh start.
        AcsInfoManager::Reset();
        // The log keeps growing across the cases; this count marks where the current case's errors
        // begin, and the earlier ones are cut off below.
        const std::size_t logged = Lines(LogType::Error).size();
        WriteShippedOffers(R"({"config": {)" + c.config + "}}");
        platform::GameObject* host = Inactive("Acs");
        auto* acs = host->AddComponent<AcsInfoManager>();
        acs->local = true;
        acs->interstitialData = {Data("a")};
        // A marker value: if the list is still {7} after parsing, the scene's schedule was left in
        // place.
        acs->NumberOfCycle = {7};
        acs->GccParse();

        const bool refused = c.refused != nullptr;
        EXPECT_EQ(acs->NumberOfCycle.size() == 1 && acs->NumberOfCycle[0] == 7, refused) << c.what;
        // Refusal is all or nothing. In the case with one slot too many, "Cycles" is valid by
        // itself, yet it must not be applied either.
        EXPECT_EQ(acs->interstitialCyclesData.empty(), refused) << c.what;
        std::vector<std::string> errors = Lines(LogType::Error);
        errors.erase(errors.begin(), errors.begin() + static_cast<std::ptrdiff_t>(logged));
        if (refused) {
            // An assertion that ends the test, because errors[0] is read next.
            ASSERT_EQ(errors.size(), 1u) << c.what;
            EXPECT_NE(errors[0].find(std::string("\"") + c.refused + "\" holds"), std::string::npos)
                << errors[0];
            EXPECT_NE(errors[0].find("the scene's schedule stays"), std::string::npos);
        } else {
            EXPECT_TRUE(errors.empty()) << c.what;
        }
        // Removes the host at once, without waiting for a frame, so it is gone before the next
        // case creates its own.
        platform::GameObject::DestroyImmediate(host);
    }
}

// Each step: what is asked of the cooldown, then how long the test waits (real time) and
// whether the cooldown is over after it.
TEST_F(Schedule, TheCooldownIsReplacedIgnoresNonPositiveSecondsAndRunsOnRealTime) {
    platform::Time::timeScale(0);  // game time stands still; the cooldown does not
    // The steps build on each other. After 10 s is set, waits of 9.9 and 0.2 make 10.1 s and the
    // cooldown is over. After 40 s is set, waits of 39.7 and 0.4 make 40.1 s. Had 0 or -5 changed
    // the time left, the checks around them would fail.
    const struct {
        float add;  // 0 and below ask for nothing
        double wait;
        bool over;
    } steps[] = {
        {30, 0, false},    {10, 9.9, false},  // replaces the 30 s: ten seconds from now, not forty
        {0, 0.2, true},    {40, 0, false},   {0, 0, false},  // 0 and -5 leave the 40 s standing
        {-5, 39.7, false}, {0, 0.4, true},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        InterstitialTimerManager::AddTime(steps[i].add);
        // A wait of 0 runs no frame, so the state is checked directly after AddTime.
        if (steps[i].wait > 0) Frame(steps[i].wait);
        EXPECT_EQ(InterstitialTimerManager::TimeIsOver(), steps[i].over) << "step " << i;
    }
}

TEST_F(Schedule, ShowingTheStartWindowOrACycleWindowNeverArmsTheCooldown) {
    platform::GameObject* host = Inactive("Interstitial");
    auto* local = host->AddComponent<LocalInterstitialCyclesManager>();
    // The intervals of 90 and 120 s are long on purpose: if showing a window started a cooldown
    // from its interval, the second request would already be held back.
    local->startInterstitialData = {StartInterstitialData{0, Data("start", 90)}};
    local->interstitialCyclesData = {InterstitialCyclesData{0, {Data("a", 120), Data("b", 120)}}};
    host->AddComponent<InterstitialManager>();
    Activate(host);

    // Requests that respect the cooldown, with no time passing between them.
    for (int i = 0; i < 4; ++i) InterstitialEventManager::ShowInterstitial();
    EXPECT_THAT(shown, ElementsAre("start", "a", "b", "a"));
    EXPECT_TRUE(InterstitialTimerManager::TimeIsOver());
}

// Uses ShowInterstitial, which respects the cooldown, unlike the ShowTestInterstitial calls in the
// tests above. The document defines a cycle but no start version.
TEST_F(Schedule, WithoutAStartWindowTheCooldownHoldsTheCycleForSixtySeconds) {
    WriteShippedOffers(
        R"({"config": {"Cycles": [["a"]], "InterstitialOnSessions": [{"Cycles": 0}]}})");
    StartManager({Data("a")});

    InterstitialEventManager::ShowInterstitial();
    EXPECT_THAT(shown, IsEmpty());
    Frame(30);
    InterstitialEventManager::ShowInterstitial();
    EXPECT_THAT(shown, IsEmpty());
    // Brings the wait to 61 s, just past the limit. The refused request at 30 s must not have
    // restarted the cooldown, or this one would be refused too.
    Frame(31);
    InterstitialEventManager::ShowInterstitial();
    EXPECT_THAT(shown, ElementsAre("a"));
}

// The first manager stays in charge. The duplicate is started on its own object, and the frame run
// by Activate gives it time to remove that object.
TEST_F(Schedule, ASecondManagerDestroysItselfAndCountsNoLaunch) {
    StartManager({});
    platform::GameObject* second = Inactive("Second");
    second->AddComponent<InterstitialManager>();
    Activate(second);

    EXPECT_EQ(Prefs::GetInt(InterstitialManager::sessionKey), 1);
    EXPECT_EQ(platform::GameObject::Find("Second"), nullptr);
    // A second listener would answer each request twice, so the duplicate must leave no
    // subscription behind.
    EXPECT_EQ(InterstitialEventManager::onShowInterstitial.ListenerCount(), 1u);
}

// An action handed over early is kept and run once when the manager starts; the count of 1 also
// shows that it did not run before. Once the manager is ready, a new action runs inside the call
// itself, with no frame in between, and the earlier one is not repeated: the total is 2, not 3.
TEST_F(Schedule, ActionsWaitForTheManagerAndRunAtOnceAfterwards) {
    int runs = 0;
    InterstitialManager::OnInitHandler([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    StartManager({});
    EXPECT_EQ(runs, 1);
    InterstitialManager::OnInitHandler([&] { ++runs; });
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace GameDev::InterstitialManager
