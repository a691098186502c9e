#pragma once
// A scene's two neighbours, as its controller binds buttons to them.
#include <string>

namespace Template {

class ISceneNavigation {
  public:
    virtual ~ISceneNavigation() = default;
    // The scene that "forward" buttons open.
    virtual std::string NextScene() const = 0;
    // The scene that the back button opens; "Exit" quits the app.
    virtual std::string PreviousScene() const = 0;
};

}  // namespace Template
