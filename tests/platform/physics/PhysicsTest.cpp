/*
 * Drives the physics through whole frames of 1/30 s or direct Simulate calls, then reads the
 * result back from transforms, velocities, trigger callbacks and raycasts. Scenes are built from
 * static boxes and balls with a body. Anything placed or moved through a transform has to reach
 * the simulation before it is measured, so most tests run a frame or step between the change and
 * the check. The later tests cover how that hand-over copes with moved parents, idle worlds and
 * obstacles switched off or destroyed in bulk.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/HeadlessEngine.h"

using namespace platform;

namespace {

// Keeps the names in arrival order with repeats, so comparing the whole list checks how often an
// entry was reported as well as by whom.
class TriggerLog : public Component {
  public:
    std::vector<std::string> entered;
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.gameObject().name()); }
};

class PhysicsTest : public HeadlessEngineTest {
  protected:
    PhysicsTest() : HeadlessEngineTest(1.0 / 30.0) {}
    void SetUp() override {
        CaptureLog();
        // No first frame here: the first frame a test runs has no length.
        Time::SetClock(&clock);
    }
    // Adds no Rigidbody, so the box is a static obstacle. The size is the full extent around pos:
    // a ground at y = -0.5 with height 1 has its top at y = 0.
    GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->transform().position(pos);
        auto* c = go->AddComponent<BoxCollider>();
        c->size(size);
        c->isTrigger(trigger);
        return go;
    }
    // The radius of 0.5 means a ball resting on ground at y = 0 has its centre at y = 0.5.
    Rigidbody* Ball(Vector3 pos, bool gravity = true) {
        GameObject* go = GameObject::Create("ball");
        go->transform().position(pos);
        go->AddComponent<SphereCollider>()->radius(0.5f);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->useGravity(gravity);
        return rb;
    }
};

}  // namespace

TEST_F(PhysicsTest, GravityPullsABodyOntoTheGround) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* ball = Ball({0, 5, 0});
    // The first frame has no length, so 90 frames give 89/30, about 2.97 s. At 9.81 m/s² the 4.5 m
    // drop takes about 0.96 s, which leaves two seconds to come to rest.
    Frames(90);
    EXPECT_NEAR(ball->gameObject().transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(ball->velocity().y, 0.0f, 0.2f);
}

TEST_F(PhysicsTest, ForceActsForOneStepAndDragSlowsTheBody) {
    Rigidbody* rb = Ball({0, 10, 0}, false);
    rb->mass(2.0f);
    rb->AddForce({8, 0, 0});
    // The steps below are run by hand, so the fixed step is set to the same 0.02 s that Simulate
    // receives. One step then adds 8 N / 2 kg * 0.02 s = 0.08 m/s.
    Time::fixedDeltaTime(0.02f);
    Physics::Simulate(0.02f);
    EXPECT_NEAR(rb->velocity().x, 8.0f / 2.0f * 0.02f, 1e-5f);
    Physics::Simulate(0.02f);  // the force is spent: the speed holds without drag
    EXPECT_NEAR(rb->velocity().x, 0.08f, 1e-5f);
    rb->drag(1.0f);
    // Fifty steps make one second. With a drag of 1 the speed falls to roughly e^-1, or 0.37 of
    // 0.08, which is under the half asked for below but still forward.
    for (int i = 0; i < 50; ++i) Physics::Simulate(0.02f);
    EXPECT_LT(rb->velocity().x, 0.08f * 0.5f);
    EXPECT_GT(rb->velocity().x, 0.0f);
}

TEST_F(PhysicsTest, SolidBoxStopsAMovingBody) {
    Box("wall", {5, 0, 0}, {1, 10, 10});
    Rigidbody* rb = Ball({0, 0, 0}, false);
    rb->velocity({10, 0, 0});
    Frames(60);
    // The wall's near face is at 5 - 0.5 = 4.5. Unhindered, the ball would be near x = 20 by now,
    // so a centre short of 4.5 shows that it was stopped.
    EXPECT_LT(rb->gameObject().transform().position().x, 4.5f);
}

TEST_F(PhysicsTest, TriggerReportsEntryOnceToBothObjects) {
    GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneLog = zone->AddComponent<TriggerLog>();
    Rigidbody* rb = Ball({-5, 0, 0}, false);
    auto* ballLog = rb->gameObject().AddComponent<TriggerLog>();
    rb->velocity({5, 0, 0});
    Frames(45);  // passes through the zone without being stopped
    // The ball overlaps the zone for many steps, yet the list must hold exactly one name: staying
    // inside is not a new entry.
    EXPECT_EQ(zoneLog->entered, std::vector<std::string>{"ball"});
    EXPECT_EQ(ballLog->entered, std::vector<std::string>{"zone"});
    // At 5 m/s for 44/30 s the ball travels about 7.3 m, from -5 to about 2.3, beyond the zone's
    // far face at x = 1.
    EXPECT_GT(rb->gameObject().transform().position().x, 0.0f);
}

TEST_F(PhysicsTest, DisabledTriggerIsLeftAndCanBeEnteredAgain) {
    GameObject* zone = Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    auto* log = zone->AddComponent<TriggerLog>();
    Rigidbody* rb = Ball({0, 0, 0}, false);
    // The first frame has no length, so the second is the one that gives the physics time to
    // notice the overlap.
    Frames(2);
    ASSERT_EQ(log->entered.size(), 1u);
    zone->SetActive(false);
    Frames(2);
    // The switched-off zone leaves the count, and the ball's own collider is what remains.
    EXPECT_EQ(Physics::ColliderCount(), 1);
    zone->SetActive(true);
    Frames(2);
    // The ball has no gravity and never moved. The second entry comes purely from the zone going
    // away and returning, so the overlap must be forgotten while it is off.
    EXPECT_EQ(log->entered.size(), 2u);
    (void)rb;
}

TEST_F(PhysicsTest, FrozenRotationAndTeleportFromTheTransform) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* rb = Ball({0, 3, 0});
    rb->constraints(FreezeRotation);
    // Without the constraint this torque would spin the ball about y, so a zero angular velocity
    // below is not just the resting state.
    rb->AddTorque({0, 50, 0});
    Frames(10);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.0f, 1e-4f);
    // Writes the transform of a body in mid-fall. The physics has to take this position over
    // instead of writing its own back on the next frame.
    rb->gameObject().transform().position({3, 8, 3});
    Frames(1);
    EXPECT_NEAR(rb->gameObject().transform().position().x, 3.0f, 1e-3f);
    // The fall goes on from the new height: after 0.3 s the speed is about 2.9 m/s, so one frame
    // costs about 0.1 m of the 8.
    EXPECT_GT(rb->gameObject().transform().position().y, 7.5f);
}

TEST_F(PhysicsTest, RaycastFindsTheNearestSolidColliderAndSkipsTriggers) {
    Box("near-trigger", {0, 0, 3}, {2, 2, 1}, true);
    Box("far", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    // No frame has run yet, so the query itself must see freshly added colliders. The trigger
    // spans z = 2.5 to 3.5 and is passed over; the solid box begins at 10 - 1 = 9.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "far");
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    // Within 5 m there is just the trigger, so the ray reports no hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 5, hit));
}

// Ways code moves a static obstacle 10 m along +x without touching the physics.
enum class Move { OwnPosition, ParentMoved, ParentTurned, Reparented };

struct MovedObstacleCase {
    const char* name;
    Move move;
};
// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const MovedObstacleCase& c, std::ostream* os) {
    *os << c.name;
}

class MovedObstacle : public PhysicsTest,
                      public ::testing::WithParamInterface<MovedObstacleCase> {};

TEST_P(MovedObstacle, IsHitWhereItNowIs) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* elsewhere = GameObject::Create("elsewhere");
    elsewhere->transform().position({10, 0, 0});
    GameObject* wall = Box("wall", {0, 0, 5}, {2, 2, 1});
    wall->transform().SetParent(&holder->transform());
    // Lets the wall settle into the simulation at x = 0 first. Moved any earlier, it would simply
    // be added at its new place and the test would show nothing about moves.
    Frames(2);
    switch (GetParam().move) {
        case Move::OwnPosition:
            wall->transform().position({10, 0, 5});
            break;
        case Move::ParentMoved:
            // The wall's own local position stays (0, 0, 5); its world position changes through
            // the parent alone.
            holder->transform().localPosition({10, 0, 0});
            break;
        case Move::ParentTurned:
            // Half a turn takes (0, 0, 5) to (0, 0, -5); the shift puts it at (10, 0, 5).
            holder->transform().localEulerAngles({0, 180, 0});
            holder->transform().localPosition({10, 0, 10});
            break;
        case Move::Reparented:
            // Passing false keeps the local position (0, 0, 5) under the new parent, so the wall
            // lands at (10, 0, 5) in the world. Keeping the world position would leave it where it
            // was.
            wall->transform().SetParent(&elsewhere->transform(), false);
            break;
    }
    Frames(1);
    RaycastHit hit;
    // Checks the old place as well as the new one, since a stale copy left at x = 0 would still be
    // hit here.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, hit));
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {0, 0, 1}, 50, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "wall");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ways, MovedObstacle,
                         ::testing::Values(MovedObstacleCase{"OwnPosition", Move::OwnPosition},
                                           MovedObstacleCase{"ParentMoved", Move::ParentMoved},
                                           MovedObstacleCase{"ParentTurned", Move::ParentTurned},
                                           MovedObstacleCase{"Reparented", Move::Reparented}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, UnmovedWorldLooksAtNoColliderInAStep) {
    for (int i = 0; i < 50; ++i) Box("block", {3.0f * i, 0, 0}, {1, 1, 1}, i % 5 == 0);
    GameObject* wall = Box("wall", {0, 0, 9}, {1, 1, 1});
    // Gets the first placement of the 51 boxes out of the way, so the step after it starts with
    // nothing changed.
    Frames(2);
    Physics::Simulate(0.02f);
    EXPECT_EQ(PhysicsWorld::Get().SyncedLastStep(), 0);
    wall->transform().position({0, 0, 8});
    // A second move before the same step must not count the wall twice: the expected number is
    // colliders looked at, not changes made.
    wall->transform().position({0, 0, 7});
    Physics::Simulate(0.02f);
    EXPECT_EQ(PhysicsWorld::Get().SyncedLastStep(), 1);
    Physics::Simulate(0.02f);
    EXPECT_EQ(PhysicsWorld::Get().SyncedLastStep(), 0);
    // A moving body is looked at once per step, not the obstacles around it.
    Ball({0, 5, 0});
    // The first of these two steps takes in the new ball. The count covers the last step alone, so
    // the second shows the steady cost of one moving body.
    Physics::Simulate(0.02f);
    Physics::Simulate(0.02f);
    EXPECT_EQ(PhysicsWorld::Get().SyncedLastStep(), 1);
}

// A city's worth of obstacles goes in together; some are taken down again before any step.
TEST_F(PhysicsTest, ObstaclesBuiltInBulkAreHitWhereTheyStandUnlessTakenDown) {
    std::vector<GameObject*> grid;
    for (int z = 0; z < 20; ++z)
        for (int x = 0; x < 20; ++x)
            grid.push_back(Box("b" + std::to_string(x) + "_" + std::to_string(z),
                               {3.0f * x, 0, 3.0f * z}, {2, 2, 2}));
    // Indices 0, 7, ... 399 make 58 boxes switched off. Index 1 is not among them, so the box
    // destroyed next is a separate loss and 341 remain.
    for (std::size_t i = 0; i < grid.size(); i += 7) grid[i]->SetActive(false);
    GameObject::DestroyImmediate(grid[1]);
    // The pointer is dangling after the destruction; null marks the slot as empty for the loop
    // below.
    grid[1] = nullptr;
    Frames(1);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        // Undoes the row-by-row filling: index 47 is column 7, row 2, at (21, 10, 6). Boxes 2 wide
        // stand 3 apart, so a ray straight down meets its own box or nothing.
        const Vector3 above(3.0f * (i % 20), 10, 3.0f * (i / 20));
        RaycastHit hit;
        const bool standing = grid[i] && grid[i]->activeSelf();
        ASSERT_EQ(Physics::Raycast(above, {0, -1, 0}, 20, hit), standing) << i;
        if (standing) {
            EXPECT_EQ(&hit.collider->gameObject(), grid[i]);
        }
    }
    EXPECT_EQ(Physics::ColliderCount(), 400 - 58 - 1);
}

// Obstacles already in the simulation (several squares of ground of them) taken down and put
// back: each raycast still names the obstacle it hits.
TEST_F(PhysicsTest, ObstaclesTakenDownAndPutBackAfterTheyStandAreHitAsThemselves) {
    std::vector<GameObject*> grid;
    for (int z = 0; z < 20; ++z)
        for (int x = 0; x < 20; ++x)
            grid.push_back(Box("b" + std::to_string(x) + "_" + std::to_string(z),
                               {15.0f * x - 100, 0, 15.0f * z - 100}, {2, 2, 2}));
    Frames(1);
    // Captures the grid by reference, so each call judges the boxes by their state at that moment.
    // A failed ASSERT leaves only this lambda, not the test.
    auto expectHits = [&](const char* when) {
        SCOPED_TRACE(when);
        for (std::size_t i = 0; i < grid.size(); ++i) {
            const Vector3 above(15.0f * (i % 20) - 100, 10, 15.0f * (i / 20) - 100);
            RaycastHit hit;
            const bool standing = grid[i] && grid[i]->activeSelf();
            ASSERT_EQ(Physics::Raycast(above, {0, -1, 0}, 20, hit), standing) << i;
            if (standing) EXPECT_EQ(&hit.collider->gameObject(), grid[i]) << i;
        }
    };
    for (std::size_t i = 0; i < grid.size(); i += 3) grid[i]->SetActive(false);
    // Some of these are already switched off: index 12 is a multiple of 3 and also 1 + 11.
    // Destroying an inactive box is thus covered too.
    for (std::size_t i = 1; i < grid.size(); i += 11) {
        GameObject::DestroyImmediate(grid[i]);
        grid[i] = nullptr;
    }
    Frames(1);
    expectHits("taken down");
    // Multiples of 6 were all switched off above, but some, such as 12, have since been destroyed,
    // hence the null check. Odd multiples of 3 stay down.
    for (std::size_t i = 0; i < grid.size(); i += 6)
        if (grid[i]) grid[i]->SetActive(true);
    Frames(1);
    expectHits("some put back");
}
