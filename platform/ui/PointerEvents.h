#pragma once
// What the pointer tells UI components: a component implements the handlers it cares about, and
// the event system calls them on the topmost element under the pointer (or its parents).
#include "platform/base/Vector.h"

namespace platform {

struct PointerEventData {
    int pointerId = 0;
    // Screen pixels, origin bottom-left.
    Vector2 position{0, 0};
    Vector2 pressPosition{0, 0};
    // Movement since the previous pointer event.
    Vector2 delta{0, 0};
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};

// A press and a release over the same element.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

}  // namespace platform
