/*
 * Turns a colour id, such as one read from settings, into its colour object.
 */
#include "game/drone/DronColor.h"

namespace DronData {

// Every call builds a new object, so compare colours by ID() and not by pointer.
std::shared_ptr<DronColor> DronColor::FromId(int id) {
    switch (id) {
        case 0:
            return std::make_shared<ColorMagenta>();
        case 1:
            return std::make_shared<ColorYellow>();
        case 2:
            return std::make_shared<ColorGreen>();
        case 3:
            return std::make_shared<ColorRed>();
        case 4:
            return std::make_shared<ColorBlue>();
        case 5:
            return std::make_shared<ColorBlack>();
        default:
            return nullptr;
    }
}

}  // namespace DronData
