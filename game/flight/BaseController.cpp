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

void BaseController::SetActive(bool active) {
    IsEnabled = active;
}

}  // namespace Dron
