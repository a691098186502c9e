/*
 * Checks how a delivery turns into money, rating, stars and messages, from the finish panel alone
 * up to a whole ride. Panel tests hand a stub group with a chosen fare straight to the panels,
 * while ride tests spawn a real group and fly the drone between points. Build comes first in each
 * scene test, since the panel and controller pointers are null until then. Showing the finish
 * panel fixes the payment and counts the passenger; closing it pays the coins, clears the payment
 * and runs the callback.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "MissionScene.h"
#include "game/drone/Questers.h"
#include "game/passengers/BoardedPassenger.h"

using namespace Dron;
using missions::MissionScene;

namespace {

// A figure-less group with a given fare, as the finish panel receives it.
class Fare : public IPassenger {
  public:
    explicit Fare(int fare, int persons = 1) : fare(fare), persons(persons) {}
    int ID() const override { return 1; }
    // Returns a reference, so the empty list has to be a member; a local one would be gone before
    // the caller reads it.
    const std::vector<platform::Ref<platform::Animator>>& PassAnimator() const override {
        return none;
    }
    platform::Transform* PassTransform() const override { return nullptr; }
    SpawnPoint* DestinationPoint() const override { return nullptr; }
    int TransitPayment() const override { return fare; }
    void TransitPayment(int v) override { fare = v; }
    int PersonCount() const override { return persons; }
    void Init(platform::Transform*, SpawnPoint*) override {}
    void DeInit(platform::Transform*) override {}
    void PlayAnimation() override {}
    void StopAnimation() override {}

  private:
    int fare;
    int persons;
    std::vector<platform::Ref<platform::Animator>> none;
};

// One row of the payment table. The rows agree with a tip of comfort tenths of the fare, cut to a
// whole number: comfort 3 and fare 7 give 2.1, so the tip is 2 and the payment 9.
struct PaymentCase {
    int comfort;
    int fare;
    int tip;
    int payment;
    friend void PrintTo(const PaymentCase& c, std::ostream* os) {
        *os << "fare " << c.fare << " at comfort " << c.comfort;
    }
};

class PaymentTest : public MissionScene, public ::testing::WithParamInterface<PaymentCase> {};

}  // namespace

TEST_P(PaymentTest, DeliveryPaysFareAndTipForTheFinishQuester) {
    const PaymentCase c = GetParam();
    Build({0, 10}, true, 1, c.comfort);
    EXPECT_EQ(FinishPanel::Tip(c.comfort, c.fare), c.tip);
    // Collects each coin change and whether the finish quester caused it. The listener is added
    // before the panel opens, so the comparison with a single entry also catches a payment made
    // too early or twice.
    std::vector<std::pair<int, bool>> paid;
    data->stats.OnCoinsSumChanged().Subscribe(
        [&](const void*, const DronData::CoinsSumChangedArgs& e) {
            paid.emplace_back(e.Coins(), DronData::IsQuester<DronData::FinishQuester>(e.Quester()));
        });
    Fare group(c.fare);
    finish->ShowFinish(data, &group, [] {});
    EXPECT_EQ(finish->Payment, c.payment);
    EXPECT_EQ(finish->MoneyText->text(), std::to_string(c.fare) + " G");
    EXPECT_EQ(finish->TipsText->text(), std::to_string(c.tip) + " G");
    EXPECT_EQ(data->Achievments().totalPassengers, 1);
    finish->CloseFinish();
    // The fresh in-memory store starts at 400 coins, so the first row ends at 400 + 110 = 510 in
    // one change.
    EXPECT_EQ(paid, (std::vector<std::pair<int, bool>>{{400 + c.payment, true}}));
    EXPECT_EQ(finish->Payment, 0);
    // Paid and saved at once.
    EXPECT_EQ(platform::Prefs::GetInt("DronCoins"), 400 + c.payment);
    EXPECT_EQ(platform::Prefs::GetInt("DronPassengers"), 1);
}

INSTANTIATE_TEST_SUITE_P(Examples, PaymentTest,
                         ::testing::Values(PaymentCase{1, 100, 10, 110},
                                           PaymentCase{10, 100, 100, 200},
                                           PaymentCase{3, 7, 2, 9}));

namespace {

// The rating that many deliveries lead to. From comfort 4 on, the rows equal half the level,
// rounded down, minus 0.2, so 7 gives 3 - 0.2 = 2.8. Comfort 1 and 3 stay at 1.0, the rating Build
// stores by default.
struct CeilingCase {
    int comfort;
    float ceiling;
    friend void PrintTo(const CeilingCase& c, std::ostream* os) { *os << "comfort " << c.comfort; }
};

class RatingCeilingTest : public MissionScene, public ::testing::WithParamInterface<CeilingCase> {};

}  // namespace

TEST_P(RatingCeilingTest, RatingRisesOnlyWithinHalfTheComfortLevel) {
    const CeilingCase c = GetParam();
    Build({0, 10}, true, 1, c.comfort);
    Fare group(50);
    // Forty deliveries let the rating settle at its ceiling. No frame runs between showing and
    // closing, so the result can't depend on the star steps.
    for (int i = 0; i < 40; ++i) {
        finish->ShowFinish(data, &group, [] {});
        finish->CloseFinish();
    }
    const float rating = data->stats.StarRating();
    EXPECT_NEAR(rating, c.ceiling, 1e-5f);
    EXPECT_LE(rating, c.ceiling + 1e-5f);
    EXPECT_FLOAT_EQ(platform::Prefs::GetFloat("DronRating"), rating);
}

INSTANTIATE_TEST_SUITE_P(Comforts, RatingCeilingTest,
                         ::testing::Values(CeilingCase{1, 1.0f}, CeilingCase{3, 1.0f},
                                           CeilingCase{4, 1.8f}, CeilingCase{5, 1.8f},
                                           CeilingCase{6, 2.8f}, CeilingCase{7, 2.8f},
                                           CeilingCase{8, 3.8f}, CeilingCase{9, 3.8f}));

TEST_F(MissionScene, TopComfortStopsTheRatingJustUnderFive) {
    Build({0, 10}, true, 1, 10);
    Fare group(50);
    for (int i = 0; i < 40; ++i) {
        finish->ShowFinish(data, &group, [] {});
        finish->CloseFinish();
    }
    EXPECT_LT(data->stats.StarRating(), 5.0f);
    EXPECT_GT(data->stats.StarRating(), 4.99f);
}

namespace {

struct StarCase {
    float rating;
    int stars;
    friend void PrintTo(const StarCase& c, std::ostream* os) { *os << "score " << c.rating; }
};

class StarRoundingTest : public ::testing::TestWithParam<StarCase> {};

}  // namespace

TEST_P(StarRoundingTest, TenthsOfFiveOrMoreRoundUp) {
    EXPECT_EQ(FinishPanel::CountStars(GetParam().rating), GetParam().stars);
}

INSTANTIATE_TEST_SUITE_P(Scores, StarRoundingTest,
                         ::testing::Values(StarCase{0.8f, 1}, StarCase{1.0f, 1}, StarCase{1.3f, 1},
                                           StarCase{1.8f, 2}, StarCase{2.0f, 2}, StarCase{2.8f, 3},
                                           StarCase{3.8f, 4}, StarCase{4.8f, 5},
                                           StarCase{5.0f, 5}));

TEST(StarScore, ScoreEqualsTheBaseOfTheComfortLevel) {
    // Both adjustments at every comfort level.
    for (int comfort = 1; comfort <= 10; ++comfort) {
        // 0.2 and 0.9 lie on opposite sides of the 0.49 threshold, so the four pairs reach both
        // outcomes of each adjustment.
        for (float second : {0.2f, 0.9f}) {
            for (float first : {0.2f, 0.9f}) {
                float r = FinishPanel::StarRating(comfort, first, second);
                // Up to comfort 3 the first number picks a base of 1 or 2. Above that the level is
                // halved, as in 7 / 2 = 3, and the first number has no effect.
                int base = comfort > 3 ? comfort / 2 : (first > 0.49f ? 1 : 2);
                // A second number below the threshold takes 0.2 off, so comfort 7 scores 2.8,
                // which still counts as 3 stars.
                EXPECT_NEAR(r, base - (second > 0.49f ? 0.0f : 0.2f), 1e-6f);
                EXPECT_EQ(FinishPanel::CountStars(r), base) << comfort;
            }
        }
    }
}

TEST_F(MissionScene, StarsLightOneByOneAndCloseEarlyPaysInFull) {
    Build({0, 10}, true, 1, 10);
    Fare group(100);
    finish->ShowFinish(data, &group, [] {});
    EXPECT_EQ(finish->FinishStarsCount, 5);
    auto lit = [&] {
        int n = 0;
        for (auto& s : finish->FinishStars) n += s->isOn() ? 1 : 0;
        return n;
    };
    // The first star comes between frames 18 and 23 and the second by frame 29. Closing then
    // leaves three of the five steps undone, yet the full 200 is paid.
    Frames(18);  // 0.6 s
    EXPECT_EQ(lit(), 0);
    Frames(5);  // 0.77 s
    EXPECT_EQ(lit(), 1);
    Frames(6);  // 0.97 s
    EXPECT_EQ(lit(), 2);
    finish->CloseFinish();
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(data->stats.Coins(), 400 + 200);
    Frames(30);
    EXPECT_EQ(lit(), 0);  // the pending step was cancelled

    finish->ShowFinish(data, &group, [] {});
    EXPECT_EQ(finish->CurrentStar, 0);
    Frames(60);
    EXPECT_EQ(lit(), 5);
    EXPECT_TRUE(finish->FinishStars[0]->isOn());
    EXPECT_EQ(finish->CurrentStar, 0);  // steps ended
}

TEST_F(MissionScene, SecondShowingWhileOpenIsIgnored) {
    Build({0, 10});
    // The fares differ widely and the second callback adds 10 instead of 1, so a replaced group or
    // a wrong callback shows in the totals: a payment of 990 instead of 110, or a count of 10 or
    // 11.
    Fare first(100), second(900);
    int closed = 0;
    finish->ShowFinish(data, &first, [&] { ++closed; });
    finish->ShowFinish(data, &second, [&] { closed += 10; });
    EXPECT_EQ(finish->Payment, 110);
    EXPECT_EQ(data->Achievments().totalPassengers, 1);
    finish->CloseFinish();
    finish->CloseFinish();  // a second tap pays nothing more
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(data->stats.Coins(), 510);

    bool answered = false;
    ask->ShowAsk(
        &first, [&](bool) { answered = true; }, [] {});
    ask->ShowAsk(
        &second, [](bool) {}, [] {});
    EXPECT_EQ(ask->PaymentText->text(), "+100 G");
    ask->CloseAsk(true);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(ask->IsAskShow);
}

TEST_F(MissionScene, DeliveryRunsThroughBothPanelsAndSpawnsTheNextGroup) {
    Build({0, 10, 20});
    controller->SpawnPassenger(1);
    SpawnPoint* start = WaitingPoint();
    IPassenger* figure = start->WaitPassenger();
    // Destination and fare are read while the group still waits, because on boarding its figure
    // goes back to the pool and may be given a new trip.
    SpawnPoint* end = figure->DestinationPoint();
    const int fare = figure->TransitPayment();

    FlyInto(start);
    EXPECT_TRUE(ask->Ask->IsOpen);
    EXPECT_EQ(ask->PaymentText->text(), "+" + std::to_string(fare) + " G");
    ask->CloseAsk(true);
    EXPECT_FALSE(ask->Ask->IsOpen);
    EXPECT_EQ(controller->TotalAwait(), 0);

    FlyInto(end);
    EXPECT_TRUE(finish->Panel->IsOpen);
    EXPECT_EQ(controller->CurrentPassenger(), nullptr);
    EXPECT_EQ(controller->TotalAwait(), 0);
    finish->CloseFinish();
    EXPECT_FALSE(finish->Panel->IsOpen);
    // Nobody was waiting, so a new group appeared at once.
    EXPECT_EQ(controller->TotalAwait(), 1);
    EXPECT_EQ(announced, (std::vector<std::string>{"ModeGame", "ModeModalWindow", "ModeGame",
                                                   "ModeModalWindow", "ModeGame"}));
    EXPECT_EQ(data->Achievments().totalPassengers, 1);
}

TEST_F(MissionScene, FinishWithAGroupWaitingSpawnsNothing) {
    Build({0, 10, 20});
    controller->SpawnPassenger(1);
    mission->CheckAwaitingPassengers();
    EXPECT_EQ(controller->TotalAwait(), 1);
}

TEST_F(MissionScene, MessagesShowOneAtATimeAndKeepRunningUnderAPanel) {
    Build({0, 10, 20});
    mission->PostMessage("first");
    mission->PostMessage("second");
    // Set before the popup opens, so that showing the question stops game time and the message
    // line has to run without it.
    ask->Ask->IsTimeScaleZero = true;
    Fare group(5);
    ask->ShowAsk(
        &group, [](bool) {}, [] {});  // game time stands still
    ASSERT_EQ(platform::Time::timeScale(), 0.0f);
    Frames(2);
    EXPECT_TRUE(mission->IsMessage);
    EXPECT_EQ(mission->MissionText->text(), "first");
    Frames(12);  // faded in
    EXPECT_NEAR(mission->MissionText->color().a, 1.0f, 1e-6f);
    // Two messages queued: the first stays 3 s, then fades out.
    Frames(30 * 3 + 12);
    // A message stays in the queue while it is shown and leaves after its stay, so after these 3.4
    // s just the second one is left.
    EXPECT_EQ(mission->NotifyPool, std::vector<std::string>{"second"});
    Frames(2);
    EXPECT_EQ(mission->MissionText->text(), "second");
    // Alone in the queue it stays 5 s.
    Frames(30 * 4 + 12);
    // 4.4 s have passed, longer than the 3 s a message gets when another one waits, and this one
    // is still queued.
    EXPECT_EQ(mission->NotifyPool.size(), 1u);
    Frames(30 * 1 + 12);
    EXPECT_TRUE(mission->NotifyPool.empty());
    EXPECT_FALSE(mission->IsMessage);
}

TEST_F(MissionScene, HintsComeWhileNothingElseIsQueued) {
    Build({0, 10, 20});
    // The run below lasts longer than the 110 s spawn interval at rating 1. Halting game time
    // keeps passenger messages from mixing with the hints.
    ask->Ask->IsTimeScaleZero = true;
    Fare group(5);
    ask->ShowAsk(
        &group, [](bool) {}, [] {});
    // Every 30 s a hint comes with probability one half; ten tries give at least one.
    int shown = 0;
    std::string last;
    // 1200 frames of 0.25 s make 300 s, or ten hint intervals. The scene seeds the random
    // generator with a fixed value, so the draws repeat on each run.
    for (int i = 0; i < 10 * 30 * 4; ++i) {
        Frames(1, 0.25);
        if (mission->IsMessage && mission->MissionText->text() != last) {
            last = mission->MissionText->text();
            ++shown;
        }
    }
    EXPECT_GT(shown, 0);
    EXPECT_NE(std::find(mission->Hints.begin(), mission->Hints.end(), last), mission->Hints.end());
}

TEST_F(MissionScene, MessageLineWaitsOutsidePlay) {
    Build({0, 10, 20});
    cm->SetModeGarage();
    mission->PostMessage("later");
    Frames(5);
    EXPECT_FALSE(mission->IsMessage);
    cm->SetModeGame();
    Frames(2);
    EXPECT_TRUE(mission->IsMessage);
}

TEST_F(MissionScene, PassengerEventsPostTheirMessages) {
    Build({0, 10, 20});
    EXPECT_EQ(mission->Hints,
              (std::vector<std::string>{"Hint one", "Hint two", "Hint three", "Hint four"}));
    cm->SetModeGarage();  // keep the queue still
    controller->SpawnPassenger(1);
    EXPECT_EQ(mission->NotifyPool, std::vector<std::string>{"Passengers are waiting"});
    SpawnPoint* start = WaitingPoint();
    cm->SetModeGame();
    Answer(start, true);
    // Looks at the newest entry, since the waiting message may still be queued after the short
    // flight.
    EXPECT_EQ(mission->NotifyPool.back(), "On board");
}
