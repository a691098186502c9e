/*
 * Moves a pooled figure between the street and the pool by reparenting and activating it; the
 * destination is set on the way out and cleared on the way back.
 */
#include "game/passengers/Passenger.h"

#include "game/passengers/SpawnPoint.h"
#include "platform/core/GameObject.h"

namespace Dron {

void Passenger::Awake() {
    if (!passTransform) passTransform = &transform();
}

SpawnPoint* Passenger::DestinationPoint() const {
    return destinationPoint.get();
}

void Passenger::Init(platform::Transform* parent, SpawnPoint* destination) {
    destinationPoint = destination;
    transform().SetParent(parent, false);
    gameObject().SetActive(true);
}

void Passenger::DeInit(platform::Transform* parent) {
    // Hidden before it is reparented, so it does not show for a moment at the pool's place.
    gameObject().SetActive(false);
    transform().SetParent(parent, false);
    destinationPoint.reset();
}

void Passenger::PlayAnimation() {
    for (auto& a : passAnimator)
        if (a) a->speed(1);
}

void Passenger::StopAnimation() {
    for (auto& a : passAnimator)
        if (a) a->speed(0);
}

}  // namespace Dron
