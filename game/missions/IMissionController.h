#pragma once
// What the content manager asks of the mission controller.
#include "game/core/Modes.h"
#include "game/drone/DronEvents.h"

namespace Dron {

class IMissionController {
  public:
    virtual ~IMissionController() = default;
    // Raised when a question or finish panel opens (true) or closes (false).
    DronData::SenderEvent<ModalShowArgs> OnModal;
};

}  // namespace Dron
