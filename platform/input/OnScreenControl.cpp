/*
 * Shared base code for the controls: the drag reset, the value scaling helpers and the one event
 * through which all controls report outside input.
 */
#include "platform/input/OnScreenControl.h"

#include <algorithm>
#include <cmath>

namespace platform {

void OnScreenControl::OnDisable() {
    dragging_ = false;
    value_ = {0, 0};
}

float OnScreenControl::Clamp1(float v) {
    // std::clamp would let NaN through, so non-finite input becomes 0 first.
    return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}

float OnScreenControl::Normalized(float v, float half) {
    return half > 0 ? Clamp1(v / half) : 0.0f;
}

Event<OnScreenControl&, ControlInput, float, float>& OnScreenControl::inputs() {
    static Event<OnScreenControl&, ControlInput, float, float> event;
    return event;
}

void OnScreenControl::Notify(ControlInput kind, float x, float y) {
    if (inputs().HasListeners()) inputs().Invoke(*this, kind, x, y);
}

}  // namespace platform
