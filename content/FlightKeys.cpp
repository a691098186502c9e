#include "content/FlightKeys.h"

#include <algorithm>

#include "content/AdOverlay.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"

namespace content {

using platform::Input;
using platform::KeyCode;
using platform::OnScreenControl;
using platform::Vector2;

namespace {

bool Down(KeyCode k) {
    return Input::GetKey(k);
}

// +1 while a plus key is down, -1 while a minus key is, 0 for both or neither.
float Axis(KeyCode plus1, KeyCode plus2, KeyCode minus1, KeyCode minus2) {
    return static_cast<float>(Down(plus1) || Down(plus2)) -
           static_cast<float>(Down(minus1) || Down(minus2));
}

}  // namespace

void FlightKeys::Start() {
    PlaceControls();
}

void FlightKeys::Update() {
    PlaceControls();
    // While an ad or the consent dialog covers the game the keys fly nothing; a held key is let
    // go, so the drone does not move on by itself behind it.
    const bool covered = AdOverlay::Showing();
    const float h = Axis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
    const float v = Axis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
    const bool moving = Down(KeyCode::W) || Down(KeyCode::A) || Down(KeyCode::S) ||
                        Down(KeyCode::D) || Down(KeyCode::UpArrow) || Down(KeyCode::DownArrow) ||
                        Down(KeyCode::LeftArrow) || Down(KeyCode::RightArrow);
    Play(Move.get(), moveKeys_, moving && !covered, {h, v}, false);
    // Each frame swipes the share of a second it lasts, so the turn per second holds at any
    // frame rate.
    const float turn = Axis(KeyCode::E, KeyCode::E, KeyCode::Q, KeyCode::Q) * turnRate *
                       platform::Time::deltaTime();
    // The touch pad reports movements, not a held position: a held key swipes it every frame.
    Play(Turn.get(), turnKeys_, !covered && (Down(KeyCode::Q) || Down(KeyCode::E)), {turn, 0},
         true);
    const float climb = Axis(KeyCode::R, KeyCode::R, KeyCode::F, KeyCode::F);
    Play(Altitude.get(), altitudeKeys_, !covered && (Down(KeyCode::R) || Down(KeyCode::F)),
         {0, climb}, false);
}

void FlightKeys::Play(OnScreenControl* control, Held& state, bool anyKey, const Vector2& value,
                      bool everyFrame) {
    if (!control) {
        state = Held();
        return;
    }
    if (anyKey) {
        if (!state.active || everyFrame || state.value != value) control->Drag(value.x, value.y);
        state.active = true;
        state.value = value;
    } else if (state.active) {
        control->Release();
        state = Held();
    }
}

void FlightKeys::PlaceControls() {
    if (!placeControls) return;
    using platform::Screen;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float u = std::min(w, h);
    const platform::ScreenRect wanted[3] = {
        {u * 0.05f, u * 0.05f, u * 0.35f, u * 0.35f},
        {w - u * 0.17f, u * 0.05f, u * 0.12f, u * 0.35f},
        {w * 0.5f, 0, w * 0.5f, h},
    };
    OnScreenControl* controls[3] = {Move.get(), Altitude.get(), Turn.get()};
    for (int i = 0; i < 3; ++i) {
        OnScreenControl* c = controls[i];
        if (!c) continue;
        const platform::ScreenRect r = c->rect();
        const bool empty = r.width <= 0 || r.height <= 0;
        const platform::ScreenRect& mine = placed_[i];
        const bool ours = r.x == mine.x && r.y == mine.y && r.width == mine.width &&
                          r.height == mine.height && mine.width > 0;
        if (!empty && !ours) continue;
        c->rect(wanted[i]);
        placed_[i] = wanted[i];
    }
}

}  // namespace content
