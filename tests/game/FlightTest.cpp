/*
 * Checks flight from both sides of IJetViewInput: the drone view turning requests into force,
 * rotation, tilt and rotor speed, and the controllers turning keys or pad buttons into those
 * requests. View cases use the drone wired in SetUp and read the body's pending force right after
 * a call, before a frame can use it up. Controller cases replace the view with a recorder that
 * writes each request as text. Keys are read once per frame, so those cases need a Frame after
 * each change, while pad calls act at once.
 */
#include <gtest/gtest.h>

#include "game/drone/DronData.h"
#include "game/flight/DronTilt.h"
#include "game/flight/HelixRotator.h"
#include "game/flight/JetView.h"
#include "game/flight/KeyControl.h"
#include "game/flight/OnPadScreenController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "tests/support/HeadlessEngine.h"

using namespace Dron;
using platform::Vector3;

namespace {

// A drone view that records what a controller asks of it.
class RecordingInput : public IJetViewInput {
  public:
    std::vector<std::string> calls;
    // Null unless a case sets it; the controllers then have no drone limits to read.
    DronData::DronData* data = nullptr;
    DronData::DronData* DronData() override { return data; }
    void MoveToDirection(float d, float v) override {
        calls.push_back("Move(" + Fmt(d) + "," + Fmt(v) + ")");
    }
    void StopMovement() override { calls.push_back("Stop"); }
    void SetAltitude(float a) override { calls.push_back("Alt(" + Fmt(a) + ")"); }
    void HoldAltitude() override { calls.push_back("Hold"); }
    void Rotate(const platform::Vector2&) override { calls.push_back("Rotate"); }
    // The cast drops the fraction, so 0.9 would be recorded as 0. Expected calls must therefore
    // use whole numbers.
    static std::string Fmt(float f) { return std::to_string(static_cast<int>(f)); }
};

class FlightTest : public platform::HeadlessEngineTest {
  protected:
    FlightTest() : HeadlessEngineTest(1.0 / 30.0) {}
    void SetUp() override {
        CaptureLog();
        platform::Prefs::OpenMemory();
        platform::Time::SetClock(&clock);
        drone = platform::GameObject::Create("Dron");
        body = drone->AddComponent<platform::Rigidbody>();
        // With gravity off the drone stays where a case puts it, and the pending force holds just
        // what the view adds.
        body->useGravity(false);
        data = drone->AddComponent<DronData::DronData>();
        GameObject* model = platform::GameObject::Create("Model", &drone->transform());
        tilt = model->AddComponent<DronTilt>();
        tilt->MeshTransform = &model->transform();
        rotors = model->AddComponent<HelixRotator>();
        // The view is given no rotors of its own below; they are reachable through the drone
        // data's settings.
        data->settings.helixRotation = rotors;
        GameObject* pivot = platform::GameObject::Create("Pivot", &drone->transform());
        data->cameraCenter = &pivot->transform();
        view = drone->AddComponent<JetView>();
        // The view's references are filled in before the first frame, which is when start code
        // runs.
        view->dronData = data;
        view->jetTransform = &drone->transform();
        view->jetRigidBody = body;
        view->DronTilt = tilt;
        Frame();
        Frame();  // the first frame after the clock is set has no length
    }
    using GameObject = platform::GameObject;
    GameObject* drone = nullptr;
    platform::Rigidbody* body = nullptr;
    DronData::DronData* data = nullptr;
    DronTilt* tilt = nullptr;
    HelixRotator* rotors = nullptr;
    JetView* view = nullptr;
};

}  // namespace

TEST_F(FlightTest, ForwardForceScalesWithTheSpeedLevel) {
    struct Case {
        int level;
        float force;
    } cases[] = {{1, 8}, {5, 20}, {10, 35}};
    // The three rows fit 5 + 3 x level: 8 at level 1, 20 at level 5 and 35 at level 10.
    for (const auto& c : cases) {
        data->physics.jetMaxVelocity = c.level;
        // Forces add up until a frame uses them, so adding the opposite of the pending force
        // brings it to zero. Otherwise level 5 would read 8 + 20.
        body->AddForce(-body->pendingForce());  // start from no pending force
        view->MoveToDirection(0, 1);
        EXPECT_NEAR(glm::length(body->pendingForce()), c.force, 1e-4f) << c.level;
        // The drone is not turned, so forward is +z and the whole force must lie on that axis.
        EXPECT_NEAR(body->pendingForce().z, c.force, 1e-4f);
    }
}

TEST_F(FlightTest, NoClimbForceAboveTheCeilingWhileStillRising) {
    drone->transform().position({0, 12, 0});
    // Height alone does not block the climb: at 12 the force is withheld while the body rises and
    // given again once it sinks.
    body->velocity({0, 1, 0});
    view->SetAltitude(1);
    EXPECT_FLOAT_EQ(body->pendingForce().y, 0.0f);
    body->velocity({0, -0.5f, 0});
    view->SetAltitude(1);
    // The first call added nothing, so these 8 units come from the second call alone.
    EXPECT_FLOAT_EQ(body->pendingForce().y, 8.0f);
}

TEST_F(FlightTest, TurningAndCameraPitch) {
    view->Rotate({9, 0});  // 9 / 9 at speed 1: one degree
    EXPECT_NEAR(platform::QuaternionToEuler(body->rotation()).y, 1.0f, 1e-3f);
    data->physics.jetMaxVelocity = 7;  // divisor 5 from speed 5 up
    view->Rotate({10, 0});
    // 10 / 5 is two degrees, added to the one degree already turned.
    EXPECT_NEAR(platform::QuaternionToEuler(body->rotation()).y, 3.0f, 1e-3f);
    // Pitch runs against the sign of the input. The repeats push far past the limit, so the result
    // shows the clamp at 70, and the next loop crosses the whole range to -70.
    for (int i = 0; i < 100; ++i) view->Rotate({0, -50});
    EXPECT_FLOAT_EQ(view->CamRotation, 70.0f);
    for (int i = 0; i < 100; ++i) view->Rotate({0, 50});
    EXPECT_FLOAT_EQ(view->CamRotation, -70.0f);
}

TEST_F(FlightTest, TiltSmoothingCoversAFewPercentPerFrame) {
    // x = 1/3 at 30 frames per second: (1 + x) / (1 + x + 0.48x² + 0.235x³) of the gap remains.
    const float next = DronTilt::SmoothStep(0.0f, 10.0f, 1.0f / 30.0f);
    // The fraction is 1.3333 / 1.3954, about 0.9555, so a gap of 10 shrinks to 9.555 and the
    // smoothed value is about 0.445.
    EXPECT_NEAR(next, 10.0f - 10.0f * 0.9555f, 0.01f);
    view->MoveToDirection(0, 1);
    EXPECT_GT(tilt->MeshTransform->localEulerAngles().x, 0.0f);
}

TEST_F(FlightTest, RotorsWorkUntilBothInputsEnd) {
    EXPECT_EQ(rotors->Angle, 15);
    view->MoveToDirection(1, 0);
    view->SetAltitude(1);
    // Moving and climbing are tracked apart. The rotors go from 15 to 30 when work starts and
    // return to 15 when neither input is left.
    EXPECT_EQ(rotors->Angle, 30);
    view->StopMovement();
    EXPECT_EQ(rotors->Angle, 30);  // still climbing
    view->HoldAltitude();
    EXPECT_EQ(rotors->Angle, 15);
}

TEST_F(FlightTest, StopLevelsTheModelOverItsDuration) {
    // 350 stands for -10 degrees, so the two axes approach level from opposite sides.
    tilt->MeshTransform->localEulerAngles({8, 0, 350});
    tilt->Stop(1.5f);
    // 50 frames of 1/30 second are about 1.67 seconds, past the 1.5 second duration.
    for (int i = 0; i < 50; ++i) Frame();
    const Vector3 e = tilt->MeshTransform->localEulerAngles();
    // The folding makes 360 and 0 read the same, since both mean level.
    EXPECT_NEAR(std::fmod(e.x + 360.0f, 360.0f), 0.0f, 0.05f);
    EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), 0.0f, 0.05f);
}

TEST_F(FlightTest, KeyboardArrowsAndSpace) {
    auto* keys = GameObject::Create("Keys")->AddComponent<KeyControl>();
    RecordingInput rec;
    keys->InitController(&rec);
    platform::Input::SetKey(platform::KeyCode::UpArrow, true);
    // A held arrow repeats its move each frame, so two frames give two calls, and the release
    // gives one Stop. Space held for two frames gives a single call.
    Frame();
    Frame();
    platform::Input::SetKey(platform::KeyCode::UpArrow, false);
    Frame();
    platform::Input::SetKey(platform::KeyCode::Space, true);
    Frame();
    Frame();
    // The recorder has no drone data here, so the space key falls back to an altitude of 10.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"Move(0,1)", "Move(0,1)", "Stop", "Alt(10)"}));
}

TEST_F(FlightTest, KeyboardSidewaysKeysAndTheSpaceToggle) {
    using platform::KeyCode;
    struct Step {
        KeyCode key;
        bool down;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;  // one frame after each
        std::vector<std::string> calls;
    };
    // Left pushes toward -right and Right toward +right: the opposite of the pad's buttons.
    // Space asks for the ceiling, then the floor, once per press; its release stops nothing.
    const Case cases[] = {
        {"left held two frames",
         {{KeyCode::LeftArrow, true}, {KeyCode::LeftArrow, true}, {KeyCode::LeftArrow, false}},
         {"Move(-1,0)", "Move(-1,0)", "Stop"}},
        {"right held two frames",
         {{KeyCode::RightArrow, true}, {KeyCode::RightArrow, true}, {KeyCode::RightArrow, false}},
         {"Move(1,0)", "Move(1,0)", "Stop"}},
        {"space pressed three times, held a frame each",
         {{KeyCode::Space, true},
          {KeyCode::Space, true},
          {KeyCode::Space, false},
          {KeyCode::Space, true},
          {KeyCode::Space, false},
          {KeyCode::Space, true},
          {KeyCode::Space, false}},
         {"Alt(25)", "Alt(4)", "Alt(25)"}},
    };
    // Both limits differ from the fallback of 10, so the recorded 25 and 4 must have been read
    // from the data.
    data->physics.jetMaxAltitude = 25;
    data->physics.jetMinAltitude = 4;
    for (const Case& c : cases) {
        auto* keys = GameObject::Create("Keys")->AddComponent<KeyControl>();
        RecordingInput rec;
        rec.data = data;
        keys->InitController(&rec);
        // Repeating a step with the same key down means holding it for one more frame.
        for (const Step& step : c.steps) {
            platform::Input::SetKey(step.key, step.down);
            Frame();
        }
        EXPECT_EQ(rec.calls, c.calls) << c.what;
        EXPECT_FALSE(keys->IsButtonPressed) << c.what;
        // The old controller has to be gone before the next row: it would still listen to the keys
        // and would hold a pointer to a recorder that has ended. The frame lets the destruction
        // take effect.
        GameObject::Destroy(&keys->gameObject());
        Frame();
    }
}

TEST_F(FlightTest, PadTakesOneButtonAtATime) {
    auto* pad = GameObject::Create("Pad")->AddComponent<OnPadScreenController>();
    RecordingInput rec;
    pad->InitController(&rec);
    pad->ScreenButtonPress(2);
    pad->ScreenButtonPress(0);  // a second button while one is held does nothing
    pad->ScreenButtonUp(0);     // nor does releasing another one
    pad->ScreenButtonUp(2);
    // Button 2 owns the pad until it is released, so neither the press nor the release of button 0
    // leaves a call.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"Move(1,0)", "Stop"}));
}

TEST_F(FlightTest, EachButtonPushesItsWayAndThePadMirrorsTheSideways) {
    struct Case {
        int button;
        const char* keyboard;  // the call of KeyDown, "" for none
        const char* pad;       // the call of a pad press, "" for none
    } cases[] = {{0, "Move(0,1)", "Move(0,1)"},
                 {1, "Move(0,-1)", "Move(0,-1)"},
                 {2, "Move(-1,0)", "Move(1,0)"},
                 {3, "Move(1,0)", "Move(-1,0)"},
                 {4, "Alt(10)", ""},
                 {7, "", ""}};
    auto* keys = GameObject::Create("Keys")->AddComponent<KeyControl>();
    auto* pad = GameObject::Create("Pad")->AddComponent<OnPadScreenController>();
    for (const Case& c : cases) {
        RecordingInput keyRec, padRec;
        keys->InitController(&keyRec);
        pad->InitController(&padRec);
        // Button 4 toggles between ceiling and floor by this flag. Clearing it makes the row ask
        // for the ceiling.
        keys->isUp = false;
        keys->KeyDown(c.button);
        pad->ScreenButtonPress(c.button);
        pad->ScreenButtonUp(c.button);
        const auto calls = [](const char* call) {
            return *call ? std::vector<std::string>{call} : std::vector<std::string>{};
        };
        EXPECT_EQ(keyRec.calls, calls(c.keyboard)) << c.button;
        std::vector<std::string> padCalls = calls(c.pad);
        // Releasing buttons 0 to 4 stops the drone, even 4, whose press moved nothing. Button 7 is
        // unknown to the pad and gives no call at all.
        if (c.button <= 4) padCalls.push_back("Stop");
        EXPECT_EQ(padRec.calls, padCalls) << c.button;
    }
    EXPECT_EQ(CountLines(platform::LogType::Log, "No such button logic!"), 3);
}
