#pragma once
// An on-screen stick: the offset of the pointer from the centre of its rectangle, as a fraction
// of the half size per axis. While held it reports every frame, so a stick kept still keeps
// pushing; letting go sends onRelease.
#include "platform/core/Event.h"
#include "platform/input/OnScreenControl.h"

namespace platform {

class Joystick : public OnScreenControl {
  public:
    // Raised once when a drag ends.
    Event<> onRelease;

    // Starts a drag when the pointer is inside the rectangle and reports its value at once.
    bool PointerDown(const Vector2& screenPosition) override;
    // Moves the stick and reports the new value.
    bool PointerDrag(const Vector2& screenPosition) override;
    // Ends the drag: the values go back to 0 and onRelease is raised.
    bool PointerUp(const Vector2& screenPosition) override;
    // Holds the stick at these values (clamped) and reports them at once.
    void Drag(float horizontal, float vertical) override;
    // Ends a drag in progress, as PointerUp does; without one it does nothing.
    void Release() override;

    // Reports the held value once in every frame that had no report of its own yet.
    void Update() override;

  private:
    Vector2 ValueAt(const Vector2& screenPosition) const;
    void Report(const Vector2& value);

    long long reportedFrame_ = -1;
};

}  // namespace platform
