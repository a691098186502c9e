#pragma once
// The upgrade notification: glows the garage button when an upgrade is affordable.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Dron {

class ContentManager;

class NotificationController : public platform::Component {
  public:
    // Called by the content manager at the start of the game scene.
    void Init(ContentManager* cm) { CM = cm; }
    platform::Ref<ContentManager> CM;
};

}  // namespace Dron
