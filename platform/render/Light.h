#pragma once
// The scene's directional light (sun): it shines along its object's forward axis.
#include "platform/base/Color.h"
#include "platform/core/Component.h"

namespace platform {

class Light : public Behaviour {
  public:
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1.0f;
    // Colour of the light that reaches every surface from all sides.
    Color ambient{0.45f, 0.47f, 0.52f, 1};

    // The enabled light that was enabled last, or null.
    static Light* main();
    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace platform
