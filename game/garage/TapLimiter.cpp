#include "game/garage/TapLimiter.h"

#include "platform/core/Time.h"
#include "platform/ui/Button.h"

namespace Dron {

void TapLimiter::Start() {
    if (!LimitedButton) return;
    LimitedButton->onClick.Clear();
    LimitedButton->onClick.Subscribe([self = platform::Ref<TapLimiter>(this)] {
        if (self) self->CheckAvailableTap();
    });
}

void TapLimiter::Update() {
    if (CanTap) return;
    // Real time: a stopped game clock must not lock the button for good.
    time += platform::Time::unscaledDeltaTime();
    if (time > DelayBetweenTaps) {
        CanTap = true;
        time = 0;
    }
}

void TapLimiter::CheckAvailableTap() {
    if (!CanTap) return;
    CanTap = false;
    ButtonAction.Invoke();
}

}  // namespace Dron
