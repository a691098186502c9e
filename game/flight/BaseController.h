#pragma once
// Base of the input controllers: each drives the drone only through IJetViewInput.
#include "game/flight/IJetViewInput.h"
#include "platform/core/Component.h"

namespace Dron {

class BaseController : public platform::Component {
  public:
    enum class ButtonTypes {
        ForwardButton = 0,
        BackButton = 1,
        LeftButton = 2,
        RightButton = 3,
        UpButton = 4
    };

    // Hands the controller the drone view and switches it on.
    virtual void InitController(IJetViewInput* input);
    // Switches it off and forgets the view.
    virtual void DisableController();
    virtual void SetActive(bool active);

    IJetViewInput* ViewInput() const { return viewInput; }

    // Pushes the drone for a direction button (ForwardButton to RightButton) and answers true;
    // any other number pushes nothing and answers false. rightSign is RightButton's sideways
    // push: +1 on the keyboard, -1 on the on-screen pad, whose sideways buttons are mirrored.
    bool MoveForButton(int num, float rightSign);

    IJetViewInput* viewInput = nullptr;
    bool IsEnabled = false;
    bool IsButtonPressed = false;
    ButtonTypes PressedButton = ButtonTypes::ForwardButton;
};

}  // namespace Dron
