#pragma once
// A passenger group as the controller, the panels and the map see it: a figure on the street,
// or the record of a group on board.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"

namespace Dron {

class SpawnPoint;

class IPassenger {
  public:
    virtual ~IPassenger() = default;
    // Number of the figure within its group size (ids repeat across sizes).
    virtual int ID() const = 0;
    virtual const std::vector<platform::Ref<platform::Animator>>& PassAnimator() const = 0;
    virtual platform::Transform* PassTransform() const = 0;
    // Where the group wants to go; null while the figure idles in the pool.
    virtual SpawnPoint* DestinationPoint() const = 0;
    // The fare in coins.
    virtual int TransitPayment() const = 0;
    virtual void TransitPayment(int value) = 0;
    // Persons in the group, 1 to 4.
    virtual int PersonCount() const = 0;
    // Puts the figure on the street under parent, heading for destination.
    virtual void Init(platform::Transform* parent, SpawnPoint* destination) = 0;
    // Takes the figure off the street and keeps it under parent.
    virtual void DeInit(platform::Transform* parent) = 0;
    virtual void PlayAnimation() = 0;
    virtual void StopAnimation() = 0;
};

}  // namespace Dron
