#pragma once
// An on-screen button that feeds several virtual buttons in turn: each press goes to the next
// configured name (starting with the second), its release to the same one.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/InputManager.h"
#include "platform/ui/PointerEvents.h"

namespace Dron {

class NotSimpleButton : public platform::Component,
                        public platform::IPointerDownHandler,
                        public platform::IPointerUpHandler {
  public:
    struct PlayerButton {
        std::string ButtonKey = "P1Button1";
    };

    // Registers one virtual button per entry.
    void OnEnable() override;
    // Unregisters them.
    void OnDisable() override;
    // Moves on to the next virtual button and presses it.
    void OnPointerDown(const platform::PointerEventData& e) override;
    // Releases the virtual button pressed last.
    void OnPointerUp(const platform::PointerEventData& e) override;
    // Flips testrand between 0 and 1 and answers the new value.
    int Combo();

    std::vector<PlayerButton> playerbutton;
    int CurrentButtonName = 0;
    std::vector<platform::VirtualButton> _virtualButton;
    int testrand = 0;
};

}  // namespace Dron
