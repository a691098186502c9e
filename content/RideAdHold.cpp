#include "content/RideAdHold.h"

#include "game/passengers/PassengersController.h"
#include "sdk/events/RovaEvents.h"

namespace content {

void RideAdHold::Start() {
    if (!Passengers) return;
    platform::Ref<RideAdHold> self(this);
    taken_ = Passengers->OnPassengerTaken.Subscribe(
        [self](const void*, const Dron::PassengerTakenArgs&) {
            if (self) self->Hold(true);
        });
    delivered_ = Passengers->OnPassengerDelivered.Subscribe(
        [self](const void*, const Dron::PassengerDeliveredArgs&) {
            if (self) self->Hold(false);
        });
    Hold(Passengers->InTransit());
}

void RideAdHold::Update() {
    // A ride may also end without a delivery (a new game, a reset of the passengers).
    if (holding_ && !(Passengers && Passengers->InTransit())) Hold(false);
}

void RideAdHold::OnDestroy() {
    if (Passengers) {
        Passengers->OnPassengerTaken.Unsubscribe(taken_);
        Passengers->OnPassengerDelivered.Unsubscribe(delivered_);
    }
    Hold(false);
}

void RideAdHold::Hold(bool held) {
    if (holding_ == held) return;
    holding_ = held;
    RovaEvents::RovaEvents::holdAutoInterstitials = held;
}

}  // namespace content
