#include "template/utils/Utils.h"

#include "platform/core/Debug.h"
#include "platform/ui/Scrollbar.h"

namespace Template {

void Utils::ResetDebugLevel() {
    DebugLevel = DefaultDebugLevel;
}

void Utils::PrintSimpleMessage(const std::string& message, int level) {
    if (DebugLevel < level) return;
    platform::Debug::Log("log(" + std::to_string(level) + "): " + message);
}

void Utils::PrintWarningMessage(const std::string& message, int level) {
    if (DebugLevel < level) return;
    platform::Debug::LogWarning("LogWarning(" + std::to_string(level) + "): " + message);
}

void Utils::PrintErrorMessage(const std::string& message) {
    platform::Debug::LogError(message);
}

float Utils::NormalEuler(float value) {
    return value >= 180.0f ? value - 360.0f : value;
}

void Utils::TouchScroll(platform::Scrollbar* Scroll, float value) {
    if (Scroll) Scroll->onValueChanged.Invoke(value);
}

}  // namespace Template
