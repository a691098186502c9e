#pragma once
// Base of every scene controller: keeps the screen awake and binds buttons to scene
// transitions, plain, faded (through the scene's Dummy overlay) or quitting ("Exit").
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace platform {
class Button;
}

namespace Template {

class DefaultStartSettings : public platform::Component {
  public:
    // Runs before the scene is left; may be empty.
    using Action = std::function<void()>;

    // When the object wakes: the screen never sleeps while the app runs.
    void Awake() override;

    // Binds a click of button to a transition to sceneName: "Exit" logs "Application.Quit" and
    // quits (action is not run); otherwise action runs, then the scene loads, faded when async
    // and the scene has a Dummy (else plainly, with a logged error). A null button binds nothing.
    static void AddNavigation(platform::Button* button, const std::string& sceneName, bool async,
                              Action action);
    // Adds the click handler as it is.
    static void AddNavigation(platform::Button* button, std::function<void()> navigation);

  private:
    // A click runs action, then loads sceneName at once (at the end of the frame in play).
    static void SimpleTransition(platform::Button* button, const std::string& sceneName,
                                 Action action);
};

}  // namespace Template
