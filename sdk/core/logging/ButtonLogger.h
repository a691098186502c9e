#pragma once
// The invisible button that opens the log console: the sixth click in a row raises the
// console's open request.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
}

namespace RovaLogging {

class ButtonLogger : public platform::Behaviour {
  public:
    // Clicks needed beyond this count raise the request (so six clicks open the console).
    static constexpr int COUNT_TAPS_TO_UNLOCK = 5;

    // enableImage is the scene's setting; it is read when the button is made.
    explicit ButtonLogger(bool enableImage = true) : enableImage(enableImage) {}

    // False leaves the button without a visible image (set in the scene).
    bool enableImage = true;
    // Clicks since the button was last enabled or raised the request.
    int currentCountTaps = 0;

    // When the button is made: wires OnClick to the object's button and, without enableImage,
    // makes the button's image fully transparent.
    void Awake() override;
    // The count restarts whenever the button is enabled.
    void OnEnable() override;
    // Unwires OnClick, so a button that outlives this component no longer counts into it.
    void OnDestroy() override;
    // The button's click handler.
    void OnClick();

  private:
    platform::Ref<platform::Button> button_;
    std::optional<platform::EventToken> clickToken_;
};

}  // namespace RovaLogging
