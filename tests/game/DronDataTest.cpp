/*
 * Checks the drone's saved data without a city: balance, rating, levels, colours and upgrade
 * prices, and how they go to the settings store and back. A change through the stats or physics
 * methods either takes effect and raises an event, or is refused and leaves the value alone.
 * Loading is more lenient: a stored value outside its range is replaced by a usable one, with a
 * warning in the log. The prices are static and not part of the component, so the tests reset them
 * separately.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/drone/DronData.h"
#include "game/drone/UpgradePrices.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/Prefs.h"

using namespace DronData;
using platform::Prefs;

namespace {

// Holds one data component on a bare object. LoadData is not called here, so cases that skip it
// work on the values the component is created with.
class DronDataTest : public ::testing::Test {
  protected:
    // The store is new for the case, and the prices have to be reset by hand because they are
    // static and would carry over from the case before.
    void SetUp() override {
        Prefs::OpenMemory();
        UpgradePrices::Reset();
        obj = platform::GameObject::Create("Dron");
        data = obj->AddComponent<DronData::DronData>();
    }
    void TearDown() override { platform::Runtime::Shutdown(); }

    platform::GameObject* obj = nullptr;
    DronData::DronData* data = nullptr;
};

// Writes down which events the stats raise and the balance they carry. The handlers keep a pointer
// to the recorder, so it must stay in place for as long as events can arrive.
struct Recorder {
    std::vector<int> coins, refused;
    int statsEvents = 0;
    void Attach(DronStats& s) {
        s.OnCoinsSumChanged().Subscribe(
            [this](const void*, const CoinsSumChangedArgs& a) { coins.push_back(a.Coins()); });
        // A refused change reports the balance that still stands, not the amount that was asked
        // for.
        s.OnUnableCoinSumChange().Subscribe(
            [this](const void*, const CoinsSumChangedArgs& a) { refused.push_back(a.Coins()); });
        s.OnDronStatsChanged().Subscribe(
            [this](const void*, const DronStatsChangedArgs&) { ++statsEvents; });
    }
};

}  // namespace

TEST_F(DronDataTest, FreshInstallLoadsTheStartingValues) {
    data->LoadData();
    EXPECT_EQ(data->stats.Coins(), 400);
    EXPECT_FLOAT_EQ(data->stats.starRating, 1.0f);
    EXPECT_EQ(data->stats.comfort, 1);
    EXPECT_EQ(data->stats.capacity, 1);
    EXPECT_EQ(data->physics.jetMaxVelocity, 1);
    EXPECT_EQ(data->stats.color->ID(), 1);
    EXPECT_EQ(data->stats.color->ColorName(), "ColorYellow");
    // Yellow, id 1, is the one colour owned from the start, matching the colour the drone begins
    // with.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(data->garageColors[i].Purchased, i == 1) << i;
    EXPECT_EQ(data->Achievments().totalPassengers, 0);
}

// Stored colours are plain ids used as positions in the garage list, so a changed order would give
// players a different colour from the one they saved. The list is complete before LoadData runs.
TEST_F(DronDataTest, GarageListIndexIsTheColourId) {
    const int rgba[6][4] = {{255, 0, 70, 255}, {255, 205, 0, 255}, {0, 255, 0, 255},
                            {255, 0, 0, 255},  {0, 190, 255, 255}, {55, 55, 55, 255}};
    ASSERT_EQ(data->garageColors.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        auto& c = data->garageColors[i].Color();
        EXPECT_EQ(c->ID(), i);
        EXPECT_EQ(c->Color().r, rgba[i][0]);
        EXPECT_EQ(c->Color().g, rgba[i][1]);
        EXPECT_EQ(c->Color().b, rgba[i][2]);
        EXPECT_EQ(c->Color().a, rgba[i][3]);
    }
}

TEST_F(DronDataTest, PurchaseBeyondTheBalanceIsRefusedWithTheUnchangedBalance) {
    Recorder r;
    r.Attach(data->stats);
    // Setting the balance directly raises no event, which is why the list of changes is still
    // empty after the refused purchase.
    data->stats.Coins(299);
    data->stats.ChangeCoinsFor(-300, std::make_shared<SpeedDron>());
    EXPECT_EQ(data->stats.Coins(), 299);
    EXPECT_TRUE(r.coins.empty());
    EXPECT_EQ(r.refused, std::vector<int>{299});

    // Spending the exact balance is allowed: 299 - 299 gives 0, and the event carries the new
    // balance.
    data->stats.ChangeCoinsFor(-299, std::make_shared<SpeedDron>());
    EXPECT_EQ(data->stats.Coins(), 0);
    EXPECT_EQ(r.coins, std::vector<int>{0});
}

// The quester travels with the event so that a listener can tell why the coins changed. IsQuester
// matches the class of the object, so a FinishQuester is not taken for a NoQuester.
TEST_F(DronDataTest, CoinEventCarriesTheQuesterByExactClass) {
    QuesterPtr seen;
    data->stats.OnCoinsSumChanged().Subscribe(
        [&](const void* sender, const CoinsSumChangedArgs& a) {
            EXPECT_EQ(sender, &data->stats);
            seen = a.Quester();
        });
    data->stats.ChangeCoinsFor(50, std::make_shared<FinishQuester>());
    EXPECT_TRUE(IsQuester<FinishQuester>(seen));
    EXPECT_FALSE(IsQuester<NoQuester>(seen));
    // The component starts with 400 coins even without LoadData, and 400 + 50 is 450.
    EXPECT_EQ(data->stats.Coins(), 450);
}

TEST_F(DronDataTest, PaymentThatWouldOverflowTheBalanceIsRefused) {
    Recorder r;
    r.Attach(data->stats);
    data->stats.Coins(INT32_MAX - 5);
    // The sum would be 5 above the largest int. The change is refused as a whole, so the payment
    // is neither wrapped round nor cut to the 5 coins that would still fit.
    data->stats.ChangeCoinsFor(10, std::make_shared<FinishQuester>());
    EXPECT_EQ(data->stats.Coins(), INT32_MAX - 5);
    EXPECT_EQ(r.refused.size(), 1u);
}

// The sum is tested against 0.1 to 5.0, both ends included, and a change that leaves this range
// has no effect at all. 4.9 + 0.1 lands on the upper end and is kept. NaN fails every ordered
// comparison, so it counts as out of range.
TEST_F(DronDataTest, RatingChangesOutsideTheRangeAreDroppedWhole) {
    struct Case {
        float start, amount, expected;
    } cases[] = {
        {4.9f, 0.2f, 4.9f},  // 5.1 is out of range: no clamping to 5.0
        {4.9f, 0.1f, 4.9f + 0.1f},
        {0.2f, -0.15f, 0.2f},  // 0.05 is below the floor
        {1.0f, 0.5f, 1.5f},
        {1.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f},  // not a number: not in range
    };
    for (const auto& c : cases) {
        data->stats.starRating = c.start;
        data->stats.ChangeRatingFor(c.amount);
        EXPECT_FLOAT_EQ(data->stats.starRating, c.expected) << c.start << " + " << c.amount;
    }
}

// The result of the addition decides, not the size of the step: 10 + 1 is refused, while 10 - 9 is
// accepted and gives 1. Refused steps raise no event.
TEST_F(DronDataTest, LevelOperationsStayWithinOneToTen) {
    Recorder r;
    r.Attach(data->stats);
    data->stats.comfort = 10;
    EXPECT_FALSE(data->stats.AddComfort(1));
    EXPECT_EQ(r.statsEvents, 0);
    EXPECT_TRUE(data->stats.AddComfort(-9));
    EXPECT_EQ(data->stats.comfort, 1);
    EXPECT_EQ(r.statsEvents, 1);
    EXPECT_FALSE(data->stats.AddCapacity(-1));
    EXPECT_TRUE(data->stats.AddCapacity(9));
    // The speed starts at 1, so a step of 10 would give 11.
    EXPECT_FALSE(data->physics.AddMaxSpeed(10));
    // Despite its name this holds the level carried by the last event, not a count. After the
    // accepted step it is 1 + 2 = 3.
    int speedEvents = 0;
    data->physics.OnDronPhysicsChange().Subscribe(
        [&](const void*, const DronPhysicsChangedArgs& a) { speedEvents = a.MaxVelocity(); });
    EXPECT_TRUE(data->physics.AddMaxSpeed(2));
    EXPECT_EQ(speedEvents, 3);
}

// Values differ from their starting ones, so a field that was not saved or not read back would
// show up as its default.
TEST_F(DronDataTest, SaveAndLoadRestoreEveryValue) {
    data->stats.Coins(1234);
    data->stats.starRating = 3.7f;
    data->stats.comfort = 4;
    data->stats.capacity = 3;
    data->physics.jetMaxVelocity = 6;
    data->stats.color = data->garageColors[4].Color();
    data->garageColors[4].Purchased = true;
    data->garageColors[0].Purchased = true;
    data->Achievments().totalPassengers = 17;
    // One step raises the speed price from 300 to 390.
    UpgradePrices::SpeedPriceUp();
    UpgradePrices::SetMaxComfort();
    data->SaveData();

    EXPECT_EQ(Prefs::GetInt("DronCoins"), 1234);
    EXPECT_EQ(Prefs::GetInt("GarageColors4"), 1);
    // Colours not owned are written as 0 too. The default of -1 would appear if the key were
    // missing.
    EXPECT_EQ(Prefs::GetInt("GarageColors2", -1), 0);
    EXPECT_EQ(Prefs::GetInt("SpeedUp"), 390);

    // Without this reset the static prices would still hold the saved values, and the checks below
    // would pass even if LoadData ignored them.
    UpgradePrices::Reset();
    auto* other = platform::GameObject::Create("Other")->AddComponent<DronData::DronData>();
    other->LoadData();
    EXPECT_EQ(other->stats.Coins(), 1234);
    EXPECT_FLOAT_EQ(other->stats.starRating, 3.7f);
    EXPECT_EQ(other->stats.comfort, 4);
    EXPECT_EQ(other->stats.capacity, 3);
    EXPECT_EQ(other->physics.jetMaxVelocity, 6);
    EXPECT_EQ(other->stats.color->ID(), 4);
    EXPECT_EQ(other->Achievments().totalPassengers, 17);
    std::vector<bool> bought;
    for (auto& c : other->garageColors) bought.push_back(c.Purchased);
    // Index 1 was owned from the start, and 0 and 4 were bought above.
    EXPECT_EQ(bought, (std::vector<bool>{true, true, false, false, true, false}));
    EXPECT_EQ(UpgradePrices::SpeedUpgrade(), 390);
    EXPECT_TRUE(UpgradePrices::IsMaxComfort());
    EXPECT_FALSE(UpgradePrices::IsMaxSpeed());
}

TEST_F(DronDataTest, StoredColourOutsideTheGarageLoadsYellowWithAWarning) {
    // Valid ids run from 0 to 5, so -1 and 6 are the nearest values on either side.
    for (int bad : {-1, 6, 1000}) {
        Prefs::SetInt("DronColor", bad);
        std::vector<std::string> warnings;
        auto token = platform::Debug::logMessageReceived().Subscribe(
            [&](const std::string& m, const std::string&, platform::LogType t) {
                if (t == platform::LogType::Warning) warnings.push_back(m);
            });
        data->LoadData();
        // The handler refers to a list that ends with this pass of the loop, so it has to be
        // removed before the next pass.
        platform::Debug::logMessageReceived().Unsubscribe(token);
        EXPECT_EQ(data->stats.color->ID(), 1) << bad;
        EXPECT_EQ(warnings.size(), 1u) << bad;
    }
}

TEST_F(DronDataTest, StoredValuesOutsideTheirRangeLoadAtTheNearestBound) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Stored and loaded values are doubles because a double holds each int and float in the table
    // exactly, so one table serves both kinds of key.
    struct Case {
        const char* key;
        bool isFloat;
        double stored;
        double loaded;
    };
    // The ranges are 1 to 10 for levels, 0.1 to 5 for the rating, 0 upwards for coins and
    // passengers, and 300 to 1110 for prices, where 1110 is the price after nine steps of 90. NaN
    // has no nearest bound and loads as the starting rating 1. Infinities do have one and load as
    // 5 and 0.1.
    const Case cases[] = {
        {"DronVelocity", false, INT_MIN, 1},
        {"DronVelocity", false, 0, 1},
        {"DronVelocity", false, 11, 10},
        {"DronVelocity", false, 7, 7},
        {"DronComfort", false, -3, 1},
        {"DronComfort", false, 1000, 10},
        {"DronCapacity", false, INT_MAX, 10},
        {"DronCapacity", false, 0, 1},
        {"DronRating", true, nan, 1},
        {"DronRating", true, 0, 0.1f},
        {"DronRating", true, 5.5f, 5},
        {"DronRating", true, inf, 5},
        {"DronRating", true, -inf, 0.1f},
        {"DronRating", true, 2.5f, 2.5f},
        {"DronCoins", false, -1, 0},
        {"DronCoins", false, INT_MIN, 0},
        {"DronCoins", false, INT_MAX, INT_MAX},
        {"DronPassengers", false, -5, 0},
        {"SpeedUp", false, -1000000, 300},
        {"SpeedUp", false, INT_MIN, 300},
        {"CapacityUp", false, 5000, 1110},
        {"ComfortUp", false, 299, 300},
        {"ComfortUp", false, 1110, 1110},
        {"SpeedUp", false, 390, 390},
    };
    // Maps a key to the place its value ends up after loading. The price readers ignore their
    // argument because prices are static.
    const std::map<std::string, std::function<double(DronData::DronData&)>> loaded = {
        {"DronVelocity", [](DronData::DronData& d) { return d.physics.jetMaxVelocity; }},
        {"DronComfort", [](DronData::DronData& d) { return d.stats.comfort; }},
        {"DronCapacity", [](DronData::DronData& d) { return d.stats.capacity; }},
        {"DronRating", [](DronData::DronData& d) { return d.stats.starRating; }},
        {"DronCoins", [](DronData::DronData& d) { return d.stats.Coins(); }},
        {"DronPassengers", [](DronData::DronData& d) { return d.Achievments().totalPassengers; }},
        {"SpeedUp", [](DronData::DronData&) { return UpgradePrices::SpeedUpgrade(); }},
        {"CapacityUp", [](DronData::DronData&) { return UpgradePrices::CapacityUpgrade(); }},
        {"ComfortUp", [](DronData::DronData&) { return UpgradePrices::ComfortUpgrade(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        // A new empty store for each row means that its key is the only one present. Keys that are
        // absent load without a warning, so the count below belongs to this row alone.
        Prefs::OpenMemory();
        UpgradePrices::Reset();
        // The value is written with the type LoadData expects for the key.
        if (c.isFloat)
            Prefs::SetFloat(c.key, static_cast<float>(c.stored));
        else
            Prefs::SetInt(c.key, static_cast<int>(c.stored));
        auto* fresh = platform::GameObject::Create("Fresh")->AddComponent<DronData::DronData>();
        int warnings = 0;
        auto token = platform::Debug::logMessageReceived().Subscribe(
            [&](const std::string&, const std::string&, platform::LogType t) {
                warnings += t == platform::LogType::Warning;
            });
        fresh->LoadData();
        platform::Debug::logMessageReceived().Unsubscribe(token);
        const double got = loaded.at(c.key)(*fresh);
        EXPECT_EQ(static_cast<float>(got), static_cast<float>(c.loaded));
        // A value that loads unchanged was in range and must not warn: 7 stays 7 in silence, while
        // 11 becomes 10 with exactly one warning.
        const bool inRange = !std::isnan(c.stored) && c.stored == c.loaded;
        EXPECT_EQ(warnings, inRange ? 0 : 1);
    }
}

// Nine steps lead from level 1 to level 10. They cost 300, 390 and so on up to 1020, which is 9 *
// 300 + 90 * 36 = 5940.
TEST(UpgradePricesTest, NineStepsOfOneUpgradeCost5940) {
    UpgradePrices::Reset();
    int total = 0;
    for (int level = 1; level < 10; ++level) {
        total += UpgradePrices::SpeedUpgrade();
        UpgradePrices::SpeedPriceUp();
    }
    EXPECT_EQ(total, 5940);
    // The price moves once more after the last purchase, to 1110, which is also the upper bound
    // that loading accepts.
    EXPECT_EQ(UpgradePrices::SpeedUpgrade(), 300 + 90 * 9);
    // The colour price does not move with the speed upgrades.
    EXPECT_EQ(UpgradePrices::ColorUpgrade(), 300);
}
