#pragma once
// Holds the ads SDK's automatic interstitials while a group is on board, so no ad breaks into a
// ride: not even when the player pauses it and resumes after the network's delay has passed.
// The hold is taken in the same call that takes the group and given up in the same call that
// delivers it, so the finish panel's stop of the clock still reaches the ad network as ever;
// a group gone some other way, or the city going, gives it up too.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Dron {
class PassengersController;
}

namespace content {

class RideAdHold : public platform::Component {
  public:
    platform::Ref<Dron::PassengersController> Passengers;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Hold(bool held);
    bool holding_ = false;
    platform::EventToken taken_ = 0, delivered_ = 0;
};

}  // namespace content
