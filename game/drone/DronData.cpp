#include "game/drone/DronData.h"

#include "game/drone/UpgradePrices.h"
#include "platform/core/Debug.h"
#include "platform/prefs/Prefs.h"

namespace DronData {

using platform::Prefs;

DronData::DronData() {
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
    Prefs::Save();
    UpgradePrices::SaveData();
}

void DronData::LoadData() {
    platform::Debug::Log("DronData LoadData");
    UpgradePrices::LoadData();
    achievments = std::make_unique<DronAchievments>();
    achievments->totalPassengers = Prefs::GetInt("DronPassengers", 0);
    stats.Coins(Prefs::GetInt("DronCoins", stats.Coins()));
    stats.StarRating(Prefs::GetFloat("DronRating", stats.starRating));
    stats.Comfort(Prefs::GetInt("DronComfort", stats.comfort));
    stats.Capasity(Prefs::GetInt("DronCapacity", stats.capacity));
    physics.JetMaxVelocity(Prefs::GetInt("DronVelocity", 1));
    int colorId = Prefs::GetInt("DronColor", 1);
    if (colorId < 0 || colorId >= static_cast<int>(garageColors.size())) {
        platform::Debug::LogWarning("Stored DronColor " + std::to_string(colorId) +
                                    " is not a garage colour; using the yellow body");
        colorId = 1;
    }
    stats.Color(garageColors[colorId].Color());
    for (std::size_t i = 0; i < garageColors.size(); ++i) {
        std::string key = "GarageColors" + std::to_string(i);
        garageColors[i].Purchased = Prefs::GetInt(key, garageColors[i].Purchased ? 1 : 0) == 1;
    }
}

}  // namespace DronData
