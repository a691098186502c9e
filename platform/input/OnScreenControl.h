#pragma once
// Base of the on-screen controls: a screen rectangle that takes pointer input and a drag event
// with a horizontal and a vertical value in [-1, 1]. A disabled control takes no input and
// sends no events.
#include "platform/base/Vector.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {

// A rectangle in screen units, y up (origin at the bottom left).
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
};

// The kinds of outside input a control takes, as input recordings name them.
enum class ControlInput { PointerDown, PointerDrag, PointerUp, Drag, Release };

class OnScreenControl : public Component {
  public:
    // Raised for every outside input a control receives, before it acts on it (recording).
    static Event<OnScreenControl&, ControlInput, float, float>& inputs();

    // Raised with (horizontal, vertical), each in [-1, 1].
    Event<float, float> onDrag;

    // Where the control sits on the screen; pointer positions are taken relative to it.
    const ScreenRect& rect() const { return rect_; }
    void rect(const ScreenRect& r) { rect_ = r; }
    // The current values, 0 when the control is not dragged.
    float horizontal() const { return value_.x; }
    float vertical() const { return value_.y; }
    // True between a drag's start and its end.
    bool IsDragging() const { return dragging_; }

    // Pointer went down at a screen position; true when the control took it (inside its rect).
    virtual bool PointerDown(const Vector2& screenPosition) = 0;
    // Pointer moved while down; true when the control is being dragged by it.
    virtual bool PointerDrag(const Vector2& screenPosition) = 0;
    // Pointer came up; true when it ended this control's drag.
    virtual bool PointerUp(const Vector2& screenPosition) = 0;
    // Drags to these values directly (keyboard mapping, replays, tests); clamped to [-1, 1].
    virtual void Drag(float horizontal, float vertical) = 0;
    // Ends a drag directly.
    virtual void Release() = 0;

    // A control switched off forgets its drag without events.
    void OnDisable() override;

  protected:
    // Tells inputs() listeners about an outside input; every entry point calls it first.
    void Notify(ControlInput kind, float x, float y);
    // Takes input only while active and enabled.
    bool Accepting() const { return isActiveAndEnabled(); }
    static float Clamp1(float v);
    // v / half, clamped to [-1, 1]; 0 when the rectangle has no size on that axis.
    static float Normalized(float v, float half);

    ScreenRect rect_;
    Vector2 value_{0, 0};
    bool dragging_ = false;
};

}  // namespace platform
