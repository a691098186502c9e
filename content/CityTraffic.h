#pragma once
// The city's traffic and scenery: a navigation mesh over the streets, cars that drive routes on
// it, fans on roofs, beacons on the tallest buildings, the turning sun, the street ambience and a
// burst of sparkles at the start that removes itself.
#include "content/CityLayout.h"

namespace platform {
class AudioSource;
class GameObject;
}  // namespace platform
namespace Dron {
class CarsController;
}

namespace content {

struct Traffic {
    platform::GameObject* root = nullptr;
    Dron::CarsController* cars = nullptr;
    // False when the streets' mesh could not be built: the cars stand parked.
    bool driving = false;
};

// How far around the drone's start the traffic reaches, in cells: the mesh covers at most a
// square of this side, so a large city starts as fast as a small one.
inline constexpr int TRAFFIC_AREA_CELLS = 40;
// Cars in the city (fewer when its streets have no room for them).
inline constexpr int CITY_CARS = 20;

// Builds the streets' mesh and the cars; the routes come from a generator seeded from the
// game's random numbers without drawing from them, so a run's passengers stay as they were.
Traffic BuildTraffic(const CityLayout& city, int carCount = CITY_CARS);
// Fans, beacons, the sun's rotator (on world's child "Sun"), ambience and the start sparkles.
// Returns the street ambience, silent until the game starts it.
platform::AudioSource* BuildScenery(const CityLayout& city, platform::GameObject* world);

}  // namespace content
