/*
 * Drives the drone from pad buttons, with IsButtonPressed acting as a latch between press and
 * release. The first press takes the latch and starts the movement; only the release of that same
 * button frees it and stops the drone. Showing and hiding the pad follows the controller's start
 * and end.
 */
#include "game/flight/OnPadScreenController.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Dron {

void OnPadScreenController::InitController(IJetViewInput* input) {
    BaseController::InitController(input);
    if (OnScreenPad && !OnScreenPad->activeSelf()) OnScreenPad->SetActive(true);
}

void OnPadScreenController::DisableController() {
    if (OnScreenPad && OnScreenPad->activeSelf()) OnScreenPad->SetActive(false);
    BaseController::DisableController();
}

void OnPadScreenController::ScreenButtonPress(int num) {
    // While button 0 is held, a press of 2 is dropped here, and its release is dropped too because
    // 2 does not match PressedButton.
    if (!IsEnabled || IsButtonPressed) return;
    IsButtonPressed = true;
    PressedButton = static_cast<ButtonTypes>(num);
    if (!viewInput) return;
    // The pad's sideways buttons push the other way round from the keyboard's arrows.
    if (!MoveForButton(num, -1) && num != static_cast<int>(ButtonTypes::UpButton))
        platform::Debug::Log("No such button logic!");
}

void OnPadScreenController::ScreenButtonUp(int num) {
    if (!IsEnabled || !IsButtonPressed || num != static_cast<int>(PressedButton)) return;
    IsButtonPressed = false;
    if (num >= 0 && num <= 4) {
        if (viewInput) viewInput->StopMovement();
    } else {
        platform::Debug::Log("No such button logic!");
    }
}

}  // namespace Dron
