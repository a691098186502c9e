#pragma once
// Messages, the question and finish panels, and the modal notice of a ride.
#include "game/DronEvents.h"
#include "game/IPassengersController.h"
#include "game/Modes.h"
#include "platform/core/Component.h"

namespace Dron {

class ContentManager;

class MissionController : public platform::Component, public IMissionController {
  public:
    // Called by the content manager at the start of the game scene.
    void Init(ContentManager* cm) { CM = cm; }
    // Raised when a modal panel opens (true) or closes (false).
    DronData::SenderEvent<ModalShowArgs> OnModal;
    ContentManager* CM = nullptr;
};

}  // namespace Dron
