// The game's flying keys, played into the on-screen controls, and the controls' default places.
#include <gtest/gtest.h>

#include <vector>

#include "content/FlightKeys.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "tests/support/HeadlessEngine.h"

using namespace platform;

namespace {

// What a control sent out. The subscriptions hold a reference to it, so it must stay in place
// while keys are played; tests clear it by assignment, which keeps the address.
struct Reports {
    std::vector<Vector2> drags;
    int releases = 0;
};

class FlightKeysTest : public HeadlessEngineTest {
  protected:
    // The screen size is fixed before any control is placed, so the points checked in the
    // placement test have a known 800 by 600 to refer to.
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        Screen::SetSize(800, 600);
        keys = GameObject::Create("FlightKeys")->AddComponent<content::FlightKeys>();
    }
    template <typename Control>
    Control* Make(const char* name, Reports& r) {
        auto* c = GameObject::Create(name)->AddComponent<Control>();
        c->onDrag.Subscribe([&r](float h, float v) { r.drags.push_back({h, v}); });
        // Decided at compile time: a control type without onRelease still builds here, and its
        // release count simply stays 0.
        if constexpr (requires { c->onRelease; }) c->onRelease.Subscribe([&r] { r.releases++; });
        return c;
    }
    // Changes only the key state. Nothing reaches a control until FlightKeys updates, so several
    // calls before one update act as a single change.
    void Hold(std::initializer_list<KeyCode> codes, bool down) {
        for (KeyCode k : codes) Input::SetKey(k, down);
    }
    content::FlightKeys* keys = nullptr;
};

}  // namespace

TEST_F(FlightKeysTest, MovementKeysHoldTheStickAndLetGo) {
    struct Case {
        std::initializer_list<KeyCode> keys;
        Vector2 value;
    };
    // Opposite keys cancel to {0, 0}, yet that still counts as holding the stick and is sent.
    // Diagonals are not shortened: W and D give {1, 1}.
    const Case cases[] = {
        {{KeyCode::W}, {0, 1}},
        {{KeyCode::S}, {0, -1}},
        {{KeyCode::A}, {-1, 0}},
        {{KeyCode::RightArrow}, {1, 0}},
        {{KeyCode::UpArrow, KeyCode::LeftArrow}, {-1, 1}},
        {{KeyCode::W, KeyCode::D}, {1, 1}},
        {{KeyCode::W, KeyCode::S}, {0, 0}},
    };
    Reports r;
    keys->Move = Make<Joystick>("Stick", r);
    for (const Case& c : cases) {
        r = Reports();
        Hold(c.keys, true);
        keys->Update();
        // The second update sees the same keys, so it may not send the position again.
        keys->Update();
        ASSERT_EQ(r.drags.size(), 1u) << "a held position is sent once";
        EXPECT_EQ(r.drags.back(), c.value);
        Hold(c.keys, false);
        keys->Update();
        // Expected for W with S too, so letting go is told apart from a held position of zero.
        EXPECT_EQ(r.releases, 1);
    }
}

TEST_F(FlightKeysTest, TurnKeysSwipeTheSameDistancePerSecondAtAnyFrameRate) {
    Reports r;
    keys->Turn = Make<TouchPad>("Pad", r);
    keys->turnRate = 90.0f;
    struct Case {
        KeyCode key;
        int frames;
        double seconds;
        float perSecond;
    };
    // Each row plays one second. At a rate of 90 that is 3 a frame at 30 frames, 1.5 at 60 and 6
    // at 15; Q swipes to negative x and E to positive.
    const Case cases[] = {
        {KeyCode::Q, 30, 1.0 / 30, -90.0f},
        {KeyCode::Q, 60, 1.0 / 60, -90.0f},
        {KeyCode::E, 15, 1.0 / 15, 90.0f},
    };
    for (const Case& c : cases) {
        r = Reports();
        Hold({c.key}, true);
        Frames(c.frames, c.seconds);
        Hold({c.key}, false);
        // One more frame with the key up. It may add no swipe, or the count below would be one too
        // high.
        Frame();
        float swiped = 0;
        for (const Vector2& d : r.drags) swiped += d.x;
        EXPECT_EQ(static_cast<int>(r.drags.size()), c.frames) << "a swipe every frame it is held";
        // The tolerance covers the rounding of up to 60 added floats.
        EXPECT_NEAR(swiped, c.perSecond, 1e-3f) << c.frames << " frames in a second";
    }
}

TEST_F(FlightKeysTest, ClimbAndSinkKeysDriveTheAltitudeControl) {
    Reports r;
    keys->Altitude = Make<Joystick>("Altitude", r);
    Hold({KeyCode::R}, true);
    keys->Update();
    EXPECT_EQ(r.drags.back(), Vector2(0, 1));
    // F goes down and R comes up before the next update, so the control turns straight from 1 to
    // -1. The single release counted at the end shows that none was sent in between.
    Hold({KeyCode::F}, true);
    Hold({KeyCode::R}, false);
    keys->Update();
    EXPECT_EQ(r.drags.back(), Vector2(0, -1));
    Hold({KeyCode::F}, false);
    keys->Update();
    EXPECT_EQ(r.releases, 1);
}

TEST_F(FlightKeysTest, ControlsWithoutARectGetADefaultPlaceAndSetOnesStay) {
    Reports a, b, c;
    auto* stick = Make<Joystick>("Stick", a);
    auto* altitude = Make<Joystick>("Altitude", b);
    auto* pad = Make<TouchPad>("Pad", c);
    // Set by hand before the first frame, which marks this control as one the default placement
    // must leave alone.
    altitude->rect({700, 100, 50, 300});
    keys->Move = stick;
    keys->Altitude = altitude;
    keys->Turn = pad;
    Frame();  // the first frame places them, before any press could look for them
    EXPECT_TRUE(stick->rect().Contains({100, 100}));
    EXPECT_FALSE(stick->rect().Contains({700, 500}));
    EXPECT_EQ(altitude->rect().x, 700);
    EXPECT_TRUE(pad->rect().Contains({600, 500}));
    // Both sides double, so the pad is tested at the doubled point: 600, 500 becomes 1200, 1000.
    // The rect set by hand keeps its x of 700.
    Screen::SetSize(1600, 1200);  // a placed control follows the screen
    Frame();
    EXPECT_TRUE(pad->rect().Contains({1200, 1000}));
    EXPECT_EQ(altitude->rect().x, 700);
}
