#pragma once
// A passenger figure: one pooled object per figure, placed at a spawn point while its group
// waits there.
#include <vector>

#include "game/passengers/IPassenger.h"
#include "platform/core/Component.h"

namespace Dron {

class Passenger : public platform::Component, public IPassenger {
  public:
    // Takes its own transform when the scene gave none.
    void Awake() override;

    int ID() const override { return id; }
    const std::vector<platform::Ref<platform::Animator>>& PassAnimator() const override {
        return passAnimator;
    }
    platform::Transform* PassTransform() const override { return passTransform; }
    SpawnPoint* DestinationPoint() const override;
    int TransitPayment() const override { return transitPayment; }
    void TransitPayment(int value) override { transitPayment = value; }
    int PersonCount() const override { return personCount; }
    // Every trip sets its own destination, so a reused figure never carries an old one.
    void Init(platform::Transform* parent, SpawnPoint* destination) override;
    // Deactivates the figure, forgets its destination and parks it under parent.
    void DeInit(platform::Transform* parent) override;
    // Animator speed 1 / 0.
    void PlayAnimation() override;
    void StopAnimation() override;

    platform::Transform* passTransform = nullptr;
    std::vector<platform::Ref<platform::Animator>> passAnimator;
    int personCount = 1;
    platform::Ref<SpawnPoint> destinationPoint;
    int transitPayment = 0;
    int id = 0;
};

}  // namespace Dron
