#pragma once
// The drone data's interfaces, as the screens, passengers and the drone view see them.
#include <vector>

#include "game/drone/DronEvents.h"

namespace DronData {

class DronSettings;
class DronAchievments;

class IDronStats {
  public:
    virtual ~IDronStats() = default;
    virtual SenderEvent<DronStatsChangedArgs>& OnDronStatsChanged() = 0;
    virtual SenderEvent<CoinsSumChangedArgs>& OnCoinsSumChanged() = 0;
    virtual SenderEvent<CoinsSumChangedArgs>& OnUnableCoinSumChange() = 0;
    // A snapshot of colour, rating, capacity and comfort.
    virtual DronStatsChangedArgs GetStats() const = 0;
    // The balance, with no quester.
    virtual CoinsSumChangedArgs GetCoins() = 0;
    // Adds amount (negative for a purchase); refused when the balance would drop below 0.
    virtual void ChangeCoinsFor(int amount, QuesterPtr quester) = 0;
    // Moves the rating by amount; a result outside 0.1–5.0 is dropped whole.
    virtual void ChangeRatingFor(float amount) = 0;
    virtual bool AddCapacity(int amount) = 0;
    virtual bool AddComfort(int amount) = 0;
};

class IDronPhysics {
  public:
    virtual ~IDronPhysics() = default;
    virtual SenderEvent<DronPhysicsChangedArgs>& OnDronPhysicsChange() = 0;
    virtual DronPhysicsChangedArgs GetPhysics() const = 0;
    virtual bool AddMaxSpeed(int amount) = 0;
};

class IDronData {
  public:
    virtual ~IDronData() = default;
    virtual IDronPhysics& IPhysics() = 0;
    virtual DronSettings& Settings() = 0;
    virtual IDronStats& IStats() = 0;
    virtual DronAchievments& Achievments() = 0;
    virtual std::vector<ColorData>& GarageColors() = 0;
    // Writes every value to the settings store and flushes it.
    virtual void SaveData() = 0;
    // Reads every value back (once, when the game scene starts); a stored value outside its
    // range loads at the nearest bound, a rating that is not a number as 1.
    virtual void LoadData() = 0;
};

}  // namespace DronData
