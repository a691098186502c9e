/*
 * Works out each frame whether automatic interstitials must wait and writes the answer to one
 * static flag of the ads SDK. The passenger events set the flag at once, within their own call,
 * while Update covers what no event reports: play time, progress that loads late and rides that
 * end undelivered.
 */
#include "content/RideAdHold.h"

#include "content/AdOverlay.h"
#include "game/core/ContentManager.h"
#include "game/core/Modes.h"
#include "game/drone/DronData.h"
#include "game/flight/JetView.h"
#include "game/passengers/PassengersController.h"
#include "platform/core/Time.h"
#include "sdk/events/RovaEvents.h"

namespace content {

void RideAdHold::Start() {
    if (!Passengers) return;
    platform::Ref<RideAdHold> self(this);
    takenToken_ = Passengers->OnPassengerTaken.Subscribe(
        [self](const void*, const Dron::PassengerTakenArgs&) {
            if (!self) return;
            self->riding_ = true;
            self->Hold(true);
        });
    deliveredToken_ = Passengers->OnPassengerDelivered.Subscribe(
        [self](const void*, const Dron::PassengerDeliveredArgs&) {
            if (!self) return;
            self->riding_ = false;
            // Counted before NewPlayerHeld() reads it, or the first delivery would still look like
            // none.
            ++self->delivered_;
            self->Hold(self->NewPlayerHeld());
        });
    riding_ = Passengers->InTransit();
    Hold(riding_);
}

bool RideAdHold::NewPlayerHeld() const {
    // Both conditions must be met: a first delivery at 100 seconds leaves the hold on until 180.
    return newPlayer_ && (delivered_ == 0 || played_ < NEW_PLAYER_PLAY_SECONDS);
}

void RideAdHold::Update() {
    const Dron::JetView* view = Manager ? Manager->JView.get() : nullptr;
    if (!known_ && view && view->dronData) {
        // Read once only, so later deliveries that raise the saved total cannot end the new
        // player's hold early.
        known_ = true;
        newPlayer_ = view->dronData->Achievments().totalPassengers == 0;
    }
    if (Manager && Dron::IsMode<Dron::ModeGame>(Manager->GameMode()) && !AdOverlay::CoversTheGame())
        played_ += platform::Time::deltaTime();
    // A ride may also end without a delivery (a new game, a reset of the passengers).
    if (riding_ && !(Passengers && Passengers->InTransit())) riding_ = false;
    Hold(riding_ || NewPlayerHeld());
}

void RideAdHold::OnDestroy() {
    if (Passengers) {
        Passengers->OnPassengerTaken.Unsubscribe(takenToken_);
        Passengers->OnPassengerDelivered.Unsubscribe(deliveredToken_);
    }
    // The flag is static and outlives this component, so a hold left on would stay.
    Hold(false);
}

void RideAdHold::Hold(bool held) {
    RovaEvents::RovaEvents::holdAutoInterstitials = held;
}

}  // namespace content
