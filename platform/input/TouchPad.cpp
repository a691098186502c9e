/*
 * Turns pointer positions into movements: a press stores a start position, each drag reports the
 * distance from the stored position and replaces it, and a release clears the state. Each entry
 * point notifies input listeners first, so they also hear of input the pad then turns down.
 */
#include "platform/input/TouchPad.h"

namespace platform {

bool TouchPad::PointerDown(const Vector2& screenPosition) {
    Notify(ControlInput::PointerDown, screenPosition.x, screenPosition.y);
    if (!Accepting() || !rect_.Contains(screenPosition)) return false;
    dragging_ = true;
    last_ = screenPosition;
    return true;
}

bool TouchPad::PointerDrag(const Vector2& screenPosition) {
    Notify(ControlInput::PointerDrag, screenPosition.x, screenPosition.y);
    if (!Accepting() || !dragging_) return false;
    const Vector2 delta = (screenPosition - last_) * sensitivity;
    // Moved on before listeners run, so each report covers one step: x going 10, 14, 15 at
    // sensitivity 2 reports 8, then 2.
    last_ = screenPosition;
    value_ = delta;
    onDrag.Invoke(value_.x, value_.y);
    return true;
}

bool TouchPad::PointerUp(const Vector2& screenPosition) {
    Notify(ControlInput::PointerUp, screenPosition.x, screenPosition.y);
    if (!Accepting() || !dragging_) return false;
    // Release() notifies as well, so listeners get PointerUp followed by Release.
    Release();
    return true;
}

void TouchPad::Drag(float horizontal, float vertical) {
    Notify(ControlInput::Drag, horizontal, vertical);
    if (!Accepting()) return;
    value_ = {horizontal, vertical};
    onDrag.Invoke(value_.x, value_.y);
}

void TouchPad::Release() {
    Notify(ControlInput::Release, 0, 0);
    if (!Accepting()) return;
    dragging_ = false;
    value_ = {0, 0};
}

}  // namespace platform
