#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/backends/sdl_gl/PumpFixture.h"

using namespace platform;

namespace {

class SdlGlInputPumpTest : public PumpTest {};

}  // namespace

TEST(SdlGlKeys, MapsKeysByTheirCaps) {
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_w, KeyCode::W},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RCTRL, KeyCode::RightControl},
        {SDLK_PAGEDOWN, KeyCode::PageDown},
        {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (const auto& [sdl, key] : cases) EXPECT_EQ(KeyCodeFromSdl(sdl), key) << SDL_GetKeyName(sdl);
}

TEST_F(SdlGlInputPumpTest, KeysReachInputAndRepeatsAreIgnored) {
    Send(SDLK_SPACE, true);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    SDL_Event repeat = KeyEvent(SDLK_SPACE, true);
    repeat.key.repeat = 1;
    pump.Handle(repeat);
    Send(SDLK_SPACE, false);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(SdlGlInputPumpTest, MovementKeysHoldTheStickAndLetGo) {
    struct Case {
        std::vector<SDL_Keycode> keys;
        Vector2 value;
    };
    const Case cases[] = {
        {{SDLK_w}, {0, 1}},
        {{SDLK_s}, {0, -1}},
        {{SDLK_a}, {-1, 0}},
        {{SDLK_RIGHT}, {1, 0}},
        {{SDLK_UP, SDLK_LEFT}, {-1, 1}},
        {{SDLK_w, SDLK_d}, {1, 1}},
        {{SDLK_w, SDLK_s}, {0, 0}},
    };
    Reports r;
    pump.SetMoveControl(MakeStick("Stick", r));
    for (const Case& c : cases) {
        r = Reports();
        for (SDL_Keycode k : c.keys) Send(k, true);
        pump.ApplyKeyboardControls();
        pump.ApplyKeyboardControls();
        ASSERT_FALSE(r.drags.empty());
        EXPECT_EQ(r.drags.back(), c.value) << SDL_GetKeyName(c.keys[0]);
        for (SDL_Keycode k : c.keys) Send(k, false);
        pump.ApplyKeyboardControls();
        EXPECT_EQ(r.releases, 1);
    }
}

TEST_F(SdlGlInputPumpTest, TurnKeysMoveTheTouchPadEveryFrameTheyAreHeld) {
    auto* pad = GameObject::Create("Pad")->AddComponent<TouchPad>();
    std::vector<Vector2> moves;
    pad->onDrag.Subscribe([&](float h, float v) { moves.push_back({h, v}); });
    pump.SetTurnControl(pad);
    pump.turnStep = 0.5f;
    Send(SDLK_q, true);
    pump.ApplyKeyboardControls();
    pump.ApplyKeyboardControls();
    Send(SDLK_q, false);
    Send(SDLK_e, true);
    pump.ApplyKeyboardControls();
    Send(SDLK_e, false);
    pump.ApplyKeyboardControls();
    EXPECT_EQ(moves, (std::vector<Vector2>{{-0.5f, 0}, {-0.5f, 0}, {0.5f, 0}}));
}

TEST_F(SdlGlInputPumpTest, ClimbAndSinkKeysDriveTheAltitudeControl) {
    Reports r;
    pump.SetAltitudeControl(MakeStick("Altitude", r));
    Send(SDLK_r, true);
    pump.ApplyKeyboardControls();
    EXPECT_EQ(r.drags.back(), Vector2(0, 1));
    Send(SDLK_f, true);
    Send(SDLK_r, false);
    pump.ApplyKeyboardControls();
    EXPECT_EQ(r.drags.back(), Vector2(0, -1));
    Send(SDLK_f, false);
    pump.ApplyKeyboardControls();
    EXPECT_EQ(r.releases, 1);
}

TEST_F(SdlGlInputPumpTest, MousePressOffTheUiDragsTheControlUnderItWithYFlipped) {
    Reports r;
    Joystick* stick = MakeStick("Stick", r);  // found in the scene, not named to the pump
    stick->rect({0, 0, 200, 200});
    pump.Handle(MouseEvent(SDL_MOUSEBUTTONDOWN, 100, 500));  // screen (100, 100): the centre
    ASSERT_EQ(r.drags.size(), 1u);
    EXPECT_EQ(r.drags[0], Vector2(0, 0));
    pump.Handle(MouseEvent(SDL_MOUSEMOTION, 150, 450));  // screen (150, 150)
    EXPECT_EQ(r.drags.back(), Vector2(0.5f, 0.5f));
    pump.Handle(MouseEvent(SDL_MOUSEBUTTONUP, 150, 450));
    EXPECT_EQ(r.releases, 1);
    pump.Handle(MouseEvent(SDL_MOUSEBUTTONDOWN, 500, 100));  // outside: nothing
    EXPECT_EQ(r.drags.size(), 2u);
}

TEST_F(SdlGlInputPumpTest, MousePressOverTheUiReachesOnlyTheUi) {
    Screen::SetSize(1920, 1080);
    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<RectTransform>();
    GameObject* buttonObj = GameObject::Create("Button", &canvasObj->transform());
    buttonObj->AddComponent<RectTransform>()->Place({0, 0}, {100, 100}, {200, 200});
    buttonObj->AddComponent<Image>();
    int clicks = 0;
    buttonObj->AddComponent<Button>()->onClick.Subscribe([&] { clicks++; });
    Reports r;
    MakeStick("Stick", r)->rect({0, 0, 200, 200});

    Click(100, 1080 - 100);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(r.drags.empty());
}

TEST_F(SdlGlInputPumpTest, ControlsWithoutARectGetADefaultPlaceAndSetOnesStay) {
    Reports a, b, c;
    Joystick* stick = MakeStick("Stick", a);
    Joystick* altitude = MakeStick("Altitude", b);
    auto* pad = GameObject::Create("Pad")->AddComponent<TouchPad>();
    altitude->rect({700, 100, 50, 300});
    pump.SetMoveControl(stick);
    pump.SetAltitudeControl(altitude);
    pump.SetTurnControl(pad);
    pump.ApplyKeyboardControls();
    EXPECT_TRUE(stick->rect().Contains({100, 100}));
    EXPECT_FALSE(stick->rect().Contains({700, 500}));
    EXPECT_EQ(altitude->rect().x, 700);
    EXPECT_TRUE(pad->rect().Contains({600, 500}));
    Screen::SetSize(1600, 1200);  // a placed control follows the screen
    pump.ApplyKeyboardControls();
    EXPECT_TRUE(pad->rect().Contains({1200, 1000}));
}

TEST_F(SdlGlInputPumpTest, LosingFocusLetsGoOfKeysAndTheStick) {
    Reports r;
    pump.SetMoveControl(MakeStick("Stick", r));
    Send(SDLK_w, true);
    pump.ApplyKeyboardControls();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    pump.Handle(focus);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(r.releases, 1);
}

TEST_F(SdlGlInputPumpTest, QuitEventEndsThePump) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(pump.Handle(quit));
    EXPECT_TRUE(pump.Handle(KeyEvent(SDLK_a, true)));
}
