#pragma once
// Keeps its object across scene loads, one object per name: the first of a name survives for
// the process, and a later object of the same name destroys itself as it wakes. Each class has
// its own table of names. Put it on a root object.
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Template {

class Undestroyable : public platform::Component {
  public:
    // When the object wakes: keeps it, or destroys it when its name is already kept.
    void Awake() override;
    // Every frame: counts timer down; at 0, starts again from 1 and binds the object's canvas to
    // the scene's main camera. (The desktop canvases draw over the screen and need no camera,
    // so the binding is the countdown alone here.)
    void Update() override;

    // Seconds until the next camera binding.
    float timer = 1;

    // The kept objects by name.
    static std::map<std::string, platform::Ref<platform::Component>>& Table();
};

// The same without the camera binding.
class UndestroyableLight : public platform::Component {
  public:
    // When the object wakes: keeps it, or destroys it when its name is already kept.
    void Awake() override;

    // The kept objects by name.
    static std::map<std::string, platform::Ref<platform::Component>>& Table();
};

}  // namespace Template
