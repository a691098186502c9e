#pragma once
// Root of a retained UI screen: drawn and hit-tested while enabled, laid out in UI units from a
// reference resolution and scaled to the screen keeping its aspect.
#include "platform/base/Vector.h"
#include "platform/core/Component.h"

namespace platform {

class Canvas : public Behaviour {
  public:
    // Size in UI units the screen's layout was made for.
    Vector2 referenceResolution{1920, 1080};
    // Canvases with a higher order draw above and take the pointer first.
    int sortingOrder = 0;

    // Screen pixels per UI unit: the reference fits the screen without distortion.
    float scaleFactor() const;
    // The canvas size in UI units (the screen size divided by the scale factor).
    Vector2 size() const;
    // A screen pixel position (origin bottom-left) in canvas units.
    Vector2 ScreenToCanvas(const Vector2& screen) const;
    Vector2 CanvasToScreen(const Vector2& canvas) const;
};

}  // namespace platform
