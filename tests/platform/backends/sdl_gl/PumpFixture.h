#pragma once
// Synthetic window events and a pump with its controls, for the input mapping tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/sdl_gl/InputPump.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/ui/EventSystem.h"

namespace platform {

inline SDL_Event KeyEvent(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

// A left-button press or release, or a motion with the button held, at a window position.
inline SDL_Event MouseEvent(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Everything a control reported.
struct Reports {
    std::vector<Vector2> drags;
    int releases = 0;
};

class PumpTest : public ::testing::Test {
  protected:
    void SetUp() override { Screen::SetSize(800, 600); }
    void TearDown() override {
        Runtime::Shutdown();
        Input::Reset();
        EventSystem::Reset();
        Screen::Reset();
    }
    Joystick* MakeStick(const std::string& name, Reports& r) {
        auto* stick = GameObject::Create(name)->AddComponent<Joystick>();
        stick->onDrag.Subscribe([&r](float h, float v) { r.drags.push_back({h, v}); });
        stick->onRelease.Subscribe([&r] { r.releases++; });
        return stick;
    }
    void Send(SDL_Keycode key, bool down) { pump.Handle(KeyEvent(key, down)); }
    // A click at a window position (y down from the top).
    void Click(int x, int y) {
        pump.Handle(MouseEvent(SDL_MOUSEBUTTONDOWN, x, y));
        pump.Handle(MouseEvent(SDL_MOUSEBUTTONUP, x, y));
    }

    InputPump pump;
};

}  // namespace platform
