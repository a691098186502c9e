#pragma once
// One button of a debug menu folder: where it sits, its caption and what a press runs.
#include <functional>
#include <string>

#include "platform/gui/GuiTypes.h"

namespace Tallivo::UI {

class GUIButton {
  public:
    GUIButton(platform::Rect rect, std::string text, std::function<void()> click)
        : rect(rect), text(std::move(text)), click(std::move(click)) {}

    // Draws the button; a press runs click.
    void Draw() const;

    platform::Rect rect;
    std::string text;
    std::function<void()> click;
};

}  // namespace Tallivo::UI
