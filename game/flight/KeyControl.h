#pragma once
// Keyboard flight: arrows push the drone while held, Space toggles between climbing to the
// ceiling and sinking to the floor.
#include "game/flight/BaseController.h"

namespace Dron {

class KeyControl : public BaseController {
  public:
    // Reads the keys every frame while enabled.
    void Update() override;
    // A button of the keyboard scheme went down (0 forward, 1 back, 2 left, 3 right, 4 up).
    void KeyDown(int num);
    // That button came up.
    void KeyUp(int num);

    bool isUp = false;
};

}  // namespace Dron
