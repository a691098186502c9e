// Flying the real city: the chase camera's arm against walls, the drone's speed and sliding,
// the pick-up column over a point, and the beams and arrow that show where to fly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/CameraRig.h"
#include "content/CityDressing.h"
#include "content/CityHandle.h"
#include "content/CityLayout.h"
#include "content/Scenes.h"
#include "content/TargetMarkers.h"
#include "game/core/ContentManager.h"
#include "game/drone/DronData.h"
#include "game/flight/JetView.h"
#include "game/missions/AskPanel.h"
#include "game/missions/MissionController.h"
#include "game/passengers/IPassenger.h"
#include "game/passengers/PassengersController.h"
#include "game/passengers/SpawnPoint.h"
#include "platform/base/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBatch.h"
#include "tests/support/HeadlessEngine.h"

using platform::Vector3;

namespace {

class CityFlightTest : public platform::HeadlessEngineTest {
  protected:
    CityFlightTest() : HeadlessEngineTest(1.0 / 30.0) {}
    void SetUp() override {
        platform::Prefs::OpenMemory();
        platform::Random::InitState(5);
        platform::Screen::SetSize(1280, 720);
        HeadlessEngineTest::SetUp();
        content::CityRunOptions options;
        options.built = [this](content::CityHandle& city) {
            cm = city.manager.get();
            layout = &city.layout();
            // What the very first frame draws: the garage's own camera waits for the garage.
            platform::Camera* first = platform::Camera::main();
            firstCamera = first ? first->gameObject().name() : "";
        };
        content::RegisterScenes(std::move(options));
        platform::SceneManager::LoadScene(content::SCENE_CITY);
        Frames(15);
        ASSERT_NE(cm, nullptr);
        view = cm->JView.get();
        body = view->jetRigidBody.get();
        platform::Camera* camera = platform::Camera::main();
        ASSERT_NE(camera, nullptr);
        rig = camera->gameObject().GetComponent<content::CameraRig>();
        ASSERT_NE(rig, nullptr);
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        platform::Screen::Reset();
        platform::Prefs::Close();
    }
    // Puts the drone at rest at p, heading `yaw` degrees (0: north, 90: east).
    void Place(const Vector3& p, float yaw) {
        body->velocity({0, 0, 0});
        view->jetTransform->position(p);
        body->rotation(platform::EulerToQuaternion({0, yaw, 0}));
        rig->Snap();
    }
    // Holds the stick for `seconds`, one push per frame as a finger on it does.
    void Fly(float direction, float velocity, float seconds, const std::function<void()>& each) {
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
            view->MoveToDirection(direction, velocity);
            Frame();
            if (each) each();
        }
        view->StopMovement();
    }
    Vector3 CameraAt() const { return rig->gameObject().transform().position(); }
    // Nothing solid between the camera and the drone, and the camera in no building.
    void ExpectClearView() {
        const Vector3 from = CameraAt(), to = view->Position();
        platform::RaycastHit hit;
        if (platform::Physics::Raycast(from, to - from, glm::length(to - from), hit)) {
            ASSERT_NE(hit.collider, nullptr);
            EXPECT_EQ(&hit.collider->gameObject(), &body->gameObject())
                << hit.collider->gameObject().name() << " stands between camera and drone";
        }
        const content::Cell cell = layout->CellAt(from);
        EXPECT_FALSE(layout->IsBuilding(cell) && from.y < layout->BuildingHeight(cell))
            << "the camera is inside the building at " << cell.col << "," << cell.row;
    }
    Dron::SpawnPoint* Waiting() const {
        for (const auto& p : cm->passController->SpawnPlaces)
            if (p && p->HasPassenger()) return p.get();
        return nullptr;
    }
    Dron::ContentManager* cm = nullptr;
    const content::CityLayout* layout = nullptr;
    Dron::JetView* view = nullptr;
    platform::Rigidbody* body = nullptr;
    content::CameraRig* rig = nullptr;
    std::string firstCamera;
};

// A street cell with a wall of at least three buildings along its north side, and open street to
// its east: the place to fly along a wall.
content::Cell StreetAlongAWall(const content::CityLayout& city) {
    for (int r = 1; r < city.height(); ++r)
        for (int c = 0; c + 3 < city.width(); ++c) {
            bool ok = true;
            for (int k = 0; k < 3 && ok; ++k)
                ok = city.IsBuilding({c + k, r - 1}) && city.IsOpen({c + k, r}) &&
                     city.BuildingHeight({c + k, r - 1}) > 8;
            if (ok) return {c, r};
        }
    return {-1, -1};
}

}  // namespace

TEST_F(CityFlightTest, CameraNeverLosesSightOfTheDroneFlyingAlongAWall) {
    const content::Cell street = StreetAlongAWall(*layout);
    ASSERT_GE(street.col, 0) << "the city has no wall to fly along";
    // Facing away from the wall, low and close to it: the arm behind the drone points into it.
    const float wallZ = layout->CellCenter(street).z + layout->cellSize() / 2;
    Place({layout->CellCenter(street).x, 4, wallZ - 2.0f}, 180);
    const float full = glm::length(rig->arm);
    float shortest = full;
    const float startX = view->Position().x;
    // Sideways along the wall (facing south, the stick's left is east), leaning into it.
    Fly(-1, -0.4f, 3.0f, [&] {
        ExpectClearView();
        shortest = std::min(shortest, rig->ArmLength());
    });
    EXPECT_LT(shortest, full * 0.5f) << "the wall never cut the arm short";
    EXPECT_GT(view->Position().x - startX, 12.0f) << "the drone stuck to the wall";
    EXPECT_LT(view->Position().z, wallZ) << "the drone went through the wall";

    // Away from the wall the arm grows back to its length, smoothly.
    float last = rig->ArmLength();
    auto growsSmoothly = [&] {
        ExpectClearView();
        EXPECT_LT(rig->ArmLength() - last, 1.5f) << "the arm jumped back";
        last = rig->ArmLength();
    };
    Fly(0, 1, 1.0f, growsSmoothly);
    for (int i = 0; i < 90; ++i) {
        Frame();
        growsSmoothly();
    }
    EXPECT_GT(rig->ArmLength(), full * 0.9f);
}

// Flown into a street tree's crown, a little off its middle, the drone slides round it as off a
// wall and goes on: it never enters the leaves and does not stick.
TEST_F(CityFlightTest, TheDroneSlidesOffAStreetTreeInsteadOfFlyingThroughIt) {
    platform::MeshBatch* scratch =
        platform::GameObject::Create("Scratch")->AddComponent<platform::MeshBatch>();
    const std::vector<content::DressingTree> trees = content::DressCity(*layout, *scratch);
    const auto onStreet = std::find_if(trees.begin(), trees.end(), [&](const auto& t) {
        const content::Cell at = layout->CellAt(t.foot);
        return layout->IsOpen(at) && !layout->IsPark(at);
    });
    ASSERT_NE(onStreet, trees.end()) << "the city has no street tree";
    const content::DressingTree& tree = *onStreet;
    // The street runs along the axis the tree is not moved off its cell's middle by.
    const Vector3 off = tree.foot - layout->CellCenter(layout->CellAt(tree.foot));
    const bool alongZ = std::abs(off.x) > std::abs(off.z);
    const Vector3 along = alongZ ? Vector3(0, 0, 1) : Vector3(1, 0, 0);
    const Vector3 toMiddle = glm::normalize(alongZ ? Vector3(-off.x, 0, 0) : Vector3(0, 0, -off.z));
    const Vector3 crown = tree.CrownCentre();
    Place(crown + toMiddle * 0.4f + Vector3(0, 0.5f, 0) - along * 8.0f, alongZ ? 0 : 90);
    const float clearance = tree.CrownAcross() + 1.2f;  // the drone's sphere is 1.2 across
    float closest = 1e9f;
    Fly(0, 1, 3.0f, [&] { closest = std::min(closest, glm::length(view->Position() - crown)); });
    EXPECT_GT(closest, clearance - 0.15f) << "the drone flew into the crown";
    EXPECT_GT(glm::dot(view->Position() - crown, along), 3.0f) << "the drone stuck to the tree";
}

TEST_F(CityFlightTest, TheFirstFrameShowsTheDronesCameraNotTheGarages) {
    EXPECT_EQ(firstCamera, "DronCamera");
    EXPECT_EQ(platform::Camera::main(), rig->gameObject().GetComponent<platform::Camera>());
}

TEST_F(CityFlightTest, ThePivotsPitchStillSwingsTheCamera) {
    Place(layout->CellCenter(layout->DroneStart()) + Vector3(0, 12, 0), 0);
    Frame();
    const float level = CameraAt().y - view->Position().y;
    view->Rotate({0, -250});  // looks down: CamRotation up to 50
    Frames(60);
    EXPECT_FLOAT_EQ(view->CamRotation, 50);
    EXPECT_GT(CameraAt().y - view->Position().y, level + 3) << "the camera did not rise";
    ExpectClearView();
}

TEST_F(CityFlightTest, ALevelOneDroneCrossesABlockInAFewSecondsAndLevelTenIsFaster) {
    struct Case {
        int level;
        float atLeast, atMost;
    };
    const Case cases[] = {{1, 6.5f, 10.0f}, {10, 28.0f, 40.0f}};
    // North up the street through the square, above the houses and under the ceiling.
    const Vector3 start =
        layout->CellCenter(layout->DroneStart()) + Vector3(0, layout->Ceiling() - 2, 0);
    for (const Case& c : cases) {
        view->dronData->physics.JetMaxVelocity(c.level);
        Place(start, 0);
        Fly(0, 1, 2.0f, nullptr);
        const float speed = glm::length(body->velocity());
        EXPECT_GE(speed, c.atLeast) << "level " << c.level;
        EXPECT_LE(speed, c.atMost) << "level " << c.level;
    }
}

TEST_F(CityFlightTest, APickUpCountsAnywhereInTheColumnUpToTheCeiling) {
    Dron::PassengersController* pc = cm->passController.get();
    pc->SpawnPassenger(1);
    Dron::SpawnPoint* point = Waiting();
    ASSERT_NE(point, nullptr);
    const Vector3 base = point->Place().position();
    for (float height :
         {2.0f, layout->Ceiling() / 2, layout->Ceiling() - 0.5f, layout->Ceiling() + 2}) {
        Place(base + Vector3(40, height, 0), 0);
        Frames(15);
        Place(base + Vector3(0, height, 0), 0);
        Frames(3);
        ASSERT_TRUE(cm->missionController->Ask->IsAskShow) << "not asked at " << height << " m";
        cm->missionController->Ask->CloseAsk(false);
        Frames(3);
    }
}

TEST_F(CityFlightTest, BeamsShowTheWaitingGroupThenOnlyTheDestination) {
    Dron::PassengersController* pc = cm->passController.get();
    auto beamOf = [](Dron::SpawnPoint* p) {
        return p->gameObject().GetComponent<content::TargetBeam>();
    };
    auto litCount = [&] {
        int lit = 0;
        for (const auto& p : pc->SpawnPlaces) lit += beamOf(p.get())->Lit();
        return lit;
    };
    EXPECT_EQ(litCount(), 0);
    pc->SpawnPassenger(1);
    Frame();
    Dron::SpawnPoint* start = Waiting();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(litCount(), 1);
    EXPECT_TRUE(beamOf(start)->Lit());

    Place(start->Place().position() + Vector3(0, 5, 0), 0);
    Frames(3);
    ASSERT_TRUE(cm->missionController->Ask->IsAskShow);
    // The question leaves the clock running: a clock that stopped and started again as the
    // group boards is when the ad network would show an interstitial.
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    cm->missionController->Ask->CloseAsk(true);
    Frame();
    Dron::SpawnPoint* goal = pc->CurrentPassenger()->DestinationPoint();
    EXPECT_EQ(litCount(), 1);
    EXPECT_TRUE(beamOf(goal)->Lit());
    EXPECT_FALSE(beamOf(start)->Lit());
    const platform::Color c = goal->Indicator->startColor();
    EXPECT_EQ(platform::Color32(c).g, Dron::SpawnPoint::DestinationColor.g);
}

TEST_F(CityFlightTest, ArrowAtTheEdgePointsToATargetOutOfViewWithItsDistance) {
    Dron::PassengersController* pc = cm->passController.get();
    pc->SpawnPassenger(1);
    Dron::SpawnPoint* point = Waiting();
    ASSERT_NE(point, nullptr);
    auto* arrow = platform::GameObject::Find("TargetArrow")->GetComponent<content::TargetArrow>();
    ASSERT_NE(arrow, nullptr);
    const Vector3 base = point->Place().position();
    // 60 m away over the houses (under the ceiling, clear of towers): facing the group, it is in
    // view; facing away, behind the camera.
    Vector3 from{0, 0, 0}, towards{0, 0, 0};
    for (const Vector3 d :
         {Vector3(0, 0, -1), Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(-1, 0, 0)}) {
        const Vector3 p = base + d * 60.0f + Vector3(0, layout->Ceiling() - 1, 0);
        const content::Cell cell = layout->CellAt(p);
        if (!layout->Inside(cell) || layout->BuildingHeight(cell) > p.y - 4) continue;
        from = p;
        towards = -d;
        break;
    }
    ASSERT_GT(from.y, 0) << "no open place 60 m from the group";
    const float yaw = glm::degrees(std::atan2(towards.x, towards.z));
    Place(from, yaw);
    Frames(2);
    EXPECT_EQ(arrow->Target(), point);
    EXPECT_FALSE(arrow->Showing()) << "the group is in view";
    EXPECT_EQ(arrow->DistanceText(), "60 m");
    Place(from, yaw + 180);
    Frames(2);
    EXPECT_TRUE(arrow->Showing()) << "the group is behind";
    EXPECT_EQ(arrow->DistanceText(), "60 m");
}
