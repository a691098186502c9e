#pragma once
// The mini map: markers of the drone, the waiting groups and the destination.
#include "platform/core/Component.h"

namespace Dron {

class ContentManager;

class MiniMap : public platform::Component {
  public:
    // Called by the content manager at the start of the game scene.
    void Init(ContentManager* cm) { CM = cm; }
    ContentManager* CM = nullptr;
};

}  // namespace Dron
