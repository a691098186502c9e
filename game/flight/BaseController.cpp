/*
 * Keeps the link between an input controller and the drone view, and turns button numbers into
 * pushes on that view. InitController must come first, since MoveForButton answers false while
 * there is no view.
 */
#include "game/flight/BaseController.h"

namespace Dron {

void BaseController::InitController(IJetViewInput* input) {
    IsEnabled = true;
    viewInput = input;
}

void BaseController::DisableController() {
    IsEnabled = false;
    viewInput = nullptr;
}

// Changes the flag alone; the view is kept, so switching back on needs no new InitController.
void BaseController::SetActive(bool active) {
    IsEnabled = active;
}

bool BaseController::MoveForButton(int num, float rightSign) {
    if (!viewInput) return false;
    switch (static_cast<ButtonTypes>(num)) {
        case ButtonTypes::ForwardButton:
            viewInput->MoveToDirection(0, 1);
            return true;
        case ButtonTypes::BackButton:
            viewInput->MoveToDirection(0, -1);
            return true;
        // With rightSign -1 the left button pushes +1 sideways, and the right button -1.
        case ButtonTypes::LeftButton:
            viewInput->MoveToDirection(-rightSign, 0);
            return true;
        case ButtonTypes::RightButton:
            viewInput->MoveToDirection(rightSign, 0);
            return true;
        default:
            return false;
    }
}

}  // namespace Dron
