/*
 * Names a mode by its exact class: ModeADS gives "ModeADS", though its ToString answers "ADSMode";
 * null gives "".
 */
#include "game/core/Modes.h"

namespace Dron {

std::string ModeClassName(const ModePtr& mode) {
    if (!mode) return "";
    if (IsMode<ModeGame>(mode)) return "ModeGame";
    if (IsMode<ModeGarage>(mode)) return "ModeGarage";
    if (IsMode<ModeADS>(mode)) return "ModeADS";
    if (IsMode<ModeModalWindow>(mode)) return "ModeModalWindow";
    return "DefaultMode";
}

}  // namespace Dron
