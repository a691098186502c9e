#pragma once
// Neighbours given in code, for a controller that is not to use the scene's SceneNavigation.
#include <string>
#include <utility>

#include "template/navigation/ISceneNavigation.h"

namespace Template {

class CustomNavigation : public ISceneNavigation {
  public:
    CustomNavigation(std::string nextScene, std::string previousScene)
        : CustomNext(std::move(nextScene)), CustomPrevious(std::move(previousScene)) {}

    std::string NextScene() const override { return CustomNext; }
    std::string PreviousScene() const override { return CustomPrevious; }

    std::string CustomNext;
    std::string CustomPrevious;
};

}  // namespace Template
