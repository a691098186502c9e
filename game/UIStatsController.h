#pragma once
// The stats and upgrades screen; it owns the garage's colour panel.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Dron {

class ContentManager;
class ColorlPanel;

class UIStatsController : public platform::Component {
  public:
    // Called by the content manager at the start of the game scene.
    void Init(ContentManager* cm) { CM = cm; }
    platform::Ref<ColorlPanel> colorPanel;
    ContentManager* CM = nullptr;
};

}  // namespace Dron
