#pragma once
// An on-screen touch area: reports how far the pointer moved since its last report, in screen
// pixels times sensitivity, once per movement. Unlike a stick it has no end stop: a long swipe
// reports a long way.
#include "platform/input/OnScreenControl.h"

namespace platform {

class TouchPad : public OnScreenControl {
  public:
    // Multiplies the movement in pixels.
    float sensitivity = 1;

    // Starts following the pointer when it is inside the area; no report yet.
    bool PointerDown(const Vector2& screenPosition) override;
    // Reports the movement since the last position.
    bool PointerDrag(const Vector2& screenPosition) override;
    // Stops following the pointer; the values go back to 0.
    bool PointerUp(const Vector2& screenPosition) override;
    // Reports these values as one movement (keyboard turning, replays, tests).
    void Drag(float horizontal, float vertical) override;
    // Stops following the pointer.
    void Release() override;

  private:
    Vector2 last_{0, 0};
};

}  // namespace platform
