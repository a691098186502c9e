#pragma once
// What shows a player where to fly. Each spawn point carries a lit ring on the ground and a tall
// beam of light that rises over the roofs, both in the colour of the point's indicator (violet
// where a group waits, green at the ride's destination) and only while it is lit. On the game
// screen an arrow at the edge points towards the current target when it is out of view, with
// its distance in metres; in view, the distance floats above it.
#include <memory>
#include <string>

#include "platform/base/Vector.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Canvas;
class GameObject;
class Material;
class RectTransform;
class Shapes;
class Text;
class Transform;
}  // namespace platform
namespace Dron {
class PassengersController;
class SpawnPoint;
}  // namespace Dron

namespace content {

class TargetBeam : public platform::Behaviour {
  public:
    // Builds the ring and the beam (`height` metres tall) under the point's object.
    static TargetBeam* AddTo(Dron::SpawnPoint& point, float height);

    // Follows the indicator: lit, in its colour, while it plays.
    void LateUpdate() override;
    bool Lit() const { return lit_; }

  private:
    platform::Ref<Dron::SpawnPoint> point_;
    platform::GameObject* ring_ = nullptr;
    platform::GameObject* beam_ = nullptr;
    std::shared_ptr<platform::Material> ringMaterial_, beamMaterial_;
    bool lit_ = true;
};

class TargetArrow : public platform::Behaviour {
  public:
    // Builds the arrow and its distance label on the game screen's canvas.
    static TargetArrow* Build(platform::GameObject* canvas, Dron::PassengersController* passengers,
                              platform::Transform* drone);

    // The target: the destination of the group on board, else the nearest waiting group.
    Dron::SpawnPoint* Target() const;
    // Whether the arrow is up this frame, and the distance it shows.
    bool Showing() const;
    const std::string& DistanceText() const;

    // Points at the target once the camera has taken its place for the frame.
    void LateUpdate() override;

  private:
    void Hide();
    platform::Ref<Dron::PassengersController> passengers_;
    platform::Ref<platform::GameObject> droneObject_;
    platform::Transform* drone_ = nullptr;
    platform::Ref<platform::Canvas> canvas_;
    platform::GameObject* arrow_ = nullptr;
    platform::RectTransform* arrowRect_ = nullptr;
    platform::Shapes* arrowShape_ = nullptr;
    platform::GameObject* label_ = nullptr;
    platform::RectTransform* labelRect_ = nullptr;
    platform::Text* labelText_ = nullptr;
    std::string distance_;
};

}  // namespace content
