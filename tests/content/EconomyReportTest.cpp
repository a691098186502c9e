// The economy report of an autopilot run on the real city: its samples follow the run, and its
// page is one well-formed document with every plot a designer reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <string>

#include "content/Autopilot.h"
#include "content/CityHandle.h"
#include "content/EconomyReport.h"
#include "content/InputRecording.h"
#include "content/Scenes.h"
#include "game/core/ContentManager.h"
#include "game/drone/DronData.h"
#include "game/drone/UpgradePrices.h"
#include "game/flight/JetView.h"
#include "game/garage/UIStatsController.h"
#include "game/missions/FinishPanel.h"
#include "game/missions/MissionController.h"
#include "platform/base/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "tests/platform/prefs/PrefsTestSupport.h"
#include "tests/support/HeadlessEngine.h"

namespace {

// One engine step is 1/30 s, so a run of N seconds is N * kFps frames; 60 s is 1800.
constexpr int kFps = 30;

class EconomyReportTest : public platform::HeadlessEngineTest {
  protected:
    // The 1.0 keeps the division in floating point; 1 / kFps in integers would be a step of 0.
    EconomyReportTest() : HeadlessEngineTest(1.0 / kFps) {}
    // Prefs, the price table and the random seed are state that outlives a single test, so each is
    // put in a known state before the engine starts. The fixed seed makes the autopilot's run
    // repeatable.
    void SetUp() override {
        platform::Prefs::OpenMemory();
        DronData::UpgradePrices::Reset();
        platform::Random::InitState(7);
        HeadlessEngineTest::SetUp();
    }
    // Reverse of SetUp: the engine goes down while the prefs are still open, so anything it stores
    // on the way out has somewhere to go.
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        platform::Prefs::Close();
    }
    // Builds the city flown by the autopilot, with a group waiting and the report on.
    void OpenCity() {
        // The asserts in this helper end only the helper, not the test that calls it. Callers
        // therefore check HasFailure() before they touch city.
        content::CityRunOptions options;
        options.autopilot = true;
        options.groupAtStart = true;
        options.report = true;
        // Runs while the scene is being built and is the one place that sets city. The options are
        // moved into the scene registry, so the lambda has to capture the fixture and not a local.
        options.built = [this](content::CityHandle& built) { city = &built; };
        content::RegisterScenes(std::move(options));
        platform::SceneManager::LoadScene(content::SCENE_CITY);
        // The scene has to be built within this frame, since the next line already needs the
        // handle from the callback.
        Frame();
        ASSERT_TRUE(city);
        ASSERT_NE(city->Report(), nullptr);
        // The cases buy their upgrades themselves: the autopilot is kept out of the garage.
        platform::GameObject* pilot = content::FindByPath("Controls/Autopilot");
        ASSERT_NE(pilot, nullptr);
        // With the button reference cleared, no upgrade but the one a case asks for can change the
        // levels or the balance, and the exact sums below depend on that.
        pilot->GetComponent<content::Autopilot>()->GarageButton.reset();
    }
    // Follows city, its manager and the jet view without checks, so it may be called only after
    // OpenCity has passed.
    DronData::DronData& Data() { return *city->manager->JView->dronData; }

    platform::Ref<content::CityHandle> city;
};

// One run of the autopilot. The purchase time is compared with the latest sample's time, not with
// a clock, so the upgrade is bought in the frame after the first sample at or past buyAtSeconds.
struct RunCase {
    const char* name;
    int storedCoins;  // 0: a fresh install's starting balance
    char buy;         // 's'peed, 'c'omfort or 0: the upgrade bought in the garage
    double buyAtSeconds;
    double runSeconds;
};

// GoogleTest finds this by argument lookup, so it has to stay in RunCase's namespace. Failures
// then show the case name instead of the struct's bytes.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class EconomyReportRunTest : public EconomyReportTest,
                             public ::testing::WithParamInterface<RunCase> {};

}  // namespace

TEST_P(EconomyReportRunTest, EverySampleIsTheDroneAtThatMoment) {
    const RunCase& c = GetParam();
    // Stored before the city is built, so that the run starts from it. A 0 leaves the key unset
    // instead of storing a zero balance.
    if (c.storedCoins) platform::Prefs::SetInt("DronCoins", c.storedCoins);
    OpenCity();
    ASSERT_FALSE(HasFailure());
    content::EconomyReport& report = *city->Report();
    DronData::DronData& data = Data();
    // Read after the opening frame, and compared below with the first sample, which must carry the
    // same balance.
    const int startCoins = data.stats.Coins();
    bool bought = false;
    double boughtAt = -1;

    // 240 s at 30 frames a second is 7200 frames.
    for (int frame = 0; frame < static_cast<int>(c.runSeconds * kFps); ++frame) {
        // Taken before the frame, this is both the old count and the index the next sample will
        // get.
        const std::size_t before = report.samples().size();
        // The purchase comes before Frame(), so a sample taken in that very frame already has to
        // show the new level. The bought flag limits it to one upgrade even though the condition
        // stays true afterwards.
        if (c.buy && !bought && !report.samples().empty() &&
            report.samples().back().seconds >= c.buyAtSeconds) {
            if (c.buy == 's') city->manager->UIStats->UpgradeSpeed();
            if (c.buy == 'c') city->manager->UIStats->UpgradeComfort();
            bought = true;
            // No frame passes between that sample and the purchase, so the sample's time is the
            // purchase time.
            boughtAt = report.samples().back().seconds;
        }
        Frame();
        // Samples are compared only in the frame that took them, while the drone still holds the
        // values that were copied. A frame later the coins could differ.
        if (report.samples().size() == before) continue;
        ASSERT_EQ(report.samples().size(), before + 1) << "one sample per interval";
        const content::EconomySample& s = report.samples().back();
        // Sample number n belongs at n * Interval, the first at 0. Comparing with the product and
        // not with the previous sample keeps small errors from adding up unseen.
        EXPECT_NEAR(s.seconds, report.Interval * static_cast<double>(before), 1e-6);
        EXPECT_EQ(s.coins, data.stats.Coins()) << "at " << s.seconds << " s";
        EXPECT_FLOAT_EQ(s.rating, data.stats.starRating);
        EXPECT_EQ(s.speed, data.physics.jetMaxVelocity);
        EXPECT_EQ(s.capacity, data.stats.capacity);
        EXPECT_EQ(s.comfort, data.stats.comfort);
        EXPECT_EQ(s.deliveries, city->deliveries());
        // Levels start at 1 and one purchase gives 2. The upgrade that was not bought has to stay
        // at 1, so a purchase credited to the wrong stat fails here.
        EXPECT_EQ(s.speed, c.buy == 's' && bought ? 2 : 1) << "at " << s.seconds << " s";
        EXPECT_EQ(s.comfort, c.buy == 'c' && bought ? 2 : 1) << "at " << s.seconds << " s";
    }

    const auto& samples = report.samples();
    // The cast drops a part interval and the 1 is the sample at time 0. With an interval of 10 s,
    // a 240 s run would give 24 + 1 = 25.
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(c.runSeconds / report.Interval) + 1);
    EXPECT_EQ(samples.front().seconds, 0);
    EXPECT_EQ(samples.front().coins, startCoins);
    ASSERT_EQ(static_cast<int>(report.deliveries().size()), city->deliveries());
    // Without deliveries the loops below would pass without checking anything, and the back() call
    // further down relies on the list not being empty.
    ASSERT_GE(city->deliveries(), 2) << "the run should earn something";
    for (const content::EconomyDelivery& d : report.deliveries()) {
        EXPECT_GT(d.fare, 0);
        // Comfort sets the tip, so a delivery from the purchase on is worked out with level 2 and
        // an earlier one with level 1. The game's own Tip gives the expected value.
        const int comfort = c.buy == 'c' && d.seconds >= boughtAt ? 2 : 1;
        EXPECT_EQ(d.tip, Dron::FinishPanel::Tip(comfort, d.fare)) << "at " << d.seconds << " s";
    }
    // The fares and tips are what was paid: the balance is the start, the closed deliveries'
    // fare and tip, less the upgrade.
    int expected = startCoins - (bought ? DronData::UpgradePrices::startPrice : 0);
    for (const content::EconomyDelivery& d : report.deliveries()) expected += d.fare + d.tip;
    // While the finish panel is showing, its delivery is in the report but its pay has not reached
    // the balance, so that last fare and tip are taken off again.
    if (city->manager->missionController->Finish->IsFinishShow)
        expected -= report.deliveries().back().fare + report.deliveries().back().tip;
    EXPECT_EQ(data.stats.Coins(), expected);
    // Fails if the run ended before a sample reached the purchase time, in which case the level
    // checks above would have proved nothing about upgrades.
    EXPECT_EQ(bought, c.buy != 0);
    // Writing the page takes the run's last moment too.
    report.Html();
    EXPECT_EQ(report.samples().back().coins, data.stats.Coins());
    // Strictly later than the sample before it, so the closing moment cannot repeat a time the
    // plots already have.
    EXPECT_GT(report.samples().back().seconds, samples[samples.size() - 2].seconds);
}

// The two buying cases start with 5000 coins to be able to pay, while the fresh install plays on
// its own starting balance and ignores the purchase time of 0.
INSTANTIATE_TEST_SUITE_P(Runs, EconomyReportRunTest,
                         ::testing::Values(RunCase{"FreshInstall", 0, 0, 0, 240},
                                           RunCase{"SpeedBought", 5000, 's', 60, 240},
                                           RunCase{"ComfortBought", 5000, 'c', 60, 240}),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                             // Becomes the end of the test's name, where GoogleTest accepts only
                             // letters, digits and underscores.
                             return std::string(info.param.name);
                         });

namespace {

// The plots a designer reads and the series each draws.
struct PlotSeries {
    // Used twice: to find the svg by its title element, and as the heading that must be drawn as
    // visible text.
    const char* title;
    // A set, so the order in which the page draws its lines does not matter.
    std::set<std::string> series;
};
const PlotSeries kPlots[] = {
    {"Coins over time", {"Coins"}},
    {"Star rating over time", {"Rating"}},
    {"Upgrade levels over time", {"Speed", "Capacity", "Comfort"}},
    {"Deliveries per hour", {"Last 2 min", "Run average"}},
    {"Fare and tip per delivery", {"Fare", "Tip"}},
    {"Time to reach each upgrade level", {"Speed", "Capacity", "Comfort"}},
};
// Compared with a whole text element, so it must match the page's wording to the letter.
constexpr const char* kNoUpgrade = "No upgrade was bought: every level stayed at 1";

// One page to check. Both cases play the same 240 s from 5000 coins, so the purchase is all that
// tells them apart.
struct PageCase {
    const char* name;
    bool buySpeed;
    const char* speedLevel2;  // the level table's speed cell at level 2
};

void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class EconomyReportPageTest : public EconomyReportTest,
                              public ::testing::WithParamInterface<PageCase> {};

// The svg drawing the plot of that title; empty when there is none.
pugi::xml_node PlotNamed(const pugi::xml_document& page, const std::string& title) {
    // local-name() matches the tag whatever namespace prefix it is written with. child_value reads
    // the svg's direct title child and gives "" where there is none.
    for (pugi::xpath_node svg : page.select_nodes("//*[local-name()='svg']"))
        if (title == svg.node().child_value("title")) return svg.node();
    // An empty node converts to false, which is what the callers assert on.
    return {};
}

// True only if one text element inside this svg equals the text exactly. Only the element's own
// first piece of text is read, so a label split into child elements would not be found.
bool HasText(pugi::xml_node svg, const std::string& text) {
    for (pugi::xpath_node t : svg.select_nodes(".//*[local-name()='text']"))
        if (text == t.node().child_value()) return true;
    return false;
}

}  // namespace

TEST_P(EconomyReportPageTest, PageIsOneWellFormedDocumentWithEveryPlot) {
    const PageCase& c = GetParam();
    platform::Prefs::SetInt("DronCoins", 5000);
    OpenCity();
    ASSERT_FALSE(HasFailure());
    content::EconomyReport& report = *city->Report();
    // 1800 frames are one minute. With the 180 s that follow, the run comes to 240 s, and a
    // purchase falls between the two.
    Frames(60 * kFps);
    if (c.buySpeed) city->manager->UIStats->UpgradeSpeed();
    Frames(180 * kFps);

    const std::string html = report.Html();
    // rfind limited to position 0 is a starts-with test.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u) << "a browser reads it as a page";
    pugi::xml_document page;
    // Parsing as strict XML makes an unclosed tag or a bare ampersand fail, where a browser would
    // quietly repair it.
    const pugi::xml_parse_result parsed = page.load_string(html.c_str());
    ASSERT_TRUE(parsed) << parsed.description() << " at offset " << parsed.offset;
    EXPECT_STREQ(page.document_element().name(), "html");
    EXPECT_STREQ(page.document_element().attribute("xmlns").value(),
                 "http://www.w3.org/1999/xhtml");
    // Self-contained: nothing is fetched or run.
    EXPECT_TRUE(page.select_nodes("//*[local-name()='script']").empty());
    EXPECT_TRUE(page.select_nodes("//@href | //@src | //*[local-name()='link']").empty());

    for (const PlotSeries& plot : kPlots) {
        SCOPED_TRACE(plot.title);
        pugi::xml_node svg = PlotNamed(page, plot.title);
        ASSERT_TRUE(svg);
        EXPECT_STREQ(svg.attribute("xmlns").value(), "http://www.w3.org/2000/svg");
        EXPECT_TRUE(HasText(svg, plot.title)) << "the title is drawn";
        // Gathered from the lines drawn and compared as a whole below, so a series too many fails
        // just as one too few does.
        std::set<std::string> drawn;
        for (pugi::xpath_node line : svg.select_nodes(".//*[local-name()='polyline']")) {
            drawn.insert(line.node().attribute("data-series").value());
            // Holds without a purchase too: both upgrade plots still have to draw their three
            // lines, with points in them.
            EXPECT_STRNE(line.node().attribute("points").value(), "")
                << line.node().attribute("data-series").value();
            EXPECT_TRUE(HasText(svg, line.node().attribute("data-series").value()))
                << "a legend names " << line.node().attribute("data-series").value();
        }
        EXPECT_EQ(drawn, plot.series);
    }
    // The note has to appear exactly when nothing was bought, so one left standing beside real
    // data fails as well. The loop above has already asserted that these plots exist.
    EXPECT_EQ(HasText(PlotNamed(page, "Upgrade levels over time"), kNoUpgrade), !c.buySpeed);
    EXPECT_EQ(HasText(PlotNamed(page, "Time to reach each upgrade level"), kNoUpgrade),
              !c.buySpeed);
    // The axes carry their units.
    EXPECT_TRUE(HasText(PlotNamed(page, "Coins over time"), "Coins (G)"));
    EXPECT_TRUE(HasText(PlotNamed(page, "Coins over time"), "Run time (min)"));
    EXPECT_TRUE(HasText(PlotNamed(page, "Fare and tip per delivery"), "Coins per delivery (G)"));

    // Level 2 of speed shows at the first sample after the purchase.
    pugi::xpath_node level2 =
        page.select_node("//*[local-name()='table'][@class='levels']/*[local-name()='tr'][3]/*[2]");
    // XPath counts from 1, so this is the second cell of the third row.
    ASSERT_TRUE(level2);
    // The purchase is made after about 60 s, but a level is known only from samples. The next one
    // is at 70 s, hence "1 min 10 s".
    EXPECT_STREQ(level2.node().child_value(), c.speedLevel2);
}

INSTANTIATE_TEST_SUITE_P(Runs, EconomyReportPageTest,
                         ::testing::Values(PageCase{"NoUpgrade", false, "not reached"},
                                           PageCase{"SpeedBought", true, "1 min 10 s"}),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EconomyReportTest, UnwritablePathGivesTheReasonAndAWritableOneThePage) {
    OpenCity();
    ASSERT_FALSE(HasFailure());
    Frames(30 * kFps);
    prefs_test::TempDir dir;
    {
        // The inner block closes the stream, so the four bytes are on disk before anything tries
        // to write past this file.
        std::ofstream file(dir.File("plain.txt"));
        file << "kept";
    }
    // Three ways to fail: the parent directory does not exist, the target is itself a directory,
    // and the parent is a plain file.
    for (const std::string& path :
         {dir.File("missing/report.html"), dir.Str(), dir.File("plain.txt/report.html")}) {
        SCOPED_TRACE(path);
        const std::string error = city->Report()->WriteHtml(path);
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    // The refused writes may not have replaced the directory or touched the file, whose "kept" is
    // still 4 bytes.
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path()));
    EXPECT_EQ(std::filesystem::file_size(dir.File("plain.txt")), 4u);

    const std::string good = dir.File("report.html");
    // An empty string means success. The page is then read back from disk, which proves the file
    // is complete and not just created.
    EXPECT_EQ(city->Report()->WriteHtml(good), "");
    pugi::xml_document page;
    EXPECT_TRUE(page.load_file(good.c_str()));
    EXPECT_TRUE(PlotNamed(page, "Coins over time"));
}

TEST_F(EconomyReportTest, WithoutACityThePageSaysNothingWasSampled) {
    auto* report = platform::GameObject::Create("Lone")->AddComponent<content::EconomyReport>();
    // Gives the component a few updates in which it could take a sample, so the empty list below
    // is a real result.
    Frames(3);
    pugi::xml_document page;
    ASSERT_TRUE(page.load_string(report->Html().c_str()));
    EXPECT_TRUE(report->samples().empty());
    for (const PlotSeries& plot : kPlots) {
        SCOPED_TRACE(plot.title);
        pugi::xml_node svg = PlotNamed(page, plot.title);
        ASSERT_TRUE(svg);
        // Either note will do, because a plot may lack samples or lack deliveries. What matters is
        // that no plot is left out or blank.
        EXPECT_TRUE(HasText(svg, "No samples were taken") ||
                    HasText(svg, "No group was delivered"));
    }
}
