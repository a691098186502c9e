/*
 * Turns code writes, limit changes and pointer positions into one stored number. All of them end
 * in Set, which clamps, rounds and compares with value_ before it stores and notifies, so dragging
 * raises the same event as code.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Slider::minValue(float v) {
    min_ = v;
    Set(value_, true);
}

void Slider::maxValue(float v) {
    max_ = v;
    Set(value_, true);
}

void Slider::value(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    // The limits may be reversed, but std::clamp needs its lower bound first.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.Invoke(value_);
}

// Equal limits give 0 rather than a division by zero.
float Slider::normalizedValue() const {
    return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_);
}

void Slider::normalizedValue(float t) {
    value(min_ + (max_ - min_) * t);
}

void Slider::FromPointer(const PointerEventData& e) {
    if (!interactable || !CanvasGroup::InteractableAt(gameObject())) return;
    auto* rt = gameObject().GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!rt || !canvas) return;
    const UiRect r = rt->rect();
    if (r.width <= 0) return;
    const Vector2 p = canvas->ScreenToCanvas(e.position);
    // With x 100, width 200 and a pointer at 150 the fraction is 0.25, which limits 0 and 10 turn
    // into 2.5.
    normalizedValue(std::clamp((p.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    FromPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
    FromPointer(e);
}

}  // namespace platform
