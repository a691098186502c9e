#pragma once
// The pool of passenger figures, sorted by group size.
#include "game/passengers/PassengerEvents.h"

namespace Dron {

class IPassenger;

class IPassengersPool {
  public:
    virtual ~IPassengersPool() = default;
    // Raised once every figure has been made.
    DronData::SenderEvent<PassPoolReadyArgs> OnPassPoolReady;
    // Raised when the figures cannot be made; no figures are handed out for a broken set.
    DronData::SenderEvent<PassPoolFailedArgs> OnPassPoolFailed;

    // Makes the figures from the templates.
    virtual void Init() = 0;
    // An idle figure of passNumber persons (at most 4); with canExchange a smaller group when
    // none of that size is idle. Null when nothing fits.
    virtual IPassenger* GetPassenger(int passNumber, bool canExchange) = 0;
    // Takes a figure back off the street.
    virtual void PutPassenger(IPassenger* pass) = 0;
};

}  // namespace Dron
