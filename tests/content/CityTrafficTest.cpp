// The city's traffic as the scene builds it: cars on the streets' navigation mesh.
#include <gtest/gtest.h>

#include <limits>

#include "content/CityLayout.h"
#include "content/CityTraffic.h"
#include "game/scenery/CarsController.h"
#include "game/scenery/WheelSpinner.h"
#include "platform/base/Random.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/physics/NavMesh.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "tests/support/HeadlessEngine.h"

using namespace platform;

namespace {

// Puts traffic into a city layout on a headless engine stepped thirty times a second, and judges
// it by where the cars are. Each test hands a layout, the shipped one or a tiny one parsed from
// text, to BuildTraffic and then runs frames. Positions are taken as snapshots in the order of
// CarsData, so one index means the same car in two snapshots. The tests on the shipped city seed
// Random before building, which makes a run repeatable.
class CityTrafficTest : public HeadlessEngineTest {
  protected:
    CityTrafficTest() : HeadlessEngineTest(1.0 / 30.0) {}
    static content::CityLayout Shipped() {
        return content::CityLayout::Load(Application::assetsPath() + "/city/city.layout");
    }
    static std::vector<Vector3> Places(const content::Traffic& t) {
        std::vector<Vector3> out;
        for (const auto& car : t.cars->CarsData) out.push_back(car.Car->transform().position());
        return out;
    }
};

}  // namespace

TEST_F(CityTrafficTest, ShippedCityHasTwentyCarsDrivingItsStreetsClearOfBuildingsAndEachOther) {
    const content::CityLayout city = Shipped();
    Random::InitState(3);
    const content::Traffic traffic = content::BuildTraffic(city);
    ASSERT_TRUE(traffic.driving);
    ASSERT_EQ(traffic.cars->CarsData.size(), 20u);
    const std::vector<Vector3> start = Places(traffic);
    std::vector<float> farthest(start.size(), 0);
    std::vector<int> waypointsReached(start.size(), 0), lastNext(start.size(), -1);
    float closest = std::numeric_limits<float>::max();
    // 30 frames a second for 90 seconds, 2700 frames in all.
    for (int f = 0; f < 30 * 90; ++f) {
        Frame();
        const std::vector<Vector3> now = Places(traffic);
        for (std::size_t i = 0; i < now.size(); ++i) {
            const content::Cell cell = city.CellAt(now[i]);
            // Only the cell under the car's centre is looked at, in every frame, so even a brief
            // cut across a corner block fails.
            ASSERT_TRUE(city.IsOpen(cell) && !city.IsPark(cell))
                << "car " << i << " left the streets at frame " << f;
            // This is the straight distance from the start, not the way driven: a car circling one
            // small block stays low however long it drives.
            farthest[i] = std::max(farthest[i], glm::length(now[i] - start[i]));
            const int next = traffic.cars->CarsData[i].NextPoint();
            // lastNext starts at -1, so the first target seen counts too: targets 4, 4, 5, 6 give
            // 3, which is two changes on the road.
            if (next != lastNext[i]) ++waypointsReached[i];
            lastNext[i] = next;
            // Starting at i + 1 takes each pair once and never measures a car against itself.
            for (std::size_t j = i + 1; j < now.size(); ++j)
                closest = std::min(closest, glm::length(now[i] - now[j]));
        }
    }
    for (std::size_t i = 0; i < start.size(); ++i) {
        EXPECT_GT(farthest[i], 30.0f) << "car " << i;
        EXPECT_GE(waypointsReached[i], 3) << "car " << i;
    }
    EXPECT_GT(closest, 1.0f);  // cars of radius 1 steer round each other
}

TEST_F(CityTrafficTest, EqualSeedsGiveEqualTrafficAndTheGamesRandomNumbersAreLeftAlone) {
    const content::CityLayout city = Shipped();
    auto run = [&](int seed) {
        Random::InitState(seed);
        const RandomSource before = Random::state();
        const content::Traffic traffic = content::BuildTraffic(city);
        // Building must hand the shared generator back as it was, or adding traffic would shift
        // the random numbers the rest of the game draws.
        EXPECT_EQ(Random::state(), before);
        Frames(30 * 10);
        std::vector<Vector3> places = Places(traffic);
        // The cars have to go before the next run, or they would still be on the streets while the
        // new ones drive.
        GameObject::DestroyImmediate(traffic.root);
        return places;
    };
    const std::vector<Vector3> first = run(5);
    // Positions are compared exactly, with no tolerance, after ten seconds of driving.
    EXPECT_EQ(run(5), first);
    // Without this, traffic that ignored the seed would pass the check above.
    EXPECT_NE(run(6), first);
}

TEST_F(CityTrafficTest, StreetsTooNarrowForCarsLeaveThemParkedAndTheGameRunning) {
    // One-metre cells: no street has room for a car.
    const content::CityLayout city = content::CityLayout::Parse(
        "cell 1\nmap\nP....\n.11.1\n..D..\n.1.1.\n....P\n", "narrow.layout");
    const content::Traffic traffic = content::BuildTraffic(city);
    EXPECT_FALSE(traffic.driving);
    EXPECT_TRUE(Logged(LogType::Error, "Navigation mesh not built"));
    // The cars exist even though they cannot drive; with an empty list the comparison of places
    // below would hold for nothing.
    ASSERT_FALSE(traffic.cars->CarsData.empty());
    const std::vector<Vector3> start = Places(traffic);
    Frames(60);
    EXPECT_EQ(Places(traffic), start);
    // Wheels turning on a car that stands still would show, so their spinners have to be off as
    // well.
    for (const auto* wheel : traffic.root->GetComponentsInChildren<Dron::WheelSpinner>())
        EXPECT_FALSE(wheel->enabled());
}

// A car's flat shadow is drawn only on a quality level without the sun's shadow map; where the
// map draws its real shadow the flat one would be a second. It follows a change of level.
TEST_F(CityTrafficTest, CarsKeepTheirFlatShadowOnlyOnALevelWithoutShadows) {
    Random::InitState(3);
    const content::Traffic traffic = content::BuildTraffic(Shipped());
    ASSERT_FALSE(traffic.cars->CarsData.empty());
    const auto& levels = QualitySettings::levels();
    ASSERT_EQ(levels.front().shadows, 0) << "the lowest level is the one without";
    const int highest = static_cast<int>(levels.size()) - 1;
    // The same cars go through both directions of change, down to the lowest level and up again,
    // ending where they began.
    for (int level : {highest, 0, 1, 0, highest}) {
        QualitySettings::SetQualityLevel(level);
        Frame();
        // The expectation comes from the level's own setting, not its index, so level 1 may be
        // with or without shadows.
        const bool flat = levels[static_cast<std::size_t>(level)].shadows == 0;
        for (const auto& car : traffic.cars->CarsData) {
            Transform* shadow = car.Car->transform().Find("Shadow");
            ASSERT_NE(shadow, nullptr);
            EXPECT_EQ(shadow->gameObject().GetComponent<MeshRenderer>()->enabled(), flat)
                << "level " << level;
        }
    }
}
