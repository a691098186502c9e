#pragma once
// The plainest scene controller: a next and a back button, each a plain transition.
#include "platform/core/Ref.h"
#include "template/navigation/SceneController.h"

namespace Template {

class StandartSceneController : public SceneController {
  public:
    platform::Ref<platform::Button> NextButton;
    platform::Ref<platform::Button> BackButton;

  protected:
    // Back becomes BackButton; NextButton opens the next scene and Back the previous one. A
    // missing button is a logged warning.
    void Navigation() override;
};

}  // namespace Template
