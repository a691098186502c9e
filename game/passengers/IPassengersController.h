#pragma once
// What the missions, the map and the screens ask of the passenger controller.
#include "game/passengers/PassengerEvents.h"
#include "platform/base/TimeSpan.h"

namespace Dron {

class ContentManager;
class IPassengersPool;

class IPassengersController {
  public:
    virtual ~IPassengersController() = default;
    // A group appeared at a spawn point.
    DronData::SenderEvent<PassengerSpawnArgs> OnPassengerSpawn;
    // The player took a group on board.
    DronData::SenderEvent<PassengerTakenArgs> OnPassengerTaken;
    // The group on board reached its destination.
    DronData::SenderEvent<PassengerDeliveredArgs> OnPassengerDelivered;
    // The drone reached a waiting group; the answer goes to the args' callback.
    DronData::SenderEvent<NearPassengerArgs> OnNearPassenger;

    // Groups now waiting.
    virtual int TotalAwait() const = 0;
    // A group is on board.
    virtual bool InTransit() const = 0;
    // Time left to the next timed spawn.
    virtual platform::TimeSpan TimeToNew() const = 0;
    // Called by the content manager once its other parts are ready.
    virtual void Init(IPassengersPool* pool, ContentManager* cm) = 0;
    // Places one group of up to passCount persons at a free spawn point.
    virtual void SpawnPassenger(int passCount) = 0;
};

}  // namespace Dron
