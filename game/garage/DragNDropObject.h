#pragma once
// A draggable UI element and the targets it can be dropped in. A dragged element follows the
// pointer; dropped on a target that accepts it, it glides there and settles inside it; dropped
// anywhere else it glides back to the target it came from (or, from no target, stays where it
// was dropped). UI elements only: this platform has no 2D physics to pick other objects.
#include <vector>

#include "platform/base/Vector.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerEvents.h"

namespace platform {
class CanvasGroup;
}

namespace Dron {

class DragNDropPlaceholder;

class DragNDropObject : public platform::Component,
                        public platform::IPointerDownHandler,
                        public platform::IDragHandler,
                        public platform::IPointerUpHandler {
  public:
    static constexpr float returnSpeed = 15.0f;
    // The glide never takes longer than this.
    static constexpr float maxReturnTime = 0.4f;

    // Takes (or adds) the element's canvas group; an object that is no UI element is logged and
    // never drags.
    void Awake() override;
    void OnDestroy() override;
    // Drag start: lifts the element out of its target and lets the pointer see through it.
    void OnPointerDown(const platform::PointerEventData& e) override;
    // Dragging: the element's centre follows the pointer.
    void OnDrag(const platform::PointerEventData& e) override;
    // Drop and drag end: settles in the accepting target under the pointer, or returns.
    void OnPointerUp(const platform::PointerEventData& e) override;
    // Puts the element inside currentPlaceholder and reports the drop.
    void Complete();

    bool useTweenForReturn = true;
    platform::Ease easeType = platform::Ease::InOutCubic;
    platform::Event<> onDragStarted;
    platform::Event<> onDragCompleted;
    platform::Ref<platform::CanvasGroup> group;
    platform::Vector3 initScale{1, 1, 1};

    // The element being dragged and the target it will land in (class-wide, as one pointer drags).
    static inline platform::Ref<DragNDropObject> draggingObject;
    static inline platform::Ref<DragNDropPlaceholder> currentPlaceholder;
    // Forgets both (in-process tests).
    static void Reset();

  private:
    // Places the element's centre at this point of the canvas, under its current parent.
    void CentreAt(const platform::Vector2& canvasPoint);
    platform::Vector2 Centre() const;
    platform::Vector2 CanvasPoint(const platform::Vector2& screen) const;
    bool ui_ = false;
    bool dragging_ = false;
    platform::TweenHandle glide_;
};

class DragNDropPlaceholder : public platform::Component {
  public:
    // True when the dragged element may land here now.
    bool Accepts(const DragNDropObject& dropped) const;
    // The first draggable element among the direct children, or null.
    DragNDropObject* item() const;
    bool IsAllowed(const DragNDropObject& dropped) const;

    bool allowMultipleObjects = false;
    bool onlyAllowedObjects = false;
    std::vector<platform::Ref<DragNDropObject>> allowedObjects;
    // Raised when an element settled here: the element, and whether it is an allowed one.
    platform::Event<DragNDropObject*, bool> onItemDropped;
};

}  // namespace Dron
