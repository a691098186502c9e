#pragma once
// Placement of a UI element inside its parent's rectangle: anchors (fractions of the parent),
// a pivot (fraction of itself), a position of the pivot from the anchors, and a size.
#include <array>
#include <glm/glm.hpp>

#include "platform/base/Vector.h"
#include "platform/core/Component.h"

namespace platform {

class Canvas;

// A rectangle in canvas units, origin bottom-left.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
};

class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // The pivot's offset from the anchor point (or from the anchored area's pivot point).
    Vector2 anchoredPosition{0, 0};
    // Size beyond the anchored area: the whole size when both anchors coincide.
    Vector2 sizeDelta{100, 100};

    // Places the element at a fixed size around an anchor point.
    void Place(const Vector2& anchor, const Vector2& position, const Vector2& size);
    // Stretches the element over its parent with a margin on every side.
    void Stretch(float margin = 0);

    // The element's rectangle in the canvas, resolved through the parents as if nothing were
    // turned: the layout each element's rotation is then applied to.
    UiRect rect() const;
    // The turn of the element about its pivot, in degrees counter-clockwise: the transform's
    // local rotation about the view axis. Children turn with it.
    float rotation() const;
    void rotation(float degrees);
    // Maps a point of the unturned layout (rect() space) to where it is drawn in the canvas,
    // through this element's turn and those of the elements above it.
    glm::mat3 layoutToCanvas() const;
    // The drawn corners in the canvas: bottom-left, bottom-right, top-right, top-left.
    std::array<Vector2, 4> corners() const;
    // Whether a canvas point lies on the element as drawn (turns included).
    bool Contains(const Vector2& canvasPoint) const;
    // The canvas the element belongs to (nearest above, or on the same object), or null.
    Canvas* canvas() const;
};

}  // namespace platform
