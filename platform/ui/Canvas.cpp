/*
 * Converts between screen pixels and canvas units with one factor, worked out from the current
 * screen size on each call.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/device/Screen.h"

namespace platform {

float Canvas::scaleFactor() const {
    const float sx = static_cast<float>(Screen::width()) / std::max(1.0f, referenceResolution.x);
    const float sy = static_cast<float>(Screen::height()) / std::max(1.0f, referenceResolution.y);
    // The smaller ratio keeps the whole reference visible: 1920x1080 on a 960x1080 screen gives
    // min(0.5, 1) = 0.5, and size() is then 1920x2160.
    const float s = std::min(sx, sy);
    // A screen with a zero side would otherwise make callers divide by 0.
    return s > 0 ? s : 1.0f;
}

Vector2 Canvas::size() const {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
           scaleFactor();
}

Vector2 Canvas::ScreenToCanvas(const Vector2& screen) const {
    return screen / scaleFactor();
}

Vector2 Canvas::CanvasToScreen(const Vector2& canvas) const {
    return canvas * scaleFactor();
}

}  // namespace platform
