#pragma once
// Drives the city's cars along their routes: each car is a navigation-mesh agent that heads for
// the next waypoint of its path once it is within one second's travel of the current one, so it
// never stops, and starts the path again after its last waypoint.
#include <vector>

#include "platform/base/Vector.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class NavMeshAgent;
class Transform;
}  // namespace platform

namespace Dron {

struct CarData {
    // The car.
    platform::Ref<platform::NavMeshAgent> Car;
    // Waypoints driven in order, then from the start again.
    std::vector<platform::Transform*> Path;
    // Index of the next waypoint to hand out.
    int nextPoint = 0;

    int NextPoint() const { return nextPoint; }
    // The position of Path[nextPoint]; advances nextPoint, wrapping to 0 after the last one.
    // A car without waypoints is given its own position.
    platform::Vector3 GetNextPoint();
};

class CarsController : public platform::Component {
  public:
    // Sends a car to its next waypoint.
    void MoveToNextPoint(CarData& car);

    // Sends every car to its first waypoint, then starts watching them.
    void Start() override;
    // Every frame, once started: a car within one second's travel of its destination is sent on.
    void Update() override;

    std::vector<CarData> CarsData;
    bool IsReady = false;
};

}  // namespace Dron
