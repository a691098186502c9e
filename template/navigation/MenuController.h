#pragma once
// A menu scene's controller: the play button opens the next scene (faded when asked), the back
// button the previous one (with "Exit" it quits).
#include "platform/core/Ref.h"
#include "template/navigation/SceneController.h"

namespace Template {

class MenuController : public SceneController {
  public:
    // Must be set.
    platform::Ref<platform::Button> PlayButton;
    // Fade through the scene's Dummy overlay instead of a plain load.
    bool IsAsyncTransition = false;

  protected:
    // PlayButton → next scene (faded or plain); Back → previous scene (plain). A missing
    // PlayButton throws ArgumentNullException("PlayButton").
    void Navigation() override;
};

}  // namespace Template
