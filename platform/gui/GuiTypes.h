#pragma once
// Small value types of the immediate-mode GUI: rectangles, text anchors, insets and the content
// (text, image, tooltip) that a control shows. Colours are the device's Color.
#include <memory>
#include <string>

#include "platform/base/Color.h"

namespace platform {

class Texture2D;

// A screen rectangle in pixels; y grows downwards from the top edge.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float left, float top, float w, float h)
        : x(left), y(top), width(w), height(h) {}

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Whether the point lies inside (left and top edges included, right and bottom excluded).
    bool Contains(float px, float py) const {
        return px >= x && py >= y && px < xMax() && py < yMax();
    }
    bool operator==(const Rect&) const = default;
};

// Where a control's text sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Inner margins of a style, in pixels.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// What a control shows: a caption, an optional image and a tooltip.
struct GUIContent {
    std::string text;
    std::shared_ptr<const Texture2D> image;
    std::string tooltip;

    GUIContent() = default;
    GUIContent(std::string caption) : text(std::move(caption)) {}
    GUIContent(const char* caption) : text(caption ? caption : "") {}
    GUIContent(std::string caption, std::string tip)
        : text(std::move(caption)), tooltip(std::move(tip)) {}
    GUIContent(std::string caption, std::shared_ptr<const Texture2D> picture, std::string tip)
        : text(std::move(caption)), image(std::move(picture)), tooltip(std::move(tip)) {}
};

}  // namespace platform
