#include "game/drone/UpgradePrices.h"

#include "game/drone/DronStats.h"
#include "game/drone/StoredValues.h"
#include "platform/base/ClassState.h"
#include "platform/prefs/Prefs.h"

namespace DronData {

using platform::Prefs;

namespace {

// What the price stands at once every step to the top level is bought. A stored price outside
// the reachable ones could make a purchase pay the player (below zero) or overflow.
constexpr int kTopPrice = UpgradePrices::startPrice +
                          UpgradePrices::priceStep * (DronStats::maxValue - DronStats::minValue);

int LoadPrice(const std::string& key, int current) {
    return LoadIntInRange(key, current, UpgradePrices::startPrice, kTopPrice);
}

}  // namespace

void UpgradePrices::SaveData() {
    WriteData();
    Prefs::Save();
}

void UpgradePrices::WriteData() {
    Prefs::SetInt("SpeedUp", speedUpgrade);
    Prefs::SetInt("CapacityUp", capacityUpgrade);
    Prefs::SetInt("ComfortUp", comfortUpgrade);
    Prefs::SetInt("IsMaxSpeed", isMaxSpeed ? 1 : 0);
    Prefs::SetInt("IsMaxComfort", isMaxComfort ? 1 : 0);
    Prefs::SetInt("IsMaxCapacity", isMaxCapacity ? 1 : 0);
}

void UpgradePrices::LoadData() {
    speedUpgrade = LoadPrice("SpeedUp", speedUpgrade);
    capacityUpgrade = LoadPrice("CapacityUp", capacityUpgrade);
    comfortUpgrade = LoadPrice("ComfortUp", comfortUpgrade);
    isMaxSpeed = Prefs::GetInt("IsMaxSpeed", isMaxSpeed ? 1 : 0) == 1;
    isMaxComfort = Prefs::GetInt("IsMaxComfort", isMaxComfort ? 1 : 0) == 1;
    isMaxCapacity = Prefs::GetInt("IsMaxCapacity", isMaxCapacity ? 1 : 0) == 1;
}

void UpgradePrices::Reset() {
    colorUpgrade = 300;
    speedUpgrade = capacityUpgrade = comfortUpgrade = startPrice;
    isMaxSpeed = isMaxCapacity = isMaxComfort = false;
}
[[maybe_unused]] const bool kUpgradePricesStateRegistered =
    platform::ClassState::Register("UpgradePrices", &UpgradePrices::Reset);

}  // namespace DronData
