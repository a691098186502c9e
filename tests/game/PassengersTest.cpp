/*
 * Checks the passenger side of a ride, from a group appearing at a spawn point to its delivery,
 * along with the spawn timer, the tutorial ride and the pool of figures. The MissionScene tests
 * first call Build, which creates the scene and runs one frame; until then the fixture's pointers
 * are null. They then spawn groups through the controller, move the drone into trigger boxes and
 * answer the question panel. A figure leaves the pool when its group spawns and returns as soon as
 * the group boards, so counts of idle figures recur as a check. The entry cool-down is tested
 * last, on a single point with its own small fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "MissionScene.h"

using namespace Dron;
using missions::MissionScene;
using platform::GameObject;

namespace {

struct FareCase {
    int persons;
    float distance;
    int fare;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case in words when
    // a test fails, instead of dumping its bytes.
    friend void PrintTo(const FareCase& c, std::ostream* os) {
        *os << c.persons << " persons over " << c.distance;
    }
};

class FareTest : public MissionScene, public ::testing::WithParamInterface<FareCase> {};

}  // namespace

TEST_P(FareTest, FareGrowsWithGroupSizeAndDistanceInFloats) {
    const FareCase c = GetParam();
    // With just two points the start and destination can be swapped but the distance between them
    // is fixed. The capacity is set to the group size so that a group of that size may be spawned.
    Build({0, c.distance}, true, c.persons);
    controller->SpawnPassenger(c.persons);
    SpawnPoint* start = WaitingPoint();
    ASSERT_NE(start, nullptr);
    IPassenger* group = start->WaitPassenger();
    EXPECT_EQ(group->PersonCount(), c.persons);
    EXPECT_EQ(group->TransitPayment(), c.fare);
    EXPECT_NE(group->DestinationPoint(), start);
    EXPECT_EQ(controller->TotalAwait(), 1);
}

// Both examples fit 0.7 per person and unit of distance: 3 x 105 x 0.7 = 220.5 and 1 x 15 x 0.7 =
// 10.5. The fraction is dropped, not rounded.
INSTANTIATE_TEST_SUITE_P(Examples, FareTest,
                         ::testing::Values(FareCase{3, 105, 220},  // 220.5 truncated
                                           FareCase{1, 15, 10}));  // 10.5 truncated

namespace {

struct IntervalCase {
    float rating;
    double seconds;
    friend void PrintTo(const IntervalCase& c, std::ostream* os) { *os << "rating " << c.rating; }
};

class SpawnIntervalTest : public MissionScene,
                          public ::testing::WithParamInterface<IntervalCase> {};

}  // namespace

TEST_P(SpawnIntervalTest, TimerSpawnsAfterTheIntervalOfTheRating) {
    const IntervalCase c = GetParam();
    Build({0, 10, 20}, true, 1, 1, c.rating);
    EXPECT_NEAR(controller->TimeToNew().TotalSeconds(), c.seconds, 0.1);
    // The checks sit one second either side of each due time, leaving room for the quarter-second
    // frames. For rating 1 they fall at about 109, 111, 219 and 221 seconds, with 0, 1, 1 and 2
    // groups waiting, so the timer must restart after each spawn.
    Seconds(c.seconds - 1);
    EXPECT_EQ(controller->TotalAwait(), 0);
    Seconds(2);
    EXPECT_EQ(controller->TotalAwait(), 1);
    Seconds(c.seconds - 2);
    EXPECT_EQ(controller->TotalAwait(), 1);
    Seconds(2);
    EXPECT_EQ(controller->TotalAwait(), 2);
}

// These intervals, and the 70 seconds expected for rating 3 in the next test, lie on one line: 130
// - 20 x rating.
INSTANTIATE_TEST_SUITE_P(Ratings, SpawnIntervalTest,
                         ::testing::Values(IntervalCase{1, 110}, IntervalCase{5, 30}));

TEST_F(MissionScene, RatingChangeRecomputesTheInterval) {
    Build({0, 10});
    // No frame runs between the changes and the checks, so the controller has to follow the
    // drone's stats through their change notifications, not by polling.
    data->stats.StarRating(3);
    EXPECT_NEAR(controller->timeToAppear, 70, 1e-4);
    data->stats.Capasity(3);
    EXPECT_EQ(controller->dronCapacity, 3);
}

TEST_F(MissionScene, TimerStopsWhileTenGroupsWait) {
    // Fourteen points leave some free even with ten groups waiting, so it is the limit that stops
    // the timer and not a lack of places. Rating 5 gives the short 30-second interval, and 365
    // seconds would be time for twelve spawns.
    Build({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130}, true, 1, 1, 5);
    Seconds(30 * 12 + 5);
    EXPECT_EQ(controller->TotalAwait(), PassengersController::MaxPassengers);
}

TEST_F(MissionScene, TimerPausesOutsidePlay) {
    Build({0, 10, 20});
    cm->SetModeGarage();
    // Longer than the 110-second interval of rating 1, so a timer that kept running in the garage
    // would already have spawned a group.
    Seconds(120);
    EXPECT_EQ(controller->TotalAwait(), 0);
    cm->SetModeGame();
    Seconds(111);
    EXPECT_EQ(controller->TotalAwait(), 1);
}

TEST_F(MissionScene, TutorialRideRunsFromThe27thToThe26thPointAndIsReportedOnce) {
    std::vector<float> xs;
    // The tutorial uses fixed places, indexes 26 and 25 of the list, so at least 27 points are
    // needed; 28 are built here.
    for (int i = 0; i < 28; ++i) xs.push_back(10.0f * i);
    Build(xs, false);
    EXPECT_TRUE(ContentManager::IsFirstRun());
    // The first activation clears the first-run flag and spawns the tutorial group.
    controller->SetActive();
    EXPECT_FALSE(ContentManager::IsFirstRun());
    ASSERT_TRUE(points[26]->HasPassenger());
    EXPECT_EQ(points[26]->WaitPassenger()->DestinationPoint(), points[25]);
    EXPECT_EQ(controller->TotalAwait(), 1);
    controller->SetActive();  // only the first activation spawns
    EXPECT_EQ(controller->TotalAwait(), 1);

    // Answer flies the drone in and accepts; flying into the destination then delivers the group
    // and opens the finish panel. Closing that panel is what marks the tutorial as done.
    Answer(points[26], true);
    FlyInto(points[25]);
    ASSERT_TRUE(finish->IsFinishShow);
    finish->CloseFinish();
    EXPECT_TRUE(ContentManager::IsTutorialDone());
    EXPECT_EQ(platform::Prefs::GetInt("IsTutorialDone"), 1);

    // The closing spawned the next group (none was waiting); deliver it too.
    SpawnPoint* next = WaitingPoint();
    ASSERT_NE(next, nullptr);
    SpawnPoint* end = next->WaitPassenger()->DestinationPoint();
    Answer(next, true);
    FlyInto(end);
    ASSERT_TRUE(finish->IsFinishShow);
    finish->CloseFinish();

    // Two rides were completed, so two deliveries are expected but still a single tutorial event.
    std::vector<std::string> sent = SentEvents();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Tutorial.Comleted"), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Passenger.Delivered"), 2);
    // The last cached event must be the second delivery, since its data is read here. Values are
    // stored as text, hence the comparison with "1".
    const auto& delivered = Tallivo::EventManager::cachedLogEvents->back();
    ASSERT_TRUE(delivered.data);
    ASSERT_NE(delivered.data->Find("personCount"), nullptr);
    EXPECT_EQ(*delivered.data->Find("personCount"), "1");
}

TEST_F(MissionScene, TutorialWithTooFewPointsLogsAndKeepsTheFigures) {
    Build({0, 10, 20}, false);
    // Idle figures are counted before the attempt, so a figure taken and not given back would show
    // as a difference afterwards.
    int idle = pool->PassengersCount();
    controller->SpawnPassenger(1);
    EXPECT_EQ(controller->TotalAwait(), 0);
    EXPECT_EQ(pool->PassengersCount(), idle);
    EXPECT_EQ(controller->EmptyPlaces.size(), 3u);
    EXPECT_TRUE(Logged("The tutorial ride needs at least 27 free spawn places"));
}

TEST_F(MissionScene, SpawnWithoutADestinationIsUndone) {
    // The only point is used as the start, which leaves none for the destination. The figure, the
    // free place and the point itself must all return to their former state, or later spawns would
    // run short.
    Build({0});
    int idle = pool->PassengersCount();
    controller->SpawnPassenger(1);
    EXPECT_TRUE(Logged("No Empty Places"));
    EXPECT_EQ(controller->TotalAwait(), 0);
    EXPECT_EQ(pool->PassengersCount(), idle);
    ASSERT_EQ(controller->EmptyPlaces.size(), 1u);
    EXPECT_FALSE(points[0]->HasPassenger());
}

TEST_F(MissionScene, WaitingPointIsOnAndEmptyPointsStartOff) {
    Build({0, 10, 20});
    for (auto* p : points) {
        EXPECT_FALSE(On(p));
        EXPECT_FALSE(Lit(p));
    }
    controller->SpawnPassenger(1);
    SpawnPoint* start = WaitingPoint();
    EXPECT_TRUE(On(start));
    EXPECT_TRUE(Lit(start));
    // The indicator colour is converted to bytes first, so it can be compared exactly with the
    // constant.
    EXPECT_EQ(platform::Color32(start->Indicator->startColor()), SpawnPoint::WaitingColor);
}

TEST_F(MissionScene, RefusalLeavesTheGroupWaiting) {
    Build({0, 10, 20});
    controller->SpawnPassenger(1);
    SpawnPoint* start = WaitingPoint();
    IPassenger* group = start->WaitPassenger();
    // Entering the box opens the question. While it is open the group is already the current
    // passenger, but it has not boarded and still stands at its point.
    FlyInto(start);
    EXPECT_EQ(controller->CurrentPassenger(), group);
    EXPECT_FALSE(Lit(start));  // the indicator goes out while the question is open
    EXPECT_FALSE(controller->IsReady);
    ask->CloseAsk(false);
    EXPECT_EQ(start->WaitPassenger(), group);
    EXPECT_TRUE(Lit(start));
    EXPECT_TRUE(On(start));
    EXPECT_EQ(platform::Color32(start->Indicator->startColor()), SpawnPoint::WaitingColor);
    EXPECT_EQ(controller->CurrentPassenger(), nullptr);
    EXPECT_EQ(controller->Point, nullptr);
    EXPECT_FALSE(controller->InTransit());
    EXPECT_EQ(controller->TotalAwait(), 1);
    // Being ready again is what lets the controller take the next entry; had this stayed false,
    // the refused group could never be asked again.
    EXPECT_TRUE(controller->IsReady);
    // The first frame announces play, the question switches to the modal window, and closing it
    // goes back to play.
    EXPECT_EQ(announced, (std::vector<std::string>{"ModeGame", "ModeModalWindow", "ModeGame"}));
}

TEST_F(MissionScene, TakingSwitchesEveryOtherPointOff) {
    Build({0, 10, 20, 30, 40});
    for (int i = 0; i < 3; ++i) controller->SpawnPassenger(1);
    SpawnPoint* start = WaitingPoint();
    IPassenger* figure = start->WaitPassenger();
    SpawnPoint* end = figure->DestinationPoint();
    // Counted while all three groups stand on the street, so the boarded figure's return to the
    // pool shows as exactly one more.
    int idle = pool->PassengersCount();
    std::vector<int> takenIds;
    controller->OnPassengerTaken.Subscribe(
        [&](const void*, const PassengerTakenArgs& e) { takenIds.push_back(e.passenger->ID()); });

    Answer(start, true);
    EXPECT_TRUE(controller->InTransit());
    EXPECT_EQ(controller->TotalAwait(), 2);
    EXPECT_EQ(takenIds, std::vector<int>{figure->ID()});
    for (auto* p : points) {
        // The destination is the sole point left on during a ride, including among points where
        // other groups wait. This keeps the drone from opening a second question with passengers
        // on board.
        EXPECT_EQ(On(p), p == end) << p->ID();
        EXPECT_EQ(Lit(p), p == end) << p->ID();
    }
    EXPECT_EQ(platform::Color32(end->Indicator->startColor()), SpawnPoint::DestinationColor);
    // The figure left the street at once.
    EXPECT_FALSE(start->HasPassenger());
    EXPECT_EQ(pool->PassengersCount(), idle + 1);
    EXPECT_FALSE(static_cast<Passenger*>(figure)->gameObject().activeSelf());
    // The freed start goes to the end of the list of empty places and can be used again by a later
    // spawn.
    EXPECT_EQ(controller->EmptyPlaces.back(), start);

    // A group spawned during the ride waits with its point switched off.
    controller->SpawnPassenger(1);
    // The destination is left out because it has to stay on for the delivery, whatever else
    // happens there.
    for (auto* p : points) {
        if (p != end && p->HasPassenger()) {
            EXPECT_FALSE(On(p));
        }
    }

    FlyInto(end);
    EXPECT_FALSE(controller->InTransit());
    // After delivery each point is on exactly when a group waits there: the waiting points come
    // back and the destination goes off.
    for (auto* p : points) EXPECT_EQ(On(p), p->HasPassenger()) << p->ID();
}

TEST_F(MissionScene, SecondPointEnteredDuringAQuestionIsIgnored) {
    Build({0, 3, 20, 30});
    controller->SpawnPassenger(1);
    controller->SpawnPassenger(1);
    std::vector<SpawnPoint*> waiting;
    for (auto* p : points)
        if (p->HasPassenger()) waiting.push_back(p);
    ASSERT_EQ(waiting.size(), 2u);
    int nears = 0;
    controller->OnNearPassenger.Subscribe([&](const void*, const NearPassengerArgs&) { ++nears; });
    FlyInto(waiting[0]);
    // The second entry is raised directly as an event, so it arrives with the question still open
    // and does not depend on the drone's position or on any cool-down.
    waiting[1]->OnPointColliderEnter.Invoke(waiting[1], PointEnterdArgs(nullptr, waiting[1]));
    EXPECT_EQ(nears, 1);
    EXPECT_EQ(controller->Point, waiting[0]);
}

TEST_F(MissionScene, PoolGivesTheLargestIdleGroupUpToTheCapacity) {
    Build({0, 10});
    // Build spawns nothing by itself, so all 31 figures are idle at this point.
    EXPECT_EQ(pool->PassengersCount(), 11 + 10 + 5 + 5);
    for (int g = 0; g < 4; ++g) {
        ASSERT_EQ(pool->Passengers[g].size(), static_cast<size_t>(PassengersPool::Counts[g]));
        EXPECT_EQ(pool->Passengers[g].front()->ID(), 1);  // ids run 1… within each size
        EXPECT_EQ(pool->Passengers[g].back()->ID(), PassengersPool::Counts[g]);
    }
    // Asking for nine starts from the largest size there is, four. Once the pairs are drained
    // below, asking for two gives nothing without exchange and a single with it; putting one pair
    // back makes pairs available again.
    EXPECT_EQ(pool->GetPassenger(9, true)->PersonCount(), 4);
    std::vector<IPassenger*> pairs;
    while (!pool->Passengers[1].empty()) pairs.push_back(pool->GetPassenger(2, false));
    EXPECT_EQ(pool->GetPassenger(2, false), nullptr);
    IPassenger* fallback = pool->GetPassenger(2, true);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->PersonCount(), 1);
    pool->PutPassenger(pairs.front());
    EXPECT_EQ(pool->GetPassenger(2, true)->PersonCount(), 2);
}

TEST_F(MissionScene, CapacityTwoWithoutPairsSpawnsASingle) {
    Build({0, 10}, true, 2);
    while (!pool->Passengers[1].empty()) pool->GetPassenger(2, false);
    // The controller asks the pool with exchange allowed, so a missing pair is replaced by a
    // smaller group instead of the spawn failing.
    controller->SpawnPassenger(2);
    ASSERT_NE(WaitingPoint(), nullptr);
    EXPECT_EQ(WaitingPoint()->WaitPassenger()->PersonCount(), 1);
}

namespace {

// One way for the pool to fail: either no templates at all, or a template for each size that
// creates an object without the Passenger component. The name doubles as the test's suffix, so it
// may contain only letters, digits and underscores.
struct BrokenPool {
    const char* name;
    bool withTemplates;
    const char* error;
    friend void PrintTo(const BrokenPool& c, std::ostream* os) { *os << c.name; }
};

class BrokenPoolTest : public MissionScene, public ::testing::WithParamInterface<BrokenPool> {};

}  // namespace

TEST_P(BrokenPoolTest, PoolFailureIsReportedAndNoPointAnswers) {
    const BrokenPool c = GetParam();
    // Build the scene, then re-run the pool with broken templates on a fresh controller.
    Build({0, 10});
    // The second controller shares the working one's points, so any subscription it made despite
    // the failure would show up in the listener count at the end.
    auto* other = GameObject::Create("Other")->AddComponent<PassengersController>();
    other->SpawnPlaces = controller->SpawnPlaces;
    auto* broken = GameObject::Create("BrokenPool")->AddComponent<PassengersPool>();
    if (c.withTemplates)
        for (int g = 0; g < 4; ++g)
            broken->GOPassengers.push_back({{platform::Prefab(
                "Bare", [](platform::Transform* p) { return GameObject::Create("Bare", p); })}});
    std::vector<std::string> errors;
    // Subscribed before Init because the pool reports its failure while Init is still running.
    broken->OnPassPoolFailed.Subscribe(
        [&](const void*, const PassPoolFailedArgs& e) { errors.push_back(e.Error()); });
    bool ready = false;
    broken->OnPassPoolReady.Subscribe([&](const void*, const PassPoolReadyArgs&) { ready = true; });
    other->Init(broken, cm);
    ASSERT_EQ(errors, std::vector<std::string>{c.error});
    EXPECT_FALSE(ready);
    EXPECT_TRUE(Logged(std::string("Passenger pool error: ") + c.error));
    EXPECT_EQ(broken->PassengersCount(), 0);
    EXPECT_EQ(broken->GetPassenger(1, true), nullptr);
    other->SpawnPassenger(1);
    EXPECT_EQ(other->TotalAwait(), 0);
    // Only the working controller listens to the points.
    EXPECT_EQ(points[0]->OnPointColliderEnter.ListenerCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPoolTest,
    ::testing::Values(BrokenPool{"NoTemplates", false, "The pool has no passenger templates"},
                      BrokenPool{"NoPassengerComponent", true,
                                 "Passenger templates lack the Passenger component"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionScene, FigureAnimationsFollowPlayAndStop) {
    Build({0, 10});
    IPassenger* figure = pool->GetPassenger(1, true);
    // Stopping sets the animator's speed to zero and playing sets it back to one, so the state can
    // be read from the speed alone.
    figure->StopAnimation();
    EXPECT_EQ(figure->PassAnimator().front()->speed(), 0.0f);
    figure->PlayAnimation();
    EXPECT_EQ(figure->PassAnimator().front()->speed(), 1.0f);
}

TEST_F(MissionScene, CarriedGroupKeepsItsFareAndDestinationWhenItsFigureIsReused) {
    Build({0, 10, 40, 100, 160});
    // Leave a single idle figure, so that the next spawn must reuse the one that boards.
    while (pool->PassengersCount() > 1) pool->GetPassenger(4, true);
    // Asking for four with exchange drains the pool from the largest size down, so the one figure
    // left is a single, which this spawn needs.
    controller->SpawnPassenger(1);
    SpawnPoint* start = WaitingPoint();
    IPassenger* figure = start->WaitPassenger();
    SpawnPoint* end = figure->DestinationPoint();
    const int fare = figure->TransitPayment();
    Answer(start, true);

    controller->SpawnPassenger(1);
    SpawnPoint* reusedAt = WaitingPoint();
    ASSERT_NE(reusedAt, nullptr);
    // Confirms the set-up: boarding returned the figure to the pool and the second spawn picked
    // the same object. Without this the rest of the test would prove nothing.
    ASSERT_EQ(reusedAt->WaitPassenger(), figure);
    // The reused figure heads for its own new destination.
    EXPECT_NE(figure->DestinationPoint(), nullptr);
    EXPECT_NE(figure->DestinationPoint(), reusedAt);
    // Makes the two fares differ for certain, so a delivery that read the fare from the reused
    // figure would be caught.
    figure->TransitPayment(fare + 1000);  // whatever the new trip pays

    std::vector<int> deliveredFares;
    std::vector<SpawnPoint*> deliveredTo;
    controller->OnPassengerDelivered.Subscribe([&](const void*, const PassengerDeliveredArgs& e) {
        deliveredFares.push_back(e.passenger->TransitPayment());
        deliveredTo.push_back(e.passenger->DestinationPoint());
    });
    // The carried trip has to be kept apart from the figure, whose destination and fare now belong
    // to the new waiting group.
    EXPECT_EQ(controller->CurrentPassenger()->DestinationPoint(), end);
    EXPECT_TRUE(On(end));
    const int coins = data->stats.Coins();
    FlyInto(end);
    EXPECT_EQ(deliveredFares, std::vector<int>{fare});
    EXPECT_EQ(deliveredTo, std::vector<SpawnPoint*>{end});
    EXPECT_EQ(finish->MoneyText->text(), std::to_string(fare) + " G");
    finish->CloseFinish();
    // Coins were read before the delivery, so the difference covers both fare and tip, at
    // whichever step each is added.
    EXPECT_EQ(data->stats.Coins(), coins + fare + FinishPanel::Tip(1, fare));
}

namespace {

// Which group sizes still have idle figures, what is asked for, and what comes back.
struct PoolAsk {
    // Serves as the generated test's suffix, so it has to be unique within the suite and made of
    // letters, digits or underscores.
    const char* name;
    std::vector<int> idleSizes;  // the other sizes are drained first
    int passNumber;
    bool canExchange;
    int persons;  // 0: no figure
};

void PrintTo(const PoolAsk& c, std::ostream* os) {
    *os << c.name;
}

class PoolAskTest : public MissionScene, public ::testing::WithParamInterface<PoolAsk> {};

}  // namespace

TEST_P(PoolAskTest, NeverFallsBackToALargerGroupThanAsked) {
    const PoolAsk& c = GetParam();
    Build({0, 10});
    for (int size = 1; size <= 4; ++size) {
        if (std::find(c.idleSizes.begin(), c.idleSizes.end(), size) != c.idleSizes.end()) continue;
        while (!pool->Passengers[size - 1].empty()) pool->GetPassenger(size, false);
    }
    // Counted after the draining, so the one figure handed out, or none, is the whole difference.
    const int idle = pool->PassengersCount();

    IPassenger* got = pool->GetPassenger(c.passNumber, c.canExchange);
    if (c.persons == 0) {
        EXPECT_EQ(got, nullptr);
        EXPECT_EQ(pool->PassengersCount(), idle) << "nothing is taken when nothing fits";
    } else {
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->PersonCount(), c.persons);
        EXPECT_EQ(pool->PassengersCount(), idle - 1);
    }
}

// With exchange allowed the search goes down from the asked size. A pair asked for with sizes 1, 3
// and 4 idle gives a single, and ten with only 1 and 3 idle gives three. If nothing of the asked
// size or below is idle the answer is null, since a larger group would not fit on board.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PoolAskTest,
    ::testing::Values(PoolAsk{"SingleAskedOnlyLargerIdle", {2, 3, 4}, 1, true, 0},
                      PoolAsk{"PairAskedOnlyLargerIdle", {3, 4}, 2, true, 0},
                      PoolAsk{"TripleAskedOnlyFoursIdle", {4}, 3, true, 0},
                      PoolAsk{"PairAskedSinglesAndLargerIdle", {1, 3, 4}, 2, true, 1},
                      PoolAsk{"TripleAskedPairsAndFoursIdle", {2, 4}, 3, true, 2},
                      PoolAsk{"CapacityTenGivesAtMostFour", {1, 2, 3, 4}, 10, true, 4},
                      PoolAsk{"CapacityTenWithoutFoursGivesThree", {1, 3}, 10, true, 3},
                      PoolAsk{"NoExchangeTriesOnlyTheAskedSize", {1, 4}, 3, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// One spawn point on its own, with the drone moved in and out of its trigger volume.
class SpawnPointEntryTest : public platform::HeadlessEngineTest {
  protected:
    // Short enough to place entries on either side of the 0.3-second limit: a full entry, in and
    // out, takes two frames or 0.1 seconds.
    static constexpr double kFrame = 0.05;
    SpawnPointEntryTest() : HeadlessEngineTest(kFrame) {}
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        GameObject* go = GameObject::Create("Point");
        auto* box = go->AddComponent<platform::BoxCollider>();
        box->size({2, 2, 2});
        box->isTrigger(true);
        point = go->AddComponent<SpawnPoint>();
        point->VerificationCollider = box;
        point->OnPointColliderEnter.Subscribe(
            [this](const void*, const PointEnterdArgs&) { ++reported; });
        GameObject* drone = GameObject::Create("Dron");
        drone->AddComponent<platform::SphereCollider>()->radius(0.5f);
        body = drone->AddComponent<platform::Rigidbody>();
        body->useGravity(false);
        body->position(Away());
        Frame();
        // A point starts with its volume off until a group waits there.
        point->SetVerificationActive(true);
    }
    static platform::Vector3 Away() { return {0, 100, 0}; }
    // Waits outside for about this long, then flies in for one frame and out for one.
    void EnterAfter(double seconds) {
        // Adding a half rounds to the nearest frame, because dividing such decimals may land just
        // under a whole number. A wait of 0.4 seconds becomes 8 frames.
        Frames(static_cast<int>(seconds / kFrame + 0.5));
        body->position({0, 0, 0});
        Frame();
        // The drone has to leave again, since a new entry is detected only when it comes in from
        // outside.
        body->position(Away());
        Frame();
    }

    SpawnPoint* point = nullptr;
    platform::Rigidbody* body = nullptr;
    int reported = 0;
};

}  // namespace

TEST_F(SpawnPointEntryTest, ReportsAtMostOneEntryPerThreeTenthsOfASecond) {
    struct Case {
        const char* what;
        double wait;  // seconds outside before the entry
        int reported;
    };
    // Each entry takes two frames (in, out): a wait of 0.1 s re-enters 0.2 s after the last
    // reported entry, a wait of 0.4 s 0.5 s after it.
    const Case cases[] = {
        {"entry in the point's first 0.3 s", 0.1, 0},
        {"first entry after its first 0.3 s", 0.4, 1},
        {"re-entry 0.2 s later", 0.1, 1},
        {"re-entry after the cool-down", 0.4, 2},
        {"re-entry 0.2 s after that", 0.1, 2},
    };
    // The cases share one point and one running counter, so their order matters and each expected
    // number is a total so far. Counting from the start of SetUp's single frame, the entries fall
    // at about 0.2, 0.7, 0.9, 1.4 and 1.6 seconds, and the second and fourth are reported.
    for (const Case& c : cases) {
        EnterAfter(c.wait);
        EXPECT_EQ(reported, c.reported) << c.what;
    }
}
