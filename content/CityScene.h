#pragma once
// Builds the game scene "city" from the layout in the assets, with the run's choice of pilot.
#include <functional>
#include <string>

#include "content/CityTraffic.h"

namespace platform {
class Scene;
}

namespace content {

class CityHandle;
class InputPlayer;
class InputRecorder;

// How a city is flown, fixed when the scene is registered.
struct CityRunOptions {
    bool autopilot = false;
    InputRecorder* recorder = nullptr;  // writes the autopilot's actions
    InputPlayer* player = nullptr;      // replays recorded actions instead of flying
    // Opens the passenger flow after the first frame (a run without a first offer window).
    bool groupAtStart = false;
    // Samples the run's economy for a report (the handle's Report()).
    bool report = false;
    // Cars in the streets (benchmarks weigh the traffic by running without it).
    int cars = CITY_CARS;
    // Receives the city's handle once the scene is built.
    std::function<void(CityHandle&)> built;
};

// The city's plan in the assets folder.
std::string CityLayoutPath();

void BuildCity(platform::Scene& scene, const CityRunOptions& options);

}  // namespace content
