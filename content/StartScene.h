#pragma once
// The game's start scene: a loading screen (title, progress) that opens the city in the
// background. The offer scheduler is made on the scene's second frame, so the loading screen
// is on screen before its configuration pass may block for the service's time-out.
#include <string>

#include "content/CityScene.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Dron {
class StartGame;
}

namespace content {

// Name of the start scene.
inline constexpr const char* SCENE_START = "start";

// Follows the city's load on the progress bar and makes the offer scheduler once the screen
// has been shown.
class LoadingScreen : public platform::Component {
  public:
    platform::Ref<Dron::StartGame> start;
    platform::Ref<platform::GameObject> fill;
    // What the scheduler is made with.
    CityRunOptions options;

    // Moves the bar; on the second frame, makes the scheduler.
    void Update() override;

  private:
    // Frames this screen has run; the scheduler is made on the second.
    int frames_ = 0;
};

// The loading screen opens firstScene (the city unless a developer asked for another).
void BuildStartScene(platform::Scene& scene, const CityRunOptions& options,
                     const std::string& firstScene);

}  // namespace content
