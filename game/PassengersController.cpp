/*
 * Keeps the pool and manager handed over by Init, and marks the first run as over once passengers
 * are activated.
 */
#include "game/PassengersController.h"

#include "game/ContentManager.h"
#include "game/PassengersPool.h"

namespace Dron {

void PassengersController::Init(PassengersPool* pool, ContentManager* cm) {
    Pool = pool;
    CM = cm;
}

void PassengersController::SetActive() {
    ContentManager::IsFirstRun(false);
}

}  // namespace Dron
