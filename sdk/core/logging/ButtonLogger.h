#pragma once
// The invisible button that opens the log console: the sixth click in a row raises the
// console's open request.
#include "platform/core/Component.h"

namespace RovaLogging {

class ButtonLogger : public platform::Behaviour {
  public:
    // Clicks needed beyond this count raise the request (so six clicks open the console).
    static constexpr int COUNT_TAPS_TO_UNLOCK = 5;

    // False leaves the button without a visible image (set in the scene).
    bool enableImage = true;
    // Clicks since the button was last enabled or raised the request.
    int currentCountTaps = 0;

    // The count restarts whenever the button is enabled.
    void OnEnable() override;
    // The button's click handler.
    void OnClick();
};

}  // namespace RovaLogging
