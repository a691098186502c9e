#pragma once
// Flight by a pad of on-screen direction buttons: one button at a time pushes the drone.
#include "game/flight/BaseController.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace Dron {

class OnPadScreenController : public BaseController {
  public:
    void InitController(IJetViewInput* input) override;
    void DisableController() override;
    // Pointer down on a pad button (its ButtonTypes number).
    void ScreenButtonPress(int num);
    // Pointer up on a pad button.
    void ScreenButtonUp(int num);

    platform::GameObject* OnScreenPad = nullptr;
};

}  // namespace Dron
