#pragma once
// What the template's finish and pause popups share: the Menu, Replay and Next buttons and the
// scene's GameController they navigate through.
#include <functional>

#include "platform/core/Ref.h"
#include "template/panels/PopupPanel.h"

namespace Template {

class GameController;

class LevelPopup : public PopupPanel {
  public:
    platform::Ref<platform::Button> Menu;
    platform::Ref<platform::Button> Replay;
    platform::Ref<platform::Button> Next;
    // The scene's controller; its neighbours are where Menu and Replay lead.
    platform::Ref<GameController> Controller;

  protected:
    // The popup's own wiring, then: Menu → the previous scene with the popup closed first (which
    // gives back the time scale); Replay → the next scene; Next → next (see the popups). A
    // missing button is a warning at PanelWarning and the others are still wired; a missing
    // Controller is a logged error and leaves the three unbound.
    void Navigation() override;
    // Binds Next; the two popups differ there.
    virtual void BindNext(GameController& controller) = 0;
};

}  // namespace Template
