/*
 * Feeds hand-made SDL events to the input pump and checks what key state, joysticks and UI buttons
 * make of them. Tests with controls build them in the scene, pass events through the pump, then
 * read the drags and releases gathered in a Reports or the clicks a button counted. SDL counts y
 * down from the window's top while control rectangles count up from the bottom, so window
 * positions are often written as the height minus the wanted y.
 */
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
    // Several SDL keys may share one code: the back key counts as Escape and the keypad's Enter as
    // Return. A key without a code, here Caps Lock, has to give None.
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
    // A held key sends further key-downs marked as repeats; the single release after one must
    // still leave the key up.
    SDL_Event repeat = KeyEvent(SDLK_SPACE, true);
    repeat.key.repeat = 1;
    pump.Handle(repeat);
    Send(SDLK_SPACE, false);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(SdlGlInputPumpTest, MousePressOffTheUiDragsTheControlUnderItWithYFlipped) {
    Reports r;
    Joystick* stick = MakeStick("Stick", r);  // found in the scene, not named to the pump
    stick->rect({0, 0, 200, 200});
    pump.Handle(MouseEvent(SDL_MOUSEBUTTONDOWN, 100, 500));  // screen (100, 100): the centre
    ASSERT_EQ(r.drags.size(), 1u);
    EXPECT_EQ(r.drags[0], Vector2(0, 0));
    // 50 px right and 50 up from the centre, over the half size of 100, gives (0.5, 0.5).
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
    // Centre (100, 100) and size 200 cover 0 to 200 on both axes, the same square as the stick
    // below, so one press lies over both.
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

TEST_F(SdlGlInputPumpTest, AStickDrawnAsUiIsDraggedByTheMouseOverItsOwnFace) {
    // As the game screen builds it: the stick's ring is a UI image on the stick's own object,
    // with a child image on top; a button elsewhere on the same canvas.
    Screen::SetSize(1920, 1080);
    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<RectTransform>();
    GameObject* ring = GameObject::Create("Joystick", &canvasObj->transform());
    ring->AddComponent<RectTransform>()->Place({0, 0}, {200, 200}, {400, 400});
    ring->AddComponent<Image>();
    GameObject* knob = GameObject::Create("Knob", &ring->transform());
    knob->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    knob->AddComponent<Image>();
    Reports r;
    // The stick has to sit on the ring's own object, and MakeStick would create another, so the
    // same subscriptions are made by hand.
    Joystick* stick = ring->AddComponent<Joystick>();
    stick->rect({0, 0, 400, 400});
    stick->onDrag.Subscribe([&r](float h, float v) { r.drags.push_back({h, v}); });
    stick->onRelease.Subscribe([&r] { r.releases++; });
    GameObject* buttonObj = GameObject::Create("Button", &canvasObj->transform());
    // Anchored to the top right corner, the button has its centre at screen (1820, 980), which is
    // window (1820, 100), clear of the ring.
    buttonObj->AddComponent<RectTransform>()->Place({1, 1}, {-100, -100}, {200, 200});
    buttonObj->AddComponent<Image>();
    int clicks = 0;
    buttonObj->AddComponent<Button>()->onClick.Subscribe([&] { clicks++; });

    pump.Handle(MouseEvent(SDL_MOUSEBUTTONDOWN, 200, 1080 - 200));  // the knob, at the centre
    pump.Handle(MouseEvent(SDL_MOUSEMOTION, 200, 1080 - 300));      // 100 px up
    pump.Handle(MouseEvent(SDL_MOUSEMOTION, 100, 1080 - 200));      // 100 px left
    pump.Handle(MouseEvent(SDL_MOUSEBUTTONUP, 100, 1080 - 200));
    // Each value is the offset from the ring's centre over its half size of 200, not the step
    // since the last motion: the move to screen (100, 200) gives (-0.5, 0) although the pointer
    // came from (200, 300).
    EXPECT_EQ(r.drags, (std::vector<Vector2>{{0, 0}, {0, 0.5f}, {-0.5f, 0}}));
    EXPECT_EQ(r.releases, 1);

    Click(1920 - 100, 100);  // the button still takes its own presses
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(r.drags.size(), 3u);
}

TEST_F(SdlGlInputPumpTest, OverlappingControlsGiveThePressToTheSmallestUnderIt) {
    Reports big, small;
    // Half spans x 400 to 800 over the full height; Slider lies inside it, x 700 to 750 and y 100
    // to 400.
    MakeStick("Half", big)->rect({400, 0, 400, 600});
    MakeStick("Slider", small)->rect({700, 100, 50, 300});
    Click(720, 600 - 200);  // screen (720, 200): inside both
    EXPECT_TRUE(big.drags.empty());
    EXPECT_EQ(small.drags.size(), 1u);
    Click(500, 600 - 200);  // only the big one
    EXPECT_EQ(big.drags.size(), 1u);
}

TEST_F(SdlGlInputPumpTest, LosingFocusLetsGoOfKeysAndThePressedControl) {
    Reports r;
    MakeStick("Stick", r)->rect({0, 0, 200, 200});
    Send(SDLK_w, true);
    pump.Handle(MouseEvent(SDL_MOUSEBUTTONDOWN, 100, 500));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up or button-up is sent, so the focus event alone has to end both holds.
    pump.Handle(focus);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(r.releases, 1);
}

TEST_F(SdlGlInputPumpTest, QuitEventEndsThePump) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(pump.Handle(quit));
    // The false answer belongs to the quit event; a later key event gives true again.
    EXPECT_TRUE(pump.Handle(KeyEvent(SDLK_a, true)));
}
