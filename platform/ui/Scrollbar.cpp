/*
 * Both setters clamp to [0, 1] and store NaN as 0; only value() raises the event, and only when
 * the clamped position differs.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

void Scrollbar::value(float v) {
    float next = Clamp01(v);
    if (next == value_) return;
    value_ = next;
    onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    value_ = Clamp01(v);
}

}  // namespace platform
