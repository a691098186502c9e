#pragma once
// A game scene's controller: it names the scene's neighbours and answers the back key, and
// leaves what its buttons do to the game's own objects (the finish and pause popups bind
// through it).
#include <string>

#include "platform/core/Ref.h"
#include "template/navigation/SceneController.h"

namespace Template {

class GameController : public SceneController {
  public:
    platform::Ref<platform::Button> NextButton;
    platform::Ref<platform::Button> BackButton;

    // The navigation's next scene.
    std::string NextScene();
    // The navigation's previous scene.
    std::string BackScene();
    // Binds button to a transition to scene (see DefaultStartSettings::AddNavigation).
    void AddNavigation(platform::Button* button, const std::string& scene, bool async,
                       Action action);

  protected:
    // Back becomes BackButton; nothing else is bound.
    void Navigation() override;
};

}  // namespace Template
