/*
 * Turns the keyboard's state into flight commands on viewInput, polled once per Update. A held
 * arrow repeats its KeyDown on each frame, while Space acts once per press and flips isUp between
 * two altitude targets. PressedButton keeps only the latest button, and KeyUp acts only on a
 * release that matches it.
 */
#include "game/flight/KeyControl.h"

#include "game/drone/DronData.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"

namespace Dron {

using platform::Input;
using platform::KeyCode;

void KeyControl::Update() {
    if (!IsEnabled) return;
    if (Input::anyKey()) {
        if (Input::GetKey(KeyCode::UpArrow)) KeyDown(0);
        if (Input::GetKey(KeyCode::DownArrow)) KeyDown(1);
        if (Input::GetKey(KeyCode::LeftArrow)) KeyDown(2);
        if (Input::GetKey(KeyCode::RightArrow)) KeyDown(3);
        if (Input::GetKeyDown(KeyCode::Space)) KeyDown(4);
    }
    // Releases are read outside the anyKey check, because anyKey may already be false on the frame
    // the last key comes up.
    if (Input::GetKeyUp(KeyCode::UpArrow)) KeyUp(0);
    if (Input::GetKeyUp(KeyCode::DownArrow)) KeyUp(1);
    if (Input::GetKeyUp(KeyCode::LeftArrow)) KeyUp(2);
    if (Input::GetKeyUp(KeyCode::RightArrow)) KeyUp(3);
    // Space only clears the pressed flag: stopping here would cut short the climb or descent it
    // started.
    if (Input::GetKeyUp(KeyCode::Space) && PressedButton == ButtonTypes::UpButton)
        IsButtonPressed = false;
}

void KeyControl::KeyDown(int num) {
    IsButtonPressed = true;
    PressedButton = static_cast<ButtonTypes>(num);
    if (!viewInput || MoveForButton(num, 1)) return;
    if (num == static_cast<int>(ButtonTypes::UpButton)) {
        const auto* data = viewInput->DronData();
        const float max = data ? static_cast<float>(data->physics.jetMaxAltitude) : 10.0f;
        const float min = data ? static_cast<float>(data->physics.jetMinAltitude) : 1.0f;
        // isUp starts false, so the first press heads for the maximum and the second for the
        // minimum; without data these are 10 and 1.
        viewInput->SetAltitude(isUp ? min : max);
        isUp = !isUp;
    } else {
        platform::Debug::Log("No such button logic!");
    }
}

void KeyControl::KeyUp(int num) {
    // With Up and Right both held, PressedButton ends each frame as 3, so releasing Up stops
    // nothing.
    if (!IsButtonPressed || num != static_cast<int>(PressedButton)) return;
    IsButtonPressed = false;
    if (num >= 0 && num <= 3) {
        if (viewInput) viewInput->StopMovement();
    } else if (num != 4) {
        platform::Debug::Log("No such button logic!");
    }
}

}  // namespace Dron
