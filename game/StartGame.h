#pragma once
// The start scene's script: opens the game scene in the background and hides the banner, and
// tells a loading screen how far the opening has come.
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace platform {
class AsyncOperation;
}

namespace Dron {

class StartGame : public platform::Component {
  public:
    // The name of the game scene.
    static inline const char* const SCENE_CITY = "city";

    // Gives back the player's volumes if an offer window muted them and the game never got to
    // restore them, before any sound of the next scene reads them.
    void Awake() override;
    // Begins loading sceneName in the background and hides the banner.
    void Start() override;

    // The scene the start opens: the city, unless a developer asked for another.
    std::string sceneName = SCENE_CITY;

    // How far the load has come, 0 before it began and 1 once it is done.
    float Progress() const;
    // Whether the game scene has finished loading.
    bool IsDone() const;

  private:
    std::shared_ptr<platform::AsyncOperation> loading_;
};

}  // namespace Dron
