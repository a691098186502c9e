#pragma once
// The group on board, copied from its figure when it boards. The figure goes back to the pool
// at once and may be reused by a new spawn, so the ride keeps its own size, fare and
// destination until the delivery.
#include <vector>

#include "game/passengers/IPassenger.h"

namespace Dron {

class BoardedPassenger : public IPassenger {
  public:
    // Copies id, size, fare, destination and the figure's transform.
    explicit BoardedPassenger(const IPassenger& figure);

    int ID() const override { return id; }
    // A record has no animators of its own.
    const std::vector<platform::Ref<platform::Animator>>& PassAnimator() const override {
        return noAnimators;
    }
    // The transform of the figure the group boarded from.
    platform::Transform* PassTransform() const override { return passTransform; }
    SpawnPoint* DestinationPoint() const override;
    int TransitPayment() const override { return transitPayment; }
    void TransitPayment(int value) override { transitPayment = value; }
    int PersonCount() const override { return personCount; }
    // A record is never placed on the street: these do nothing.
    void Init(platform::Transform*, SpawnPoint*) override {}
    void DeInit(platform::Transform*) override {}
    void PlayAnimation() override {}
    void StopAnimation() override {}

  private:
    int id;
    int personCount;
    int transitPayment;
    platform::Ref<SpawnPoint> destinationPoint;
    platform::Transform* passTransform;
    std::vector<platform::Ref<platform::Animator>> noAnimators;
};

}  // namespace Dron
