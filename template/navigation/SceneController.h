#pragma once
// A scene's controller: finds the scene's navigation, binds its buttons once when it wakes,
// and answers the device's back key (Escape) — the one place the template reads that key: it
// closes the newest open panel, or, with none open, acts as the scene's back button.
#include <functional>
#include <memory>

#include "platform/core/Ref.h"
#include "template/navigation/DefaultStartSettings.h"
#include "template/navigation/ISceneNavigation.h"

namespace platform {
class Button;
}

namespace Template {

class SceneNavigation;

class SceneController : public DefaultStartSettings {
  public:
    // The scene's navigation, found on first use and kept: the active SceneNavigation of the
    // scene (with several, the first, after a logged error). None logs an error and throws
    // NullReferenceException naming "sceneNavigation".
    ISceneNavigation& Navigator();
    // Uses this navigation instead of the scene's (a CustomNavigation, say).
    void Navigator(std::shared_ptr<ISceneNavigation> navigation);

    // When the object wakes: keeps the screen awake, makes a "BackButton" object when Back is
    // not set, then binds the buttons (Navigation()).
    void Awake() override;
    // Every frame: a released back key closes the newest panel, or clicks Back when none is
    // open. With no Back (a controller that cleared it) the key is ignored, and so it is while
    // the key is held elsewhere (see BackKeyHeldElsewhere).
    void Update() override;

    // Lets something drawn over every scene (the game's ads overlay, say) keep the back key:
    // while held() answers true, no controller acts on the key. An empty function clears it.
    static void BackKeyHeldElsewhere(std::function<bool()> held);

    // The scene's back button.
    platform::Ref<platform::Button> Back;

  protected:
    // Binds the controller's buttons; runs once, when the object wakes.
    virtual void Navigation() = 0;

  private:
    std::shared_ptr<ISceneNavigation> custom_;
    platform::Ref<SceneNavigation> found_;
    bool looked_ = false;
};

}  // namespace Template
