#pragma once
// A filled rectangle of the UI: a colour and the name of the picture it shows (drawn as a
// coloured shape by the window). It is what the pointer hits.
#include <string>

#include "platform/base/Color.h"
#include "platform/core/Component.h"

namespace platform {

class Image : public Behaviour {
  public:
    Color color{1, 1, 1, 1};
    // The picture's resource name; empty for a plain colour.
    std::string sprite;
    // False lets the pointer pass through to what lies below.
    bool raycastTarget = true;
    // Rounded corners in UI units, for the window's drawing.
    float cornerRadius = 0;
};

}  // namespace platform
