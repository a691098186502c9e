#include "sdk/core/logging/ButtonLogger.h"

#include "sdk/core/logging/RovaLoggerConsole.h"

namespace RovaLogging {

void ButtonLogger::OnEnable() {
    currentCountTaps = 0;
}

void ButtonLogger::OnClick() {
    if (++currentCountTaps > COUNT_TAPS_TO_UNLOCK) {
        currentCountTaps = 0;
        RovaLoggerConsole::rovaLoggerEnable = true;
    }
}

}  // namespace RovaLogging
