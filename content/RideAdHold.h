#pragma once
// Holds the ads SDK's automatic interstitials where no ad may break in: while a group is on
// board (not even when the player pauses the ride and resumes after the network's delay), and
// for a new player (no delivery ever) until their first delivery has been paid and they have
// had three minutes of play. The ride's hold is taken in the same call that takes the group and
// given up in the same call that delivers it, so the finish panel's stop of the clock still
// reaches the ad network as ever; a group gone some other way, or the city going, gives it up.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Dron {
class ContentManager;
class PassengersController;
}  // namespace Dron

namespace content {

class RideAdHold : public platform::Component {
  public:
    // Seconds of play (the game's clock running in the city, no window or ad over it) a new
    // player has before an interstitial may come.
    static constexpr float NEW_PLAYER_PLAY_SECONDS = 180;

    platform::Ref<Dron::PassengersController> Passengers;
    platform::Ref<Dron::ContentManager> Manager;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool NewPlayerHeld() const;
    void Hold(bool held);
    bool riding_ = false;
    // Known once the saved progress is loaded: whether this player has never delivered.
    bool known_ = false, newPlayer_ = false;
    int delivered_ = 0;
    float played_ = 0;
    platform::EventToken takenToken_ = 0, deliveredToken_ = 0;
};

}  // namespace content
