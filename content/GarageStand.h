#pragma once
// The garage's stand: every drone model on a turning plinth, away from the city, with the
// camera that shows it while the garage is open, and the selector that picks the model shown.
#include <memory>

#include "content/DroneModels.h"
#include "platform/core/Component.h"

namespace platform {
class GameObject;
class Material;
}  // namespace platform
namespace Dron {
class DroneModelSelector;
}

namespace content {

// Turns its object about the vertical axis at a steady rate.
class Turntable : public platform::Component {
  public:
    static constexpr float DegreesPerSecond = 30.0f;
    void Update() override;
};

struct GarageStand {
    platform::GameObject* root = nullptr;
    // The stand's camera: its object's local position is set by the garage's layout.
    platform::GameObject* camera = nullptr;
    Dron::DroneModelSelector* selector = nullptr;
};

// Builds the stand under `owner`, an object active exactly while the garage is open, so the
// camera shows and the selector starts its selection each time the garage opens. tintedBody is
// the drone's body material, so the default model shows the colour previewed in the garage.
GarageStand BuildGarageStand(platform::GameObject* owner, const DroneModels& models,
                             const std::shared_ptr<platform::Material>& tintedBody);

}  // namespace content
