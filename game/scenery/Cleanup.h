#pragma once
// An effect that removes itself: its object is destroyed TimeBeforeCleanup seconds of game time
// after it was created.
#include "platform/core/Component.h"

namespace Dron {

class Cleanup : public platform::Component {
  public:
    // When the object is created: starts the wait that ends in its destruction.
    void Awake() override;

    // Seconds of game time the object lives (set in the scene).
    float TimeBeforeCleanup = 0;
};

}  // namespace Dron
