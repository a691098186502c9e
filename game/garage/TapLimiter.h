#pragma once
// Guards a button against fast repeated taps: the button's own action runs at most once per
// DelayBetweenTaps seconds of real time, and not before the first delay has passed.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
}

namespace Dron {

class TapLimiter : public platform::Component {
  public:
    // Takes over the button: its click listeners are dropped and the guard listens instead.
    void Start() override;
    // Counts real time while taps are held back.
    void Update() override;
    // A tap: passed on to ButtonAction when allowed, then taps are held back again.
    void CheckAvailableTap();

    platform::Ref<platform::Button> LimitedButton;
    float DelayBetweenTaps = 0.5f;
    // What the button really does.
    platform::Event<> ButtonAction;
    float time = 0;
    bool CanTap = false;
};

}  // namespace Dron
