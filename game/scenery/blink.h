#pragma once
// A warning light on a tall building: every four seconds it flips and fires the flash of the
// particle effect on its object's second child again.
#include "platform/core/Component.h"

namespace Dron {

class blink : public platform::Component {
  public:
    // Every frame: counts the timer down; below zero it restarts at 4 and the light flashes.
    void Update() override;

    float timer = 4;
    bool white = true;
};

}  // namespace Dron
