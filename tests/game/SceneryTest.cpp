/*
 * Steps scenery components through a headless engine and checks the state they leave: where cars
 * head, how far rotators and wheels turn, and when lights blink, objects vanish and ambient
 * volumes change. Tests create their objects, fill the component fields before the first frame,
 * then move time on with Frame or Frames. The fixture's default step is a thirtieth of a second;
 * some tests of turning pass other steps to show that the result follows elapsed time, not frame
 * count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/scenery/CarsController.h"
#include "game/scenery/Cleanup.h"
#include "game/scenery/NonTemplateSounds.h"
#include "game/scenery/RendererSortingLayer.h"
#include "game/scenery/RotatorScript.h"
#include "game/scenery/RotatorScriptSunrise.h"
#include "game/scenery/WheelSpinner.h"
#include "game/scenery/blink.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/NavMesh.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "template/sound/Sound.h"
#include "tests/support/HeadlessEngine.h"

using namespace platform;

namespace {

class SceneryTest : public HeadlessEngineTest {
  protected:
    SceneryTest() : HeadlessEngineTest(1.0 / 30.0) {}
    void SetUp() override {
        Prefs::OpenMemory();
        // The factor is static and outlives a scene, so a value left by another test could change
        // the volumes here; it is set again after the engine is down.
        Template::Sound::KostylGlobalVolume = 0;
        HeadlessEngineTest::SetUp();
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        Template::Sound::KostylGlobalVolume = 0;
        Prefs::Close();
    }
    static Transform* Point(const std::string& name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform().position(at);
        return &go->transform();
    }
};

// The angle in degrees between where an object faced and where it faces now.
float TurnedBy(const Transform& t, const Vector3& before) {
    // Both vectors must have unit length. Rounding can push their dot product just past 1, for
    // which acos returns NaN, hence the clamp. The result lies between 0 and 180 and does not tell
    // which way the object turned.
    return glm::degrees(std::acos(std::clamp(glm::dot(t.forward(), before), -1.0f, 1.0f)));
}

}  // namespace

// The car changes target once its speed of 8 exceeds the distance left, so it turns back about 8 m
// short of B, near x = 47. That is why an arrival is counted from x = 45 on and not at B itself.
TEST_F(SceneryTest, CarWithATwoPointPathDrivesBackAndForthWithoutStopping) {
    // A street 8 m wide and 60 m long.
    ASSERT_TRUE(
        NavMesh::Build({{0, 0, -4}, {60, 0, -4}, {60, 0, 4}, {0, 0, 4}}, {0, 2, 1, 0, 3, 2}));
    GameObject* carObj = GameObject::Create("Car");
    carObj->transform().position({5, 0, 0});
    auto* agent = carObj->AddComponent<NavMeshAgent>();
    agent->speed(8);
    auto* cars = GameObject::Create("Cars")->AddComponent<Dron::CarsController>();
    cars->CarsData.push_back({agent, {Point("A", {5, 0, 0}), Point("B", {55, 0, 0})}});
    Frame();
    EXPECT_TRUE(cars->IsReady);
    int endsReached = 0;
    bool nearB = false;
    // A car turning back slows down; one that waits at a waypoint stays slow for long.
    int slowFrames = 0, longestSlow = 0;
    for (int f = 0; f < 30 * 60; ++f) {
        Frame();
        const float x = carObj->transform().position().x;
        if ((x > 45) != nearB) {
            nearB = x > 45;
            if (nearB) ++endsReached;
        }
        slowFrames = glm::length(agent->velocity()) < 1.0f ? slowFrames + 1 : 0;
        // Roughly the first second is left out, because the car starts from rest and is slow there
        // without waiting at a waypoint.
        if (f > 30) longestSlow = std::max(longestSlow, slowFrames);
    }
    EXPECT_LE(longestSlow, 10);
    EXPECT_GE(endsReached, 4);
}

TEST_F(SceneryTest, CarsWithoutAMeshStayParkedAndTheControllerRunsOn) {
    GameObject* carObj = GameObject::Create("Car");
    carObj->transform().position({5, 0, 0});
    auto* agent = carObj->AddComponent<NavMeshAgent>();
    auto* cars = GameObject::Create("Cars")->AddComponent<Dron::CarsController>();
    cars->CarsData.push_back({agent, {Point("A", {5, 0, 0}), Point("B", {55, 0, 0})}});
    // An entry with no agent and an empty path must not keep the controller from becoming ready.
    cars->CarsData.push_back({nullptr, {}});
    Frames(90);
    EXPECT_TRUE(cars->IsReady);
    EXPECT_EQ(carObj->transform().position(), Vector3(5, 0, 0));
}

TEST_F(SceneryTest, ACarHeadsForTheNextWaypointOnlyOnceItsSpeedExceedsTheDistanceLeft) {
    // No mesh: the car stands where it is put, heading for A, 8 m/s fast.
    struct Case {
        float distanceLeft;
        bool switches;
    };
    // The middle case sits on the boundary: a speed of 8 does not exceed a distance of 8.0, so the
    // car keeps A, while at 7.5 it moves on to B. The car stands still, so the speed that counts
    // is the one set on the agent.
    for (const Case& c : {Case{8.5f, false}, Case{8.0f, false}, Case{7.5f, true}}) {
        SCOPED_TRACE(c.distanceLeft);
        GameObject* carObj = GameObject::Create("Car");
        carObj->transform().position({c.distanceLeft, 0, 0});
        auto* agent = carObj->AddComponent<NavMeshAgent>();
        agent->speed(8);
        auto* cars = GameObject::Create("Cars")->AddComponent<Dron::CarsController>();
        cars->CarsData.push_back({agent, {Point("A", {0, 0, 0}), Point("B", {100, 0, 0})}});
        Frame();
        EXPECT_EQ(agent->destination(), c.switches ? Vector3(100, 0, 0) : Vector3(0, 0, 0));
        // NextPoint is the index to be handed out next: 1 while the car heads for A, and 0 once it
        // heads for B, because a path of two wraps round.
        EXPECT_EQ(cars->CarsData[0].NextPoint(), c.switches ? 0 : 1);
        GameObject::Destroy(carObj);
        GameObject::Destroy(&cars->gameObject());
        Frame();
    }
}

// GetNextPoint returns the waypoint at the current index and then moves the index on. Five calls
// on three points use indices 0, 1, 2, 0 and 1, which leaves 2 as the next.
TEST_F(SceneryTest, NextPointWrapsAfterTheLastWaypoint) {
    Dron::CarData car;
    car.Path = {Point("A", {1, 0, 0}), Point("B", {2, 0, 0}), Point("C", {3, 0, 0})};
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) xs.push_back(car.GetNextPoint().x);
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 1, 2}));
    EXPECT_EQ(car.NextPoint(), 2);
}

TEST_F(SceneryTest, RotatorWithSpeed90TurnsAQuarterTurnPerSecondAtAnyFrameRate) {
    for (int fps : {10, 30, 60, 144}) {
        SCOPED_TRACE(fps);
        GameObject* fan = GameObject::Create("Fan");
        fan->AddComponent<MeshRenderer>();
        auto* r = fan->AddComponent<Dron::RotatorScript>();
        r->Speed = 90;
        r->BoundsCenterMode = true;
        fan->transform().position({3, 4, 5});
        // One second at each rate: 10 frames of 0.1 s must add up to the same 90 degrees as 144
        // short ones.
        Frames(fps, 1.0 / fps);
        EXPECT_NEAR(TurnedBy(fan->transform(), {0, 0, 1}), 90.0f, 0.5f);
        // With BoundsCenterMode on, turning about a point away from the object's position would
        // also move it, so the position is checked as well as the angle.
        EXPECT_LT(glm::length(fan->transform().position() - Vector3(3, 4, 5)), 1e-4f);
        GameObject::DestroyImmediate(fan);
    }
}

TEST_F(SceneryTest, WheelTurnsAboutItsAxleWhereverItsCarFaces) {
    GameObject* car = GameObject::Create("Car");
    car->transform().rotation(AngleAxis(90, {0, 1, 0}));  // facing +x: the axle lies along z
    GameObject* wheel = GameObject::Create("Wheel", &car->transform());
    auto* r = wheel->AddComponent<Dron::RotatorScript>();
    r->Speed = 90;
    // The axis is taken in the wheel's own space. A turn about world x would leave forward at +x,
    // with a y of 0 rather than -1.
    r->RotateVector = {1, 0, 0};
    Frames(30);
    // A quarter turn about the axle tips the wheel's forward from +x down to -y.
    EXPECT_NEAR(wheel->transform().forward().y, -1.0f, 0.01f);
    EXPECT_NEAR(glm::dot(wheel->transform().right(), Vector3(0, 0, -1)), 1.0f, 0.01f);
}

TEST_F(SceneryTest, WheelSpinnerTurnsEveryWheelAboutItsAxleAtAnyFrameRate) {
    for (int fps : {10, 30, 144}) {
        SCOPED_TRACE(fps);
        GameObject* car = GameObject::Create("Car");
        car->transform().rotation(AngleAxis(90, {0, 1, 0}));  // the axles lie along z
        auto* spin = car->AddComponent<Dron::WheelSpinner>();
        spin->Speed = 90;
        std::vector<GameObject*> wheels;
        for (const float x : {-1.0f, 1.0f}) {
            wheels.push_back(GameObject::Create("Wheel", &car->transform()));
            wheels.back()->transform().localPosition({x, 0.3f, 0});
            spin->Wheels.push_back(&wheels.back()->transform());
        }
        Frames(fps, 1.0 / fps);
        for (GameObject* wheel : wheels) {
            EXPECT_NEAR(wheel->transform().forward().y, -1.0f, 0.01f);
            EXPECT_NEAR(glm::dot(wheel->transform().right(), Vector3(0, 0, -1)), 1.0f, 0.01f);
        }
        // Turning in place: the wheels stay on their axles.
        EXPECT_LT(glm::length(wheels[1]->transform().localPosition() - Vector3(1, 0.3f, 0)), 1e-5f);
        GameObject::DestroyImmediate(car);
    }
}

TEST_F(SceneryTest, SunriseRotatorKeepsItsOwnDefaults) {
    Dron::RotatorScriptSunrise sun;
    EXPECT_FLOAT_EQ(sun.Speed, 100);
    EXPECT_EQ(sun.RotateVector, Vector3(0, 0, -1));
    Dron::RotatorScript plain;
    EXPECT_FLOAT_EQ(plain.Speed, 1);
    EXPECT_EQ(plain.RotateVector, Vector3(0, 1, 0));
    EXPECT_FALSE(plain.BoundsCenterMode);
}

// The effect lasts 0.2 s and does not loop, so it has ended by three seconds, and finding it
// playing at frame 121 (4.03 s) means the flip started it again. The lamp is created first to make
// the flash the second child.
TEST_F(SceneryTest, BlinkFlipsEveryFourSecondsAndFiresTheSecondChildsEffectAgain) {
    GameObject* light = GameObject::Create("Beacon");
    GameObject::Create("Lamp", &light->transform());
    GameObject* flashObj = GameObject::Create("Flash", &light->transform());
    auto* flash = flashObj->AddComponent<ParticleSystem>();
    flash->loop = false;
    flash->duration = 0.2f;
    auto* b = light->AddComponent<Dron::blink>();
    Frames(30 * 3);
    EXPECT_TRUE(b->white);
    EXPECT_FALSE(flash->isPlaying());
    Frames(31);  // past four seconds
    EXPECT_FALSE(b->white);
    EXPECT_TRUE(flash->isPlaying());
    EXPECT_GT(b->timer, 3.9f);
    Frames(30 * 4 + 2);
    EXPECT_TRUE(b->white);
    // A light without the effect's child blinks on without it.
    auto* bare = GameObject::Create("Bare")->AddComponent<Dron::blink>();
    Frames(30 * 5);
    EXPECT_FALSE(bare->white);
}

TEST_F(SceneryTest, ABlinkRestartsAtFourSecondsHoweverFarItsLastFrameOverran) {
    auto* b = GameObject::Create("Beacon")->AddComponent<Dron::blink>();
    // Slow frames of 0.3 s: the fourteenth overruns the four seconds by 0.2 s.
    int frames = 0;
    // Thirteen frames reach 3.9 s and the fourteenth 4.2 s, so the timer must read 4.0 afterwards,
    // not 3.8. The limit of 20 ends the loop if the light never flips.
    while (b->white && frames < 20) {
        Frame(0.3);
        ++frames;
    }
    ASSERT_EQ(frames, 14);
    EXPECT_FLOAT_EQ(b->timer, 4.0f) << "the overrun is not carried into the next blink";
}

TEST_F(SceneryTest, CleanupDestroysItsObjectAfterItsTime) {
    GameObject* puff = GameObject::Create("Puff");
    puff->AddComponent<Dron::Cleanup>()->TimeBeforeCleanup = 2;
    // The Ref turns false once the object is destroyed, whereas the raw pointer would dangle. The
    // checks come at frame 55 (1.83 s) and frame 65 (2.17 s), on either side of the two seconds.
    Ref<GameObject> alive(puff);
    Frames(30 * 2 - 5);
    EXPECT_TRUE(alive);
    Frames(10);
    EXPECT_FALSE(alive);
}

TEST_F(SceneryTest, SortingLayerIsSetOnStartAndAMissingRendererIsLogged) {
    GameObject* decal = GameObject::Create("Marking");
    auto* renderer = decal->AddComponent<MeshRenderer>();
    auto* layer = decal->AddComponent<Dron::RendererSortingLayer>();
    layer->sortingLayerName = "Ground";
    layer->sortingOrder = 3;
    GameObject::Create("Empty")->AddComponent<Dron::RendererSortingLayer>();
    Frame();
    EXPECT_EQ(renderer->sortingLayerName(), "Ground");
    EXPECT_EQ(renderer->sortingOrder(), 3);
    EXPECT_EQ(layer->mRenderer(), renderer);
    EXPECT_TRUE(Logged(LogType::Error, "'Empty' has no renderer"));
}

TEST_F(SceneryTest, AmbientSourcesFollowTheGlobalSoundVolumeAtTheirOwnBase) {
    Template::Sound::GlobalVolume(1);
    GameObject* amb = GameObject::Create("Ambience");
    auto* source = amb->AddComponent<AudioSource>();
    source->volume(0.5f);
    auto* sounds = amb->AddComponent<Dron::NonTemplateSounds>();
    sounds->Sounds = {source, nullptr};
    Frame();
    EXPECT_TRUE(sounds->IsReady);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);  // untouched at start
    Template::Sound::GlobalVolume(0.5f);
    Frame();
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    Template::Sound::KostylGlobalVolume = 0;  // muted for an offer window
    Frame();
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    // The volume is computed from the stored base of 0.5, not from the current volume: after the
    // mute the source is at 0, and scaling that could not bring back 0.5 * 0.5 = 0.25.
    Template::Sound::KostylGlobalVolume = 0.5f;
    Frame();
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
}

TEST_F(SceneryTest, AmbientSourcesKeepTheirVolumeAtStartWhateverTheGlobalVolume) {
    Template::Sound::GlobalVolume(0.5f);
    GameObject* amb = GameObject::Create("Ambience");
    auto* source = amb->AddComponent<AudioSource>();
    source->volume(0.8f);
    auto* sounds = amb->AddComponent<Dron::NonTemplateSounds>();
    sounds->Sounds = {source};
    Frames(3);
    EXPECT_FLOAT_EQ(source->volume(), 0.8f) << "nothing changes before the global volume does";
    EXPECT_EQ(sounds->Volumes, std::vector<float>{0.8f});
    EXPECT_FLOAT_EQ(sounds->OldVolume, 0.5f);
    // The base of 0.8 was recorded as it stood, without allowing for the global 0.5 in force at
    // the start, so this change gives 0.8 * 0.25 = 0.2.
    Template::Sound::GlobalVolume(0.25f);
    Frame();
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);
}
