#pragma once
// One marker of the mini map: the UI object drawn inside the map and the world transform it
// stands for.
#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {
class GameObject;
class RectTransform;
class Image;
class ParticleSystem;
}  // namespace platform

namespace Dron {

class PlaceData {
  public:
    // Marker ids that are not passenger figures.
    static constexpr int SelfId = -1;
    static constexpr int DestinationId = -2;
    static constexpr int IdleId = 0;

    // Takes the marker's rectangle, image and particle effect from go (each may be missing).
    PlaceData(platform::GameObject* go, int id);

    platform::GameObject* PlaceGO() const { return placeGO.get(); }
    platform::RectTransform* PlaceRect() const { return placeRect.get(); }
    platform::Image* PlaceImage() const { return placeImage.get(); }
    platform::ParticleSystem* PlaceParticle() const { return placeParticle.get(); }

    // The tracked transform, or null once its object has been destroyed.
    platform::Transform* GOTransform() const;
    void GOTransform(platform::Transform* t);
    int ID() const { return id; }
    void ID(int value) { id = value; }
    bool NeedPing() const { return needPing; }
    void NeedPing(bool value) { needPing = value; }

    platform::Ref<platform::GameObject> placeGO;
    platform::Ref<platform::RectTransform> placeRect;
    platform::Ref<platform::Image> placeImage;
    platform::Ref<platform::ParticleSystem> placeParticle;
    platform::Transform* goTransform = nullptr;
    int id = IdleId;
    bool needPing = false;

  private:
    // Dies with goTransform's object, so a destroyed target reads as none.
    std::weak_ptr<char> targetLife;
};

using PlaceDataPtr = std::shared_ptr<PlaceData>;

}  // namespace Dron
