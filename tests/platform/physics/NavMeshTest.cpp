#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/NavMesh.h"
#include "platform/physics/NavMeshAgent.h"
#include "tests/support/HeadlessEngine.h"

using namespace platform;

namespace {

// Floors as axis-aligned rectangles on the ground, two triangles each.
struct Floor {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    // Indices start at the current vertex count, so floors can be joined: a second call uses 4, 6,
    // 5 and 4, 7, 6. With x0 < x1 and z0 < z1 both triangles wind so that their normals point up
    // (+y); swapping a pair of bounds would turn the floor face down.
    void Rect(float x0, float z0, float x1, float z1) {
        const int b = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}});
        triangles.insert(triangles.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
    }
};

class NavMeshTest : public HeadlessEngineTest {
  protected:
    NavMeshTest() : HeadlessEngineTest(1.0 / 30.0) {}
    NavMeshAgent* Agent(const std::string& name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform().position(at);
        auto* a = go->AddComponent<NavMeshAgent>();
        a->speed(6);
        a->radius(1);
        return a;
    }
    // An L of streets 8 m wide: 120 m east along z = 0, then 60 m north; it spans several tiles.
    static Floor Corner() {
        Floor f;
        f.Rect(0, -4, 120, 4);
        f.Rect(112, 4, 120, 64);
        return f;
    }
};

}  // namespace

TEST_F(NavMeshTest, AgentDrivesRoundACornerAcrossTilesAndStaysOnTheStreet) {
    const Floor f = Corner();
    NavMeshSettings small;
    small.tileSize = 32;  // 16 m tiles: the drive crosses many of them
    ASSERT_TRUE(NavMesh::Build(f.vertices, f.triangles, small));
    // Along the east leg alone, 120 / 16 = 7.5 gives eight tiles, so a higher count takes the
    // north leg as well.
    EXPECT_GT(NavMesh::TileCount(), 8);
    NavMeshAgent* car = Agent("car", {4, 0, 0});
    ASSERT_TRUE(car->isOnNavMesh());
    ASSERT_TRUE(car->SetDestination({116, 0, 60}));
    bool leftTheStreet = false;
    // 40 s of driving. The route is at most about 112 + 60 = 172 m, or 29 s at speed 6, which
    // leaves time for slowing down at the corner.
    for (int i = 0; i < 30 * 40; ++i) {
        Frame();
        const Vector3 p = car->transform().position();
        const bool onEast = p.x >= 0 && p.x <= 120 && std::abs(p.z) <= 4;
        const bool onNorth = p.x >= 112 && p.x <= 120 && p.z >= -4 && p.z <= 64;
        // Collected over all frames, so a brief cut across the inner corner counts even when the
        // car ends in the right place.
        leftTheStreet |= !(onEast || onNorth);
    }
    const Vector3 end = car->transform().position();
    EXPECT_LT(glm::length(end - Vector3(116, 0, 60)), 1.0f) << end.x << ", " << end.z;
    EXPECT_FALSE(leftTheStreet);
    // Walls keep the agent's radius away: it never hugs the street's edge.
    EXPECT_NEAR(end.x, 116, 1.0f);
}

TEST_F(NavMeshTest, AgentsDrivingHeadOnSteerRoundEachOther) {
    Floor f;
    f.Rect(0, -5, 80, 5);
    ASSERT_TRUE(NavMesh::Build(f.vertices, f.triangles));
    NavMeshAgent* a = Agent("a", {5, 0, 0});
    NavMeshAgent* b = Agent("b", {75, 0, 0});
    // Both agents keep to z = 0, so without avoidance they would meet in the middle and the
    // distance would drop to about 0.
    a->SetDestination({75, 0, 0});
    b->SetDestination({5, 0, 0});
    float closest = std::numeric_limits<float>::max();
    for (int i = 0; i < 30 * 25; ++i) {
        Frame();
        closest =
            std::min(closest, glm::length(a->transform().position() - b->transform().position()));
    }
    EXPECT_GT(closest, 1.5f);  // two radii of 1 m, a little give allowed
    // Arrival is checked too, since agents that merely stopped before each other would also keep
    // their distance. The 70 m take about 12 s of the 25 s allowed.
    EXPECT_LT(glm::length(a->transform().position() - Vector3(75, 0, 0)), 1.5f);
    EXPECT_LT(glm::length(b->transform().position() - Vector3(5, 0, 0)), 1.5f);
}

TEST_F(NavMeshTest, AgentFacesWhereItDrives) {
    Floor f;
    f.Rect(-10, -40, 10, 40);
    ASSERT_TRUE(NavMesh::Build(f.vertices, f.triangles));
    NavMeshAgent* car = Agent("car", {0, 0, -30});
    car->SetDestination({0, 0, 30});
    // After 2 s at speed 6 the car has covered at most about 12 of its 60 m, so it is still
    // driving when checked. A forward z above 0.99 means within about 8 degrees of the street's
    // direction.
    Frames(60);
    EXPECT_GT(car->velocity().z, 1.0f);
    EXPECT_GT(car->transform().forward().z, 0.99f);
}

TEST_F(NavMeshTest, AgentMovesSmoothlyAtEveryFixedStepWhateverTheCrowdsRate) {
    Floor f;
    f.Rect(-10, -60, 10, 60);
    // The agent's place after each frame of `frame` seconds, cruising north at 6 m/s, and the
    // fixed steps gone by since the start at each.
    std::vector<long> stepsAt;
    auto drive = [&](int fixedStepsPerCrowdStep, double frame = 0.02) {
        stepsAt.clear();
        NavMeshSettings settings;
        settings.fixedStepsPerCrowdStep = fixedStepsPerCrowdStep;
        EXPECT_TRUE(NavMesh::Build(f.vertices, f.triangles, settings));
        NavMeshAgent* car = Agent("car", {0, 0, -50});
        const double start = Time::fixedTime();
        car->SetDestination({0, 0, 50});
        std::vector<float> z;
        for (int i = 0; i < static_cast<int>(std::lround(8.0 / frame)); ++i) {
            Frame(frame);
            z.push_back(car->transform().position().z);
            stepsAt.push_back(std::lround((Time::fixedTime() - start) / Time::fixedDeltaTime()));
        }
        GameObject::DestroyImmediate(&car->gameObject());
        return z;
    };
    const std::vector<float> everyStep = drive(1);
    for (int rate : {5, 10}) {
        SCOPED_TRACE("fixed steps per crowd step: " + std::to_string(rate));
        const std::vector<float> slower = drive(rate);
        // Once up to speed, no fixed step stands still or jumps: 6 m/s is 0.12 m a step.
        for (std::size_t i = 100; i < 300; ++i) {
            const float moved = slower[i] - slower[i - 1];
            EXPECT_NEAR(moved, 0.12f, 0.03f) << "step " << i;
        }
        // Trailing by one crowd step at most, it drives where the every-step crowd drives.
        EXPECT_NEAR(slower[300], everyStep[300], 6 * 0.02f * rate + 0.2f);
        // Frames of several fixed steps see the car exactly where a frame a step ends there does.
        const std::vector<float> longFrames = drive(rate, 0.05);
        for (std::size_t i = 0; i < longFrames.size(); ++i)
            ASSERT_EQ(longFrames[i], slower[static_cast<std::size_t>(stepsAt[i] - 1)])
                << "frame " << i;
    }
}

TEST_F(NavMeshTest, MeshThatCannotBeBuiltLeavesAgentsParkedAndSaysWhy) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
        NavMeshSettings settings;
    };
    Floor narrow;  // 1 m wide: no room for an agent of radius 1
    narrow.Rect(0, 0, 40, 1);
    const Floor good = Corner();
    NavMeshSettings zeroCell;
    zeroCell.cellSize = 0;
    const Case cases[] = {
        {"no triangles", {}, {}, {}},
        {"an index out of range", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7}, {}},
        {"a vertex that is not a number", {{0, 0, 0}, {nan, 0, 0}, {0, 0, 1}}, {0, 1, 2}, {}},
        {"no room for an agent", narrow.vertices, narrow.triangles, {}},
        {"a zero cell size", good.vertices, good.triangles, zeroCell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshAgent* car = Agent("car", {4, 0, 0});
        // Drops the messages of the previous case, which would otherwise satisfy the log check
        // below.
        logs.clear();
        EXPECT_FALSE(NavMesh::Build(c.vertices, c.triangles, c.settings));
        EXPECT_FALSE(NavMesh::Exists());
        EXPECT_TRUE(Logged(LogType::Error, "Navigation mesh not built"));
        EXPECT_FALSE(car->SetDestination({100, 0, 0}));
        // A car that could drive would cover several metres in this second, so exact equality with
        // the start shows it was never moved.
        Frames(30);
        EXPECT_EQ(car->transform().position(), Vector3(4, 0, 0));
        EXPECT_EQ(car->velocity(), Vector3(0));
        // Each case starts with a single, newly created agent.
        GameObject::DestroyImmediate(&car->gameObject());
    }
}

TEST_F(NavMeshTest, AgentEnabledBeforeTheBuildJoinsItAndKeepsItsDestination) {
    NavMeshAgent* car = Agent("car", {4, 0, 0});
    // False here means there is no mesh to drive on yet; the destination is still remembered, and
    // it is not set again below.
    EXPECT_FALSE(car->SetDestination({100, 0, 0}));
    const Floor f = Corner();
    ASSERT_TRUE(NavMesh::Build(f.vertices, f.triangles));
    // Checked before any frame runs, so Build itself has to attach the agents that are already
    // waiting.
    EXPECT_TRUE(car->isOnNavMesh());
    Frames(30 * 25);
    EXPECT_LT(glm::length(car->transform().position() - Vector3(100, 0, 0)), 1.0f);
}

TEST_F(NavMeshTest, MeshKeptOverARuntimeRestartStillMovesTheAgentsThatJoinIt) {
    const Floor f = Corner();
    ASSERT_TRUE(NavMesh::Build(f.vertices, f.triangles));
    Runtime::Shutdown();  // drops every frame hook; the mesh stays
    NavMeshAgent* car = Agent("car", {4, 0, 0});
    ASSERT_TRUE(car->SetDestination({60, 0, 0}));
    Frames(30 * 3);
    // Three seconds at speed 6 give at most 18 m, from x = 4 to 22; 15 leaves room for speeding
    // up. An agent whose movement was no longer driven by frames would stay at 4.
    EXPECT_GT(car->transform().position().x, 15.0f);
}
