/*
 * Clears the static state of eight parts one after another, each through that part's own Reset.
 * Nothing is rebuilt here: the cooldown and MarkData are created again at their next use, so
 * references taken from them earlier must not be kept.
 */
#include "remote/interstitial/InterstitialReset.h"

#include "remote/interstitial/AcsInfoManager.h"
#include "remote/interstitial/BlockManager.h"
#include "remote/interstitial/InterstitialContainer.h"
#include "remote/interstitial/InterstitialEventManager.h"
#include "remote/interstitial/InterstitialManager.h"
#include "remote/interstitial/InterstitialTimerManager.h"
#include "remote/interstitial/Mark.h"
#include "remote/interstitial/MarkData.h"

namespace GameDev::InterstitialManager {

void ResetAll() {
    InterstitialEventManager::Reset();
    InterstitialTimerManager::Reset();
    InterstitialManager::Reset();
    InterstitialContainer::Reset();
    AcsInfoManager::Reset();
    Mark::Reset();
    BlockManager::Reset();
    MarkData::Reset();
}

}  // namespace GameDev::InterstitialManager
