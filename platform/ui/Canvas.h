#pragma once
// Root of a retained UI screen: drawn while enabled, laid out from a reference resolution.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace platform {

class Canvas : public Component {
public:
    // Size in UI units the screen's layout was made for; the backend scales it to the window.
    Vector2 referenceResolution{1920, 1080};
    int sortingOrder = 0;
};

}  // namespace platform
