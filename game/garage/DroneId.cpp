/*
 * Converts drone marks to names and back through one table indexed by the mark's number.
 */
#include "game/garage/DroneId.h"

namespace Dron {

namespace {
// The order must follow DroneMark's values, and both loops' limit of 5 its length.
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
