#pragma once
// One button of a debug menu folder: where it sits, its caption and what a press runs.
#include <functional>
#include <string>

#include "platform/gui/GuiTypes.h"

namespace platform {
struct GUIStyle;
}

namespace RovaEvents {

class GUIButton {
  public:
    GUIButton(platform::Rect rect, std::string text, std::function<void()> click)
        : rect(rect), text(std::move(text)), click(std::move(click)) {}

    // Draws the button in style; a press runs click.
    void Draw(const platform::GUIStyle& style) const;

    platform::Rect rect;
    std::string text;
    std::function<void()> click;
};

}  // namespace RovaEvents
