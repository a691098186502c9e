/*
 * Counts clicks on the object's button and, once the count passes the limit, sets
 * RovaLoggerConsole::rovaLoggerEnable, which the console acts on in OnGUI.
 */
#include "sdk/core/logging/ButtonLogger.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "sdk/core/logging/RovaLoggerConsole.h"

namespace RovaLogging {

void ButtonLogger::Awake() {
    if (!enableImage) {
        if (auto* image = gameObject().GetComponent<platform::Image>()) image->color.a = 0;
    }
    auto* button = gameObject().GetComponent<platform::Button>();
    if (!button) {
        platform::Debug::LogWarning("ButtonLogger: no button on " + gameObject().name() +
                                    "; the console cannot be opened from it");
        return;
    }
    button_ = button;
    clickToken_ = button->onClick.Subscribe([this] { OnClick(); });
}

void ButtonLogger::OnEnable() {
    currentCountTaps = 0;
}

void ButtonLogger::OnDestroy() {
    // The token is empty when Awake found no button, and the button may be gone before this
    // component, so both are tested.
    if (clickToken_)
        if (platform::Button* button = button_.get()) button->onClick.Unsubscribe(*clickToken_);
    clickToken_.reset();
    button_.reset();
}

void ButtonLogger::OnClick() {
    // Raised before the test: the fifth click compares 5 > 5, the sixth 6 > 5.
    if (++currentCountTaps > COUNT_TAPS_TO_UNLOCK) {
        currentCountTaps = 0;
        RovaLoggerConsole::rovaLoggerEnable = true;
    }
}

}  // namespace RovaLogging
