/*
 * Turns pointer positions or direct values into stick reports. PointerDown or Drag starts a hold,
 * PointerDrag changes its value, and Update repeats the last value in frames without a report,
 * until Release ends the hold. Input is passed to Notify before the Accepting check, so refused
 * input is notified too.
 */
#include "platform/input/Joystick.h"

#include "platform/core/Time.h"

namespace platform {

// On a stick 200 wide, a pointer 50 pixels right of the centre passes 50 and the half width 100 to
// Normalized.
Vector2 Joystick::ValueAt(const Vector2& p) const {
    const Vector2 c = rect_.center();
    return {Normalized(p.x - c.x, rect_.width / 2), Normalized(p.y - c.y, rect_.height / 2)};
}

void Joystick::Report(const Vector2& value) {
    value_ = value;
    // Stamped before the listeners run. A report in frame 12 makes Update skip frame 12 and repeat
    // the value in frame 13.
    reportedFrame_ = Time::frameCount();
    onDrag.Invoke(value_.x, value_.y);
}

bool Joystick::PointerDown(const Vector2& screenPosition) {
    Notify(ControlInput::PointerDown, screenPosition.x, screenPosition.y);
    if (!Accepting() || !rect_.Contains(screenPosition)) return false;
    dragging_ = true;
    Report(ValueAt(screenPosition));
    return true;
}

bool Joystick::PointerDrag(const Vector2& screenPosition) {
    Notify(ControlInput::PointerDrag, screenPosition.x, screenPosition.y);
    // A drag that began outside the rectangle never set dragging_, so it is refused; once held,
    // the pointer may leave the rectangle.
    if (!Accepting() || !dragging_) return false;
    Report(ValueAt(screenPosition));
    return true;
}

bool Joystick::PointerUp(const Vector2& screenPosition) {
    Notify(ControlInput::PointerUp, screenPosition.x, screenPosition.y);
    if (!Accepting() || !dragging_) return false;
    Release();
    return true;
}

void Joystick::Drag(float horizontal, float vertical) {
    Notify(ControlInput::Drag, horizontal, vertical);
    if (!Accepting()) return;
    dragging_ = true;
    Report({Clamp1(horizontal), Clamp1(vertical)});
}

void Joystick::Release() {
    Notify(ControlInput::Release, 0, 0);
    if (!Accepting() || !dragging_) return;
    // State is reset before onRelease, so a listener calling Release again raises no second event.
    // No zero value is sent through onDrag.
    dragging_ = false;
    value_ = {0, 0};
    onRelease.Invoke();
}

void Joystick::Update() {
    if (dragging_ && reportedFrame_ != Time::frameCount()) Report(value_);
}

}  // namespace platform
