/*
 * Clears static state only: setting a container's instance to null forgets that container but does
 * not destroy the component or its handler list.
 */
#include "bonus/BonusReset.h"

#include "bonus/AcsBonusDateParser.h"
#include "bonus/handlers/BonusHandlerContainers.h"
#include "bonus/time/DateTimeUTCRequestManager.h"

namespace GameDev::DailyBonusManager {

void ResetAll() {
    DateTimeUTCRequestManager::Reset();
    AcsBonusDateParser::Reset();
    ContainerConsumableBonusHandlers::instance = nullptr;
    ContainerDatedBonusHandlers::instance = nullptr;
}

}  // namespace GameDev::DailyBonusManager
