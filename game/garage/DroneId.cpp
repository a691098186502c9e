#include "game/garage/DroneId.h"

#include "platform/base/ClassState.h"

namespace Dron {

[[maybe_unused]] const bool kCurrentDronParamStateRegistered = platform::ClassState::Register(
    "CurrentDronParam", [] { CurrentDronParam::Mark = DroneMark::Default; });

namespace {
constexpr const char* kNames[] = {"Default", "MarkII", "MarkII_orvik", "MarkII_taxi", "Lambogrini"};
}

std::string DroneMarkName(DroneMark mark) {
    const int i = static_cast<int>(mark);
    return i >= 0 && i < 5 ? kNames[i] : "";
}

std::optional<DroneMark> DroneMarkFromName(const std::string& name) {
    for (int i = 0; i < 5; ++i)
        if (name == kNames[i]) return static_cast<DroneMark>(i);
    return std::nullopt;
}

}  // namespace Dron
