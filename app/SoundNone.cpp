#include "app/FrontEnd.h"

namespace app {

// Without a sound backend in the build the game plays silently.
bool OpenSound() {
    return false;
}

void CloseSound() {}

}  // namespace app
