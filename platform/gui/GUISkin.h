#pragma once
// The set of styles GUI controls use when the caller names none.
#include <string_view>

#include "platform/gui/GUIStyle.h"

namespace platform {

class GUISkin {
  public:
    // The default look: white text, default font size, small paddings, and plain one-pixel
    // backgrounds that differ between the normal, hovered, pressed and switched-on states.
    GUISkin();

    GUIStyle label;
    GUIStyle button;
    GUIStyle box;
    GUIStyle textField;
    GUIStyle toggle;
    GUIStyle window;
    GUIStyle scrollView;

    // The style called "label", "button", "box", "textfield", "toggle", "window" or
    // "scrollview" (any case); an unknown name is logged and gives a plain style.
    const GUIStyle& GetStyle(std::string_view styleName) const;
};

}  // namespace platform
