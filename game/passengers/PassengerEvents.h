#pragma once
// Argument records of the passenger controller's, the pool's and the spawn points' events.
// Passengers in them are the controller's: valid while the event is raised.
#include <functional>
#include <string>

#include "game/drone/DronEvents.h"

namespace platform {
class Collider;
}

namespace Dron {

class IPassenger;
class SpawnPoint;

class PassengerSpawnArgs {
  public:
    PassengerSpawnArgs(IPassenger* p, bool transit) : passenger(p), inTransit(transit) {}
    IPassenger* Passenger() const { return passenger; }
    // Whether a group was on board when this one appeared.
    bool InTransit() const { return inTransit; }
    IPassenger* passenger;
    bool inTransit;
};

class PassengerTakenArgs {
  public:
    explicit PassengerTakenArgs(IPassenger* p) : passenger(p) {}
    IPassenger* Passenger() const { return passenger; }
    IPassenger* passenger;
};

class PassengerDeliveredArgs {
  public:
    explicit PassengerDeliveredArgs(IPassenger* p) : passenger(p) {}
    IPassenger* Passenger() const { return passenger; }
    IPassenger* passenger;
};

// The drone has reached a waiting group; callback(true) takes them, callback(false) leaves them.
class NearPassengerArgs {
  public:
    NearPassengerArgs(IPassenger* p, std::function<void(bool)> cb)
        : passenger(p), callback(std::move(cb)) {}
    IPassenger* Passenger() const { return passenger; }
    const std::function<void(bool)>& Callback() const { return callback; }
    IPassenger* passenger;
    std::function<void(bool)> callback;
};

class PointEnterdArgs {
  public:
    PointEnterdArgs(platform::Collider* c, SpawnPoint* p) : eCollider(c), spawnPoint(p) {}
    platform::Collider* ECollider() const { return eCollider; }
    SpawnPoint* Point() const { return spawnPoint; }
    platform::Collider* eCollider;
    SpawnPoint* spawnPoint;
};

class PassPoolReadyArgs {};

class PassPoolFailedArgs {
  public:
    explicit PassPoolFailedArgs(std::string e) : error(std::move(e)) {}
    const std::string& Error() const { return error; }
    std::string error;
};

}  // namespace Dron
