/*
 * Links three optional on-screen controls to the drone by subscribing lambdas to their drag and
 * release events. InitController makes the subscriptions, and the lambdas read viewInput at the
 * moment of each event, so clearing it silences them without unsubscribing. Each subscription is
 * stored with its event's address, which Unsubscribe needs to undo it.
 */
#include "game/flight/OnScreenJoystick.h"

#include "platform/core/GameObject.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"

namespace Dron {

void OnScreenJoystick::InitController(IJetViewInput* input) {
    BaseController::InitController(input);
    // Dropping earlier subscriptions first keeps a repeated start from sending every drag twice.
    Unsubscribe();
    if (Joystik) {
        dragTokens_.push_back(
            {&Joystik->onDrag, Joystik->onDrag.Subscribe([this](float h, float v) {
                 if (viewInput) viewInput->MoveToDirection(h, v);
             })});
        releaseTokens_.push_back({&Joystik->onRelease, Joystik->onRelease.Subscribe([this] {
                                      if (viewInput) viewInput->StopMovement();
                                  })});
    }
    if (ImpulseAltSlider) {
        dragTokens_.push_back(
            {&ImpulseAltSlider->onDrag, ImpulseAltSlider->onDrag.Subscribe([this](float, float v) {
                 // Only the vertical part of the drag matters here; it is passed on unscaled as
                 // the altitude.
                 if (viewInput) viewInput->SetAltitude(v);
             })});
        releaseTokens_.push_back(
            {&ImpulseAltSlider->onRelease, ImpulseAltSlider->onRelease.Subscribe([this] {
                 // Letting go of the slider holds the altitude instead of calling StopMovement, so
                 // a push from the joystick is not cancelled.
                 if (viewInput) viewInput->HoldAltitude();
             })});
    }
    if (TouchArea) {
        // Turning has no release handler, as there is no held push to end.
        dragTokens_.push_back(
            {&TouchArea->onDrag, TouchArea->onDrag.Subscribe([this](float h, float v) {
                 if (viewInput) viewInput->Rotate({h, v});
             })});
    }
}

void OnScreenJoystick::DisableController() {
    IsEnabled = false;
    // The subscriptions stay in place; with viewInput null their lambdas do nothing.
    viewInput = nullptr;
    if (Joystik) Joystik->gameObject().SetActive(false);
    if (ImpulseAltSlider) ImpulseAltSlider->gameObject().SetActive(false);
    if (TouchArea) TouchArea->gameObject().SetActive(false);
}

void OnScreenJoystick::SetActive(bool active) {
    // Unlike DisableController, this keeps viewInput and switches only the controls' enabled
    // state, so control can resume without another InitController.
    IsEnabled = active;
    if (Joystik) Joystik->enabled(active);
    if (ImpulseAltSlider) ImpulseAltSlider->enabled(active);
    if (TouchArea) TouchArea->enabled(active);
}

void OnScreenJoystick::Unsubscribe() {
    // The controls may live on after this controller: their events must not call into it.
    for (auto& [event, token] : dragTokens_) event->Unsubscribe(token);
    for (auto& [event, token] : releaseTokens_) event->Unsubscribe(token);
    dragTokens_.clear();
    releaseTokens_.clear();
}

void OnScreenJoystick::OnDestroy() {
    if (Joystik || ImpulseAltSlider || TouchArea) Unsubscribe();
}

}  // namespace Dron
