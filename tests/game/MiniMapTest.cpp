// The mini map on a small scene of its own: a top-down map camera, the drone at the origin,
// groups raised straight through the passenger controller's events.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/core/ContentManager.h"
#include "game/minimap/MiniMap.h"
#include "game/passengers/IPassenger.h"
#include "game/passengers/PassengersController.h"
#include "game/passengers/SpawnPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using Dron::MiniMap;
using Dron::PlaceData;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

// A group figure standing somewhere, heading for a destination point.
class FakePassenger : public Dron::IPassenger {
  public:
    // Creates the figure's object at once and keeps a plain pointer to it. Nothing in this class
    // destroys that object, so a test can end its life separately with GameObject::Destroy while
    // the fake itself lives on.
    FakePassenger(int id, const Vector3& at, Dron::SpawnPoint* destination)
        : id_(id), destination_(destination) {
        go_ = GameObject::Create("Figure" + std::to_string(id));
        go_->transform().position(at);
    }
    int ID() const override { return id_; }
    const std::vector<platform::Ref<platform::Animator>>& PassAnimator() const override {
        return none_;
    }
    platform::Transform* PassTransform() const override { return &go_->transform(); }
    Dron::SpawnPoint* DestinationPoint() const override { return destination_; }
    int TransitPayment() const override { return 0; }
    void TransitPayment(int) override {}
    int PersonCount() const override { return 1; }
    void Init(platform::Transform*, Dron::SpawnPoint*) override {}
    void DeInit(platform::Transform*) override {}
    void PlayAnimation() override {}
    void StopAnimation() override {}

  private:
    int id_;
    GameObject* go_;
    Dron::SpawnPoint* destination_;
    std::vector<platform::Ref<platform::Animator>> none_;
};

// Builds a marker with the three components that the tests read back through PlaceRect, PlaceImage
// and PlaceParticle. The particle system does not loop, so a ping is a single burst and isPlaying
// means that one was started a short while ago.
GameObject* MakeMarker(const std::string& name, platform::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<platform::RectTransform>();
    go->AddComponent<platform::Image>();
    auto* particle = go->AddComponent<platform::ParticleSystem>();
    particle->loop = false;
    return go;
}

// Converts the image's float colour to byte channels, so the tests can compare exact whole
// numbers: 255 for a marker at full strength and 100 for a dimmed one.
float Alpha(const PlaceData& pd) {
    return platform::Color32(pd.PlaceImage()->color).a;
}

class MiniMapTest : public platform::HeadlessEngineTest {
  protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        platform::Screen::SetSize(800, 600);

        // The hub and the controller only carry events here: their objects stay switched off.
        GameObject* hub = GameObject::Create("ContentManager");
        // The object is switched off before its component is added, so the component never sits on
        // an active object. The passengers object and the destination below follow the same order.
        hub->SetActive(false);
        cm = hub->AddComponent<Dron::ContentManager>();
        GameObject* passengers = GameObject::Create("Passengers");
        passengers->SetActive(false);
        controller = passengers->AddComponent<Dron::PassengersController>();
        // The hub is all that Init receives at the end of SetUp, so the controller has to be
        // reachable through it by then.
        cm->passController = controller;

        GameObject* destinationGo = GameObject::Create("Destination");
        destinationGo->SetActive(false);
        // Thirty units from the drone at the origin, which is below the map's cap of 100. A
        // destination marker is therefore expected at its true distance of 30.
        destinationGo->transform().position({0, 0, -30});
        destination = destinationGo->AddComponent<Dron::SpawnPoint>();

        GameObject* cameraGo = GameObject::Create("MiniMapCamera");
        // The camera hangs 200 units above the drone and is pitched 90 degrees to look straight
        // down, so moving along x or z moves the screen point while north stays up.
        cameraGo->transform().position({0, 200, 0});
        cameraGo->transform().localEulerAngles({90, 0, 0});
        camera = cameraGo->AddComponent<platform::Camera>();

        drone = GameObject::Create("Dron");
        droneCamera = GameObject::Create("DronCamera");

        GameObject* root = GameObject::Create("MiniMap");
        root->AddComponent<platform::RectTransform>();
        map = root->AddComponent<MiniMap>();
        GameObject* view = GameObject::Create("MapView", &root->transform());
        GameObject* pool = GameObject::Create("Pool", &view->transform());
        // These references have to be in place before Init, which builds the marker records from
        // them and fills the idle pool from the MapPassenger prefab.
        map->miniMapCamera = camera;
        map->miniMap = &root->transform();
        map->MapView = &view->transform();
        map->Pool = &pool->transform();
        map->player = &drone->transform();
        map->DronCamera = &droneCamera->transform();
        map->MapSelf = MakeMarker("MapSelf", &root->transform());
        map->MapDestination = MakeMarker("MapDestination", &view->transform());
        // Starts hidden, so a later test that finds this object active knows that the map itself
        // showed it.
        map->MapDestination->SetActive(false);
        map->MapPassenger = platform::Prefab(
            "MapPassenger", [](platform::Transform* parent) { return MakeMarker("Mark", parent); });
        map->Init(cm);
    }

    // Creates a group without announcing it, which lets a test take a group the map has never
    // heard of. The fixture owns the fakes through unique_ptr, so the returned pointers stay valid
    // when the vector grows.
    FakePassenger* Group(int id, const Vector3& at) {
        groups.push_back(std::make_unique<FakePassenger>(id, at, destination));
        return groups.back().get();
    }
    // The inTransit flag tells listeners that another group is already on board; the map then
    // gives the new marker the dimmed alpha.
    void Spawn(FakePassenger* p, bool inTransit = false) {
        controller->OnPassengerSpawn.Invoke(controller, Dron::PassengerSpawnArgs(p, inTransit));
    }
    void Take(FakePassenger* p) {
        controller->OnPassengerTaken.Invoke(controller, Dron::PassengerTakenArgs(p));
    }
    void Deliver(FakePassenger* p) {
        controller->OnPassengerDelivered.Invoke(controller, Dron::PassengerDeliveredArgs(p));
    }
    // Enough frames for a whole pass over the tracked markers.
    void Pass() { Frames(static_cast<int>(map->PassengersList.size()) + 2); }

    Dron::ContentManager* cm = nullptr;
    Dron::PassengersController* controller = nullptr;
    Dron::SpawnPoint* destination = nullptr;
    platform::Camera* camera = nullptr;
    GameObject* drone = nullptr;
    GameObject* droneCamera = nullptr;
    MiniMap* map = nullptr;
    std::vector<std::unique_ptr<FakePassenger>> groups;
};

TEST(MiniMapPlacement, ScreenPointIsCutToUnitLengthAndScaledByCappedDistance) {
    struct Row {
        Vector2 s;
        float dist;
        Vector2 expected;
    };
    // Vectors longer than one are cut to unit length, but shorter ones are not stretched. (3, 4)
    // becomes (0.6, 0.8), and distance 250 is capped at 100, giving (60, 80). (0.3, 0.4) has
    // length 0.5 and stays as it is, so distance 40 gives (12, 16) rather than (24, 32). A zero
    // vector must yield zero, not a division by its length.
    const Row rows[] = {
        {{3, 4}, 250, {60, 80}},      {{3, 4}, 40, {24, 32}}, {{600, 0}, 100, {100, 0}},
        {{0.3f, 0.4f}, 40, {12, 16}}, {{0, 0}, 50, {0, 0}},   {{0, -2}, 0, {0, 0}},
    };
    for (const Row& r : rows) {
        const Vector2 p = MiniMap::MarkerPosition(r.s, r.dist, 100);
        EXPECT_NEAR(p.x, r.expected.x, 1e-3f) << r.s.x << "," << r.s.y << " at " << r.dist;
        EXPECT_NEAR(p.y, r.expected.y, 1e-3f) << r.s.x << "," << r.s.y << " at " << r.dist;
    }
}

TEST_F(MiniMapTest, InitBuildsTheMarkerRecordsAndIdlePool) {
    EXPECT_EQ(map->SelfData->ID(), PlaceData::SelfId);
    EXPECT_EQ(map->SelfData->PlaceGO(), map->MapSelf.get());
    EXPECT_EQ(map->TargetData->ID(), PlaceData::DestinationId);
    // Init fills the pool in advance with ten markers. An idle marker is inactive, sits under Pool
    // and carries ID 0, the same state a freed marker returns to.
    ASSERT_EQ(map->PoolList.size(), 10u);
    for (const auto& pd : map->PoolList) {
        ASSERT_NE(pd->PlaceGO(), nullptr);
        EXPECT_EQ(pd->PlaceGO()->transform().parent(), map->Pool);
        EXPECT_FALSE(pd->PlaceGO()->activeSelf());
        EXPECT_EQ(pd->ID(), 0);
    }
    EXPECT_TRUE(map->IsTracking());
}

TEST_F(MiniMapTest, MarkersAreDrawnAtTheBearingAndCappedDistanceOfTheirTarget) {
    struct Row {
        Vector3 at;
        float expectedLength;
    };
    // Distances are 40, 250 and 250, the last from a 150-200-250 triangle, so the second and third
    // are capped at 100. The second group also stands 5 units up, which must not change its
    // bearing.
    const Row rows[] = {{{40, 0, 0}, 40}, {{0, 5, 250}, 100}, {{-150, 0, 200}, 100}};
    for (const Row& r : rows) Spawn(Group(static_cast<int>(groups.size()) + 1, r.at));
    Pass();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // Index i matches the table row because new markers are appended in the order of the spawn
        // events.
        const auto& pd = map->PassengersList[i];
        const Vector3 screen = camera->WorldToScreenPoint({rows[i].at.x, 0, rows[i].at.z});
        // The bearing is taken from the screen's origin corner, not from its centre, because the
        // screen point itself is used as the direction vector. The expected value has to be
        // normalised in the same way.
        const Vector2 dir = glm::normalize(Vector2(screen.x, screen.y));
        const Vector2 p = pd->PlaceRect()->anchoredPosition;
        EXPECT_NEAR(glm::length(p), rows[i].expectedLength, 1e-2f) << i;
        EXPECT_NEAR(p.x, dir.x * rows[i].expectedLength, 1e-2f) << i;
        EXPECT_NEAR(p.y, dir.y * rows[i].expectedLength, 1e-2f) << i;
    }
}

TEST_F(MiniMapTest, SpawnedGroupGetsATrackedMarkerShownWithAPing) {
    FakePassenger* p = Group(7, {40, 0, 0});
    Spawn(p);
    ASSERT_EQ(map->PassengersList.size(), 1u);
    // Copies the handle instead of referring to the list's slot, so the record can still be read
    // whatever happens to the list.
    const auto pd = map->PassengersList[0];
    EXPECT_EQ(pd->ID(), 7);
    EXPECT_EQ(pd->GOTransform(), p->PassTransform());
    // The spawn event just requests the ping. The request is cleared, and the burst started, when
    // the tracking routine first places the marker.
    EXPECT_TRUE(pd->NeedPing());
    // The marker was taken from the ten idle ones, not newly made.
    EXPECT_EQ(map->PoolList.size(), 9u);
    EXPECT_EQ(Alpha(*pd), 255);

    Pass();
    EXPECT_FALSE(pd->NeedPing());
    EXPECT_TRUE(pd->PlaceGO()->activeSelf());
    EXPECT_TRUE(pd->PlaceParticle()->isPlaying());
}

TEST_F(MiniMapTest, APassPlacesOneMarkerPerFrame) {
    for (int i = 1; i <= 3; ++i) Spawn(Group(i, {float(10 * i), 0, 0}));
    for (int shown = 1; shown <= 3; ++shown) {
        // One frame per step: the nth frame must show the nth marker and leave the later ones
        // hidden, which keeps the work per frame constant however many groups wait.
        Frame();
        int active = 0;
        for (const auto& pd : map->PassengersList) active += pd->PlaceGO()->activeSelf() ? 1 : 0;
        EXPECT_EQ(active, shown);
    }
}

TEST_F(MiniMapTest, GroupSpawnedWhileAnotherIsOnBoardIsDimmed) {
    Spawn(Group(1, {10, 0, 0}), true);
    // No frame has run since the spawn, so the dimming has to happen in the event handler itself.
    EXPECT_EQ(Alpha(*map->PassengersList[0]), 100);
}

TEST_F(MiniMapTest, TakingAGroupFreesItsMarkerDimsTheOthersAndShowsTheDestination) {
    FakePassenger* taken = Group(1, {10, 0, 0});
    Spawn(taken);
    Spawn(Group(2, {0, 0, 20}));
    Pass();
    // Both handles are taken before the pick-up, because that removes the first entry and shifts
    // the others.
    const auto takenMarker = map->PassengersList[0];
    const auto other = map->PassengersList[1];

    Take(taken);
    // The size stays at two because one entry leaves and one joins: the taken group's marker goes
    // back to the pool and the destination record is appended at the end.
    ASSERT_EQ(map->PassengersList.size(), 2u);
    EXPECT_EQ(map->PassengersList[0], other);
    EXPECT_EQ(map->PassengersList[1], map->TargetData);
    EXPECT_FALSE(takenMarker->PlaceGO()->activeSelf());
    EXPECT_EQ(takenMarker->GOTransform(), nullptr);
    EXPECT_EQ(takenMarker->ID(), 0);
    EXPECT_EQ(map->PoolList.back(), takenMarker);
    EXPECT_EQ(Alpha(*other), 100);
    EXPECT_EQ(map->TargetData->GOTransform(), &destination->Place());

    Pass();
    EXPECT_TRUE(map->MapDestination->activeSelf());
    EXPECT_TRUE(map->TargetData->PlaceParticle()->isPlaying());
    EXPECT_EQ(Alpha(*map->TargetData), 255);
    // The destination lies 30 units away, under the cap, so the distance shows unshortened.
    EXPECT_NEAR(glm::length(map->TargetData->PlaceRect()->anchoredPosition), 30, 1e-2f);
}

TEST_F(MiniMapTest, DeliveryClearsTheDestinationRestoresTheMarkersAndPingsTheDrone) {
    FakePassenger* taken = Group(1, {10, 0, 0});
    Spawn(taken);
    Spawn(Group(2, {0, 0, 20}));
    Take(taken);
    // The third group appears during the ride and starts dimmed. The list is now group 2, the
    // destination and group 3, and delivery must drop the middle entry and brighten the other two.
    Spawn(Group(3, {5, 0, 5}), true);
    Pass();
    EXPECT_FALSE(map->SelfData->PlaceParticle()->isPlaying());

    Deliver(taken);
    ASSERT_EQ(map->PassengersList.size(), 2u);
    for (const auto& pd : map->PassengersList) {
        EXPECT_NE(pd, map->TargetData);
        EXPECT_EQ(Alpha(*pd), 255);
    }
    EXPECT_FALSE(map->MapDestination->activeSelf());
    EXPECT_EQ(map->TargetData->GOTransform(), nullptr);
    // Checked without running a frame: the drone's own ping is started directly by the delivery
    // event, not by the tracking routine.
    EXPECT_TRUE(map->SelfData->PlaceParticle()->isPlaying());
}

TEST_F(MiniMapTest, TakingAGroupWithoutAMarkerLogsAndLeavesTheDestinationUnset) {
    Spawn(Group(1, {10, 0, 0}));
    // Group 5 was never spawned, so no marker matches its ID. The handler must stop there: the
    // remaining marker is not dimmed and no destination is set. The message is an ordinary log
    // line, not an error.
    Take(Group(5, {0, 0, 0}));
    EXPECT_TRUE(Logged(platform::LogType::Log, "No such passenger in MiniMap list!"));
    ASSERT_EQ(map->PassengersList.size(), 1u);
    EXPECT_EQ(Alpha(*map->PassengersList[0]), 255);
    EXPECT_EQ(map->TargetData->GOTransform(), nullptr);
}

TEST_F(MiniMapTest, GroupsSharingAnIdLoseTheFirstMarkerInListOrder) {
    FakePassenger* first = Group(2, {10, 0, 0});
    FakePassenger* second = Group(2, {0, 0, 10});
    Spawn(first);
    Spawn(second);
    // Markers are looked up by ID, not by figure. Both groups carry ID 2, so the search ends at
    // the first group's marker although the second was taken, and the second group's marker
    // remains.
    Take(second);
    ASSERT_EQ(map->PassengersList.size(), 2u);
    EXPECT_EQ(map->PassengersList[0]->GOTransform(), second->PassTransform());
}

TEST_F(MiniMapTest, ASecondPickUpMovesTheDestinationInsteadOfAddingIt) {
    FakePassenger* a = Group(1, {10, 0, 0});
    FakePassenger* b = Group(2, {0, 0, 10});
    Spawn(a);
    Spawn(b);
    Take(a);
    Take(b);
    // The first pick-up leaves group 2 and the destination; the second removes group 2 and finds
    // the destination already listed. Appending it again would give two entries here.
    ASSERT_EQ(map->PassengersList.size(), 1u);
    EXPECT_EQ(map->PassengersList[0], map->TargetData);
}

TEST_F(MiniMapTest, RunningOutOfIdleMarkersMakesNewOnes) {
    // The first ten groups use up the idle markers and the last two need new ones, which must hang
    // under Pool like the rest.
    for (int i = 1; i <= 12; ++i) Spawn(Group(i, {float(i), 0, 0}));
    EXPECT_EQ(map->PassengersList.size(), 12u);
    EXPECT_TRUE(map->PoolList.empty());
    for (const auto& pd : map->PassengersList) {
        ASSERT_NE(pd->PlaceGO(), nullptr);
        EXPECT_EQ(pd->PlaceGO()->transform().parent(), map->Pool);
    }
    // Index 11 is the group with ID 12, so the marker freed here is one made on demand. It joins
    // the idle pool instead of being destroyed.
    Take(groups[11].get());
    EXPECT_EQ(map->PoolList.size(), 1u);
}

TEST_F(MiniMapTest, TrackingStopsInTheGarageAndAdsAndOneRoutineRunsAfterwards) {
    struct Row {
        Dron::ModePtr mode;
        bool tracking;
    };
    // The rows run in order on one map. The repeated ModeGame checks that entering a tracking mode
    // twice does not start a second routine, and the last row checks that a modal window also
    // resumes tracking after ads.
    const Row rows[] = {
        {std::make_shared<Dron::ModeGarage>(), false},
        {std::make_shared<Dron::ModeGame>(), true},
        {std::make_shared<Dron::ModeGame>(), true},
        {std::make_shared<Dron::ModeADS>(), false},
        {std::make_shared<Dron::ModeModalWindow>(), true},
    };
    for (const Row& r : rows) {
        cm->SetGameMode(r.mode);
        Frame();
        EXPECT_EQ(map->IsTracking(), r.tracking) << r.mode->ToString();
        EXPECT_EQ(platform::Routines::Count(), r.tracking ? 1u : 0u) << r.mode->ToString();
    }
}

TEST_F(MiniMapTest, MarkersStopMovingWhileTrackingIsOff) {
    FakePassenger* p = Group(1, {40, 0, 0});
    Spawn(p);
    Pass();
    const Vector2 before = map->PassengersList[0]->PlaceRect()->anchoredPosition;
    cm->SetGameMode(std::make_shared<Dron::ModeGarage>());
    p->PassTransform()->position({0, 0, 80});
    // These frames would be enough to move the marker if tracking still ran. The position is
    // compared exactly because nothing may write to it.
    Pass();
    EXPECT_EQ(map->PassengersList[0]->PlaceRect()->anchoredPosition, before);
}

// With the map camera's view centred on the screen's corner, screen points are offsets from
// the drone on a north-up map; the turned map must then show what lies ahead at the top.
TEST_F(MiniMapTest, WhatLiesAheadOfTheDroneIsAtTheTopOfTheTurnedMap) {
    // The view rectangle runs from minus half to plus half of the screen on both axes, so its
    // centre, where the drone is, falls on screen point (0, 0).
    camera->rect({-0.5f, -0.5f, 1, 1});
    FakePassenger* p = Group(1, {0, 0, 0});
    Spawn(p);
    for (float yaw : {0.0f, 30.0f, 90.0f, 200.0f, 270.0f}) {
        droneCamera->transform().localEulerAngles({0, yaw, 0});
        // The drone's heading: yaw about the vertical axis from north (+z).
        const Vector3 ahead = platform::AngleAxis(yaw, {0, 1, 0}) * Vector3(0, 0, 50);
        const Vector3 right = platform::AngleAxis(yaw, {0, 1, 0}) * Vector3(30, 0, 0);
        for (const auto& [target, onMap] :
             {std::pair{ahead, Vector2(0, 50)}, std::pair{right, Vector2(30, 0)}}) {
            p->PassTransform()->position(target);
            Pass();
            const Vector2 placed = map->PassengersList[0]->PlaceRect()->anchoredPosition;
            // The marker is placed in MapView's unturned space, so the view's rotation is applied
            // to get what the player sees. At yaw 90 the point ahead lies east and is placed at
            // (50, 0); a quarter turn counter-clockwise brings it to (0, 50), the top. Both test
            // distances are under the cap, so lengths survive.
            const Vector3 drawn = map->MapView->localRotation() * Vector3(placed, 0);
            EXPECT_NEAR(drawn.x, onMap.x, 0.05f) << "yaw " << yaw;
            EXPECT_NEAR(drawn.y, onMap.y, 0.05f) << "yaw " << yaw;
        }
    }
}

TEST_F(MiniMapTest, ADestroyedTargetIsNoLongerPlaced) {
    FakePassenger* p = Group(1, {40, 0, 0});
    Spawn(p);
    Pass();
    const Vector2 before = map->PassengersList[0]->PlaceRect()->anchoredPosition;
    GameObject::Destroy(&p->PassTransform()->gameObject());
    Pass();
    // The record's target reads as null once the object is gone. The marker stays in the list at
    // its last position, and the pass simply skips it.
    EXPECT_EQ(map->PassengersList[0]->GOTransform(), nullptr);
    EXPECT_EQ(map->PassengersList[0]->PlaceRect()->anchoredPosition, before);
}

TEST_F(MiniMapTest, ADestroyedMapNoLongerHearsTheEvents) {
    GameObject::Destroy(&map->gameObject());
    Frame();
    EXPECT_EQ(controller->OnPassengerSpawn.ListenerCount(), 0u);
    EXPECT_EQ(cm->OnChangeGameMode.ListenerCount(), 0u);
    // With no listener left, this event must not reach the destroyed map.
    Spawn(Group(1, {1, 0, 0}));
}

TEST_F(MiniMapTest, InitTwiceKeepsOneSetOfHandlersAndMarkers) {
    // SetUp has already called Init once. A repeated call must not add a second subscription, ten
    // more markers or another tracking routine, or each spawn would be handled twice.
    map->Init(cm);
    EXPECT_EQ(controller->OnPassengerSpawn.ListenerCount(), 1u);
    EXPECT_EQ(cm->OnChangeGameMode.ListenerCount(), 1u);
    EXPECT_EQ(map->PoolList.size(), 10u);
    EXPECT_EQ(platform::Routines::Count(), 1u);
}

TEST_F(MiniMapTest, AMapWithoutMarkerObjectsStillTracksTheRide) {
    // None of the map's references are set, so every step of the ride has to cope with missing
    // objects. At the end the list is empty and all ten records are idle again, with no error
    // logged.
    auto* bare = GameObject::Create("BareMap")->AddComponent<MiniMap>();
    bare->Init(cm);
    FakePassenger* p = Group(1, {10, 0, 0});
    Spawn(p);
    Pass();
    Take(p);
    Pass();
    Deliver(p);
    Pass();
    EXPECT_EQ(bare->PassengersList.size(), 0u);
    EXPECT_EQ(bare->PoolList.size(), 10u);
    EXPECT_TRUE(Lines(platform::LogType::Error).empty());
}

}  // namespace
