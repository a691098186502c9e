#pragma once
// A label showing the current level's zero-based index (0 for the first level).
#include "platform/core/Component.h"

namespace Template {

class ShowLevel : public platform::Component {
  public:
    // When it starts: the scene's level controller's current level, as decimal text, on the
    // object's text label. Without a controller or a label: a logged error.
    void Start() override;
};

}  // namespace Template
