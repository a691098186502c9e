#pragma once
// The faded transition's overlay: a full-screen black image whose alpha group fades in, holds
// while the next scene loads in the background, and fades out. Its object must survive scene
// loads (Undestroyable), because the fade-out runs on it in the new scene.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class CanvasGroup;
}

namespace Template {

class Dummy : public platform::Component {
  public:
    // The object's alpha group, fetched (or added, transparent) on first use.
    platform::CanvasGroup& Blackness();

    // Starts LoadScene as a routine on this overlay.
    void LoadSceneAsycn(const std::string& sceneName, std::function<void()> SceneCloseAction);
    // Fades in (opaque after one frame), runs SceneCloseAction, loads sceneName in the background
    // and waits for it, then fades out (clear one frame later).
    platform::Routine LoadScene(std::string sceneName, std::function<void()> SceneCloseAction);

    // When the object wakes: the overlay starts clear and lets clicks through.
    void Awake() override;

  private:
    platform::Ref<platform::CanvasGroup> blackness;
};

namespace Extensions {
// While the group's alpha is below 1: wait a frame, add 1. It blocks clicks from the start.
platform::Routine FadeInAsync(platform::Ref<platform::CanvasGroup> group);
// While the group's alpha is above 0: wait a frame, subtract 1. Clicks pass once it is clear.
platform::Routine FadeOutAsync(platform::Ref<platform::CanvasGroup> group);
}  // namespace Extensions

}  // namespace Template
