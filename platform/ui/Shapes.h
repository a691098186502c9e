#pragma once
// A picture of coloured rectangles on a UI element, in UI units from the element's centre: a
// plan or a map drawn as one element rather than an object per rectangle. It turns with the
// element and never takes the pointer.
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Vector.h"
#include "platform/core/Component.h"

namespace platform {

class Shapes : public Behaviour {
  public:
    struct Box {
        Vector2 centre;
        Vector2 size;
        Color color;
        // Rounded corners in UI units.
        float cornerRadius = 0;
    };
    // Drawn in order, later ones above earlier ones.
    std::vector<Box> boxes;
};

}  // namespace platform
