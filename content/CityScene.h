#pragma once
// Builds the game scene "city" from the layout in the assets, with the run's choice of pilot.
namespace platform {
class Scene;
}

namespace content {

class CityLayout;
class InputPlayer;
class InputRecorder;

// How the next city is flown; the program sets it from its command line before loading.
struct CityRunOptions {
    bool autopilot = false;
    InputRecorder* recorder = nullptr;  // writes the autopilot's actions
    InputPlayer* player = nullptr;      // replays recorded actions instead of flying
};
CityRunOptions& CityOptions();

// The layout of the city last built.
const CityLayout& CurrentCity();

void BuildCity(platform::Scene& scene);

}  // namespace content
