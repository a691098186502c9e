#pragma once
// Shows the screen and camera that belong to the announced mode (play or garage).
#include <string>
#include <vector>

#include "game/core/Modes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"

namespace Dron {

class ContentManager;

// One mode's screen: the canvas to show and the object that carries its camera.
struct UIData {
    std::string UIModeName;
    platform::Ref<platform::Canvas> UICanvas;
    platform::Ref<platform::GameObject> ObjectCamera;
};

class UIController : public platform::Component {
  public:
    // Listens to the manager's mode announcements.
    void Init(ContentManager* cm);
    void HandleGameModeChange(const void* sender, const ChangeGameModeArgs& e);
    void SetActiveUI(int index, bool isActive);

    std::vector<UIData> ModeUI;
    platform::Ref<ContentManager> CM;
};

}  // namespace Dron
