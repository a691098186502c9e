/*
 * Hands each car one leg at a time: Start sends the first and opens Update, which sends the
 * following ones; each MoveToNextPoint uses up a waypoint.
 */
#include "game/scenery/CarsController.h"

#include "platform/core/Transform.h"
#include "platform/physics/NavMeshAgent.h"

namespace Dron {

platform::Vector3 CarData::GetNextPoint() {
    if (Path.empty() || nextPoint < 0 || nextPoint >= static_cast<int>(Path.size())) nextPoint = 0;
    platform::Transform* point = Path.empty() ? nullptr : Path[static_cast<std::size_t>(nextPoint)];
    // With three waypoints, index 2 is followed by (2 + 1) % 3 = 0. A null waypoint also advances
    // the index, and the car gets its own position for that leg.
    nextPoint = Path.empty() ? 0 : (nextPoint + 1) % static_cast<int>(Path.size());
    if (point) return point->position();
    return Car ? Car->transform().position() : platform::Vector3(0);
}

void CarsController::MoveToNextPoint(CarData& car) {
    if (!car.Car) return;
    car.Car->SetDestination(car.GetNextPoint());
}

void CarsController::Start() {
    for (CarData& car : CarsData) MoveToNextPoint(car);
    IsReady = true;
}

void CarsController::Update() {
    if (!IsReady) return;
    for (CarData& car : CarsData) {
        if (!car.Car || car.Path.empty()) continue;
        const float left = glm::length(car.Car->transform().position() - car.Car->destination());
        if (car.Car->speed() > left) MoveToNextPoint(car);
    }
}

}  // namespace Dron
