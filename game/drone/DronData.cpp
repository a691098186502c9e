#include "game/drone/DronData.h"

#include <climits>

#include "game/drone/StoredValues.h"
#include "game/drone/UpgradePrices.h"
#include "platform/core/Debug.h"
#include "platform/prefs/Prefs.h"

namespace DronData {

using platform::Prefs;

namespace {

// The rating of a fresh install, which a stored rating that is not a number falls back to.
constexpr float kFreshRating = 1.0f;

}  // namespace

DronData::DronData() {
    // Adds colours in id order, so an id is also its index in garageColors; only yellow, id 1,
    // starts as bought.
    for (int id = 0; id < 6; ++id) garageColors.emplace_back(DronColor::FromId(id), id == 1);
}

void DronData::SaveData() {
    Prefs::SetInt("DronPassengers", achievments->totalPassengers);
    Prefs::SetInt("DronCoins", stats.Coins());
    Prefs::SetFloat("DronRating", stats.starRating);
    Prefs::SetInt("DronComfort", stats.comfort);
    Prefs::SetInt("DronCapacity", stats.capacity);
    Prefs::SetInt("DronColor", stats.color->ID());
    Prefs::SetInt("DronVelocity", physics.jetMaxVelocity);
    for (std::size_t i = 0; i < garageColors.size(); ++i)
        Prefs::SetInt("GarageColors" + std::to_string(i), garageColors[i].Purchased ? 1 : 0);
    // One commit for the drone's values and the prices: an upgrade changes a level, the coins
    // and a price together, and a process ended between two commits would keep the new level
    // at the old price (and the top level without its max flag).
    UpgradePrices::WriteData();
    Prefs::Save();
}

void DronData::LoadData() {
    platform::Debug::Log("DronData LoadData");
    UpgradePrices::LoadData();
    // Replaces the achievements object, so references taken from Achievments() earlier are no
    // longer valid.
    achievments = std::make_unique<DronAchievments>();
    achievments->totalPassengers = LoadIntInRange("DronPassengers", 0, 0, INT_MAX);
    // A negative balance would read as "not yet taken from the starting balance".
    stats.Coins(LoadIntInRange("DronCoins", stats.Coins(), 0, INT_MAX));
    stats.StarRating(LoadFloatInRange("DronRating", stats.starRating, DronStats::minStarValue,
                                      DronStats::maxStarValue, kFreshRating));
    stats.Comfort(
        LoadIntInRange("DronComfort", stats.comfort, DronStats::minValue, DronStats::maxValue));
    stats.Capasity(
        LoadIntInRange("DronCapacity", stats.capacity, DronStats::minValue, DronStats::maxValue));
    physics.JetMaxVelocity(
        LoadIntInRange("DronVelocity", 1, DronStats::minValue, DronStats::maxValue));
    int colorId = Prefs::GetInt("DronColor", 1);
    // With six colours, a stored 4 selects blue, while 6 or -1 falls back to 1.
    if (colorId < 0 || colorId >= static_cast<int>(garageColors.size())) {
        platform::Debug::LogWarning("Stored DronColor " + std::to_string(colorId) +
                                    " is not a garage colour; using the yellow body");
        colorId = 1;
    }
    stats.Color(garageColors[colorId].Color());
    for (std::size_t i = 0; i < garageColors.size(); ++i) {
        std::string key = "GarageColors" + std::to_string(i);
        // A missing key keeps the current flag, so yellow stays bought on a fresh install; a
        // stored value other than 1 counts as not bought.
        garageColors[i].Purchased = Prefs::GetInt(key, garageColors[i].Purchased ? 1 : 0) == 1;
    }
}

}  // namespace DronData
