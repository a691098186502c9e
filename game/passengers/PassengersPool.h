#pragma once
// The pool of passenger figures: made once from the scene's templates, sorted by group size,
// handed out to spawn points and taken back when a group boards.
#include <array>
#include <vector>

#include "game/passengers/IPassengersPool.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

namespace Dron {

// The templates of one group size.
struct PassengersList {
    std::vector<platform::Prefab> Passengers;
};

class PassengersPool : public platform::Component, public IPassengersPool {
  public:
    // Figures made per group size (one to four persons).
    static inline const std::array<int, 4> Counts = {11, 10, 5, 5};

    // Makes Counts[g] figures of each size from random templates of that size, parked and
    // inactive under the pool; reports ready, or failed when templates are missing or broken.
    void Init() override;
    IPassenger* GetPassenger(int passNumber, bool canExchange) override;
    void PutPassenger(IPassenger* pass) override;

    // Idle figures over all groups.
    int PassengersCount() const { return passengersCount; }

    // Index 0 = one person … index 3 = four persons.
    std::vector<PassengersList> GOPassengers;
    std::array<std::vector<IPassenger*>, 4> Passengers;

  private:
    void Fail(const std::string& error);
    int passengersCount = 0;
};

}  // namespace Dron
