#include "game/drone/UpgradePrices.h"

#include "platform/prefs/Prefs.h"

namespace DronData {

using platform::Prefs;

void UpgradePrices::SaveData() {
    Prefs::SetInt("SpeedUp", speedUpgrade);
    Prefs::SetInt("CapacityUp", capacityUpgrade);
    Prefs::SetInt("ComfortUp", comfortUpgrade);
    Prefs::SetInt("IsMaxSpeed", isMaxSpeed ? 1 : 0);
    Prefs::SetInt("IsMaxComfort", isMaxComfort ? 1 : 0);
    Prefs::SetInt("IsMaxCapacity", isMaxCapacity ? 1 : 0);
    Prefs::Save();
}

void UpgradePrices::LoadData() {
    speedUpgrade = Prefs::GetInt("SpeedUp", speedUpgrade);
    capacityUpgrade = Prefs::GetInt("CapacityUp", capacityUpgrade);
    comfortUpgrade = Prefs::GetInt("ComfortUp", comfortUpgrade);
    isMaxSpeed = Prefs::GetInt("IsMaxSpeed", isMaxSpeed ? 1 : 0) == 1;
    isMaxComfort = Prefs::GetInt("IsMaxComfort", isMaxComfort ? 1 : 0) == 1;
    isMaxCapacity = Prefs::GetInt("IsMaxCapacity", isMaxCapacity ? 1 : 0) == 1;
}

void UpgradePrices::Reset() {
    colorUpgrade = speedUpgrade = capacityUpgrade = comfortUpgrade = 300;
    isMaxSpeed = isMaxCapacity = isMaxComfort = false;
}

}  // namespace DronData
