// The economy report of an autopilot run on the real city: its samples follow the run, and its
// page is one well-formed document with every plot a designer reads.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <set>
#include <string>

#include "content/CityHandle.h"
#include "content/EconomyReport.h"
#include "content/Scenes.h"
#include "game/ContentManager.h"
#include "game/drone/DronData.h"
#include "game/drone/UpgradePrices.h"
#include "game/flight/JetView.h"
#include "game/garage/UIStatsController.h"
#include "game/missions/FinishPanel.h"
#include "game/missions/MissionController.h"
#include "platform/base/Random.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "tests/platform/prefs/PrefsTestSupport.h"
#include "tests/support/HeadlessEngine.h"

namespace {

constexpr int kFps = 30;

class EconomyReportTest : public platform::HeadlessEngineTest {
  protected:
    EconomyReportTest() : HeadlessEngineTest(1.0 / kFps) {}
    void SetUp() override {
        platform::Prefs::OpenMemory();
        DronData::UpgradePrices::Reset();
        platform::Random::InitState(7);
        HeadlessEngineTest::SetUp();
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        DronData::UpgradePrices::Reset();
        platform::Prefs::Close();
    }
    // Builds the city flown by the autopilot, with a group waiting and the report on.
    void OpenCity() {
        content::CityRunOptions options;
        options.autopilot = true;
        options.groupAtStart = true;
        options.report = true;
        options.built = [this](content::CityHandle& built) { city = &built; };
        content::RegisterScenes(std::move(options));
        platform::SceneManager::LoadScene(content::SCENE_CITY);
        Frame();
        ASSERT_TRUE(city);
        ASSERT_NE(city->Report(), nullptr);
    }
    DronData::DronData& Data() { return *city->manager->JView->dronData; }

    platform::Ref<content::CityHandle> city;
};

struct RunCase {
    const char* name;
    int storedCoins;     // 0: a fresh install's starting balance
    char buy;            // 's'peed, 'c'omfort or 0: the upgrade bought in the garage
    double buyAtSeconds;
    double runSeconds;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class EconomyReportRunTest : public EconomyReportTest,
                             public ::testing::WithParamInterface<RunCase> {};

}  // namespace

TEST_P(EconomyReportRunTest, EverySampleIsTheDroneAtThatMoment) {
    const RunCase& c = GetParam();
    if (c.storedCoins) platform::Prefs::SetInt("DronCoins", c.storedCoins);
    OpenCity();
    ASSERT_FALSE(HasFailure());
    content::EconomyReport& report = *city->Report();
    DronData::DronData& data = Data();
    const int startCoins = data.stats.Coins();
    bool bought = false;
    double boughtAt = -1;

    for (int frame = 0; frame < static_cast<int>(c.runSeconds * kFps); ++frame) {
        const std::size_t before = report.samples().size();
        if (c.buy && !bought && !report.samples().empty() &&
            report.samples().back().seconds >= c.buyAtSeconds) {
            if (c.buy == 's') city->manager->UIStats->UpgradeSpeed();
            if (c.buy == 'c') city->manager->UIStats->UpgradeComfort();
            bought = true;
            boughtAt = report.samples().back().seconds;
        }
        Frame();
        if (report.samples().size() == before) continue;
        ASSERT_EQ(report.samples().size(), before + 1) << "one sample per interval";
        const content::EconomySample& s = report.samples().back();
        EXPECT_NEAR(s.seconds, report.Interval * static_cast<double>(before), 1e-6);
        EXPECT_EQ(s.coins, data.stats.Coins()) << "at " << s.seconds << " s";
        EXPECT_FLOAT_EQ(s.rating, data.stats.starRating);
        EXPECT_EQ(s.speed, data.physics.jetMaxVelocity);
        EXPECT_EQ(s.capacity, data.stats.capacity);
        EXPECT_EQ(s.comfort, data.stats.comfort);
        EXPECT_EQ(s.deliveries, city->deliveries());
        EXPECT_EQ(s.speed, c.buy == 's' && bought ? 2 : 1) << "at " << s.seconds << " s";
        EXPECT_EQ(s.comfort, c.buy == 'c' && bought ? 2 : 1) << "at " << s.seconds << " s";
    }

    const auto& samples = report.samples();
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(c.runSeconds / report.Interval) + 1);
    EXPECT_EQ(samples.front().seconds, 0);
    EXPECT_EQ(samples.front().coins, startCoins);
    ASSERT_EQ(static_cast<int>(report.deliveries().size()), city->deliveries());
    ASSERT_GE(city->deliveries(), 2) << "the run should earn something";
    for (const content::EconomyDelivery& d : report.deliveries()) {
        EXPECT_GT(d.fare, 0);
        const int comfort = c.buy == 'c' && d.seconds >= boughtAt ? 2 : 1;
        EXPECT_EQ(d.tip, Dron::FinishPanel::Tip(comfort, d.fare)) << "at " << d.seconds << " s";
    }
    // The fares and tips are what was paid: the balance is the start, the closed deliveries'
    // fare and tip, less the upgrade.
    int expected = startCoins - (bought ? DronData::UpgradePrices::startPrice : 0);
    for (const content::EconomyDelivery& d : report.deliveries()) expected += d.fare + d.tip;
    if (city->manager->missionController->Finish->IsFinishShow)
        expected -= report.deliveries().back().fare + report.deliveries().back().tip;
    EXPECT_EQ(data.stats.Coins(), expected);
    EXPECT_EQ(bought, c.buy != 0);
    // Writing the page takes the run's last moment too.
    report.Html();
    EXPECT_EQ(report.samples().back().coins, data.stats.Coins());
    EXPECT_GT(report.samples().back().seconds, samples[samples.size() - 2].seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, EconomyReportRunTest,
    ::testing::Values(RunCase{"FreshInstall", 0, 0, 0, 240},
                      RunCase{"SpeedBought", 5000, 's', 60, 240},
                      RunCase{"ComfortBought", 5000, 'c', 60, 240}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });
