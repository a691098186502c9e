#pragma once
// The scene's neighbours as set in the scene; one is expected in each scene with a controller.
#include <string>

#include "platform/core/Component.h"
#include "template/navigation/ISceneNavigation.h"

namespace Template {

class SceneNavigation : public platform::Component, public ISceneNavigation {
  public:
    // The pseudo-scene whose transition quits the app.
    static inline const std::string Exit = "Exit";

    std::string NextScene() const override { return nextScene; }
    std::string PreviousScene() const override { return previousScene; }

    std::string nextScene;
    std::string previousScene;
};

}  // namespace Template
