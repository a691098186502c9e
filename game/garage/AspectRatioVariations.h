#pragma once
// Picks one of several layouts by the window's shape: the panel whose aspect ratio (width /
// height) is nearest to the screen's is shown, the others hidden. It chooses when it starts and
// again whenever the window's size changes, so turning a window tall brings the tall layout.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace Dron {

class AspectRatioVariations : public platform::Component {
  public:
    struct AspectRatioConfig {
        platform::Ref<platform::GameObject> panel;
        float aspectRatio = 1;
    };

    void Start() override { UpdateAspectRatio(); }
    // Chooses again after the window was resized.
    void Update() override;
    // Shows the nearest config's panel (the first of equally near ones) and hides the others;
    // objects already in the wanted state are left alone. No configs: nothing changes.
    void UpdateAspectRatio();

    std::vector<AspectRatioConfig> Configs;
    // There is no editor mode here; kept so scene data that sets it still reads.
    bool applyInEditMode = false;

  private:
    int width_ = -1, height_ = -1;
};

}  // namespace Dron
