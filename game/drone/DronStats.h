/*
 * Keeps the drone's state in public fields with three layers around them. The Add and Change
 * methods are the checked way in, the one-argument setters store what they are given, and the
 * fields can be written directly, which raises no event. DronPhysics follows the same pattern for
 * the speed level and borrows its limits from DronStats.
 */
#pragma once
// The drone's levels, rating, colour and coin balance, announcing every change.
#include "game/drone/IDronData.h"

namespace DronData {

class DronStats : public IDronStats {
  public:
    // Limits shared by capacity, comfort and the speed level. The top upgrade price is also built
    // from them: 300 + 90 * (10 - 1) = 1110, so changing a limit moves the range of accepted
    // stored prices.
    static constexpr int minValue = 1;
    static constexpr int maxValue = 10;
    static constexpr float minStarValue = 0.1f;
    static constexpr float maxStarValue = 5.0f;

    // Returns the member event itself, so subscribing through the reference attaches to this
    // object; the reference must not outlive it.
    SenderEvent<DronStatsChangedArgs>& OnDronStatsChanged() override { return onDronStatsChanged; }
    SenderEvent<CoinsSumChangedArgs>& OnCoinsSumChanged() override { return onCoinsSumChanged; }
    SenderEvent<CoinsSumChangedArgs>& OnUnableCoinSumChange() override {
        return onUnableCoinSumChange;
    }

    DronStatsChangedArgs GetStats() const override;
    CoinsSumChangedArgs GetCoins() override;
    void ChangeCoinsFor(int amount, QuesterPtr quester) override;
    void ChangeRatingFor(float amount) override;
    bool AddCapacity(int amount) override;
    bool AddComfort(int amount) override;
    // True when 0 < val ≤ 10.
    bool CheckRange(int val) const { return val > 0 && val <= maxValue; }

    // The live balance; the first read takes it from the starting balance `coins`.
    int Coins();
    // Raises no event, unlike ChangeCoinsFor. A negative value makes the next Coins() call start
    // again from `coins`.
    void Coins(int value) { _coins = value; }
    const std::shared_ptr<DronColor>& Color() const { return color; }
    void Color(std::shared_ptr<DronColor> value);
    float StarRating() const { return starRating; }
    void StarRating(float value);
    int Capasity() const { return capacity; }
    // Stores without a range check and raises the event; AddCapacity does the checking.
    void Capasity(int value);
    int Comfort() const { return comfort; }
    void Comfort(int value);

    std::shared_ptr<DronColor> color = std::make_shared<ColorYellow>();
    float starRating = 1;
    int capacity = 1;
    int comfort = 1;
    // Starting balance, consulted while _coins is negative.
    int coins = 400;

  private:
    void RaiseStatsChanged();

    // -1 marks a balance not yet taken; a real balance is never negative after ChangeCoinsFor, so
    // the two cannot be confused.
    int _coins = -1;
    SenderEvent<DronStatsChangedArgs> onDronStatsChanged;
    SenderEvent<CoinsSumChangedArgs> onCoinsSumChanged;
    SenderEvent<CoinsSumChangedArgs> onUnableCoinSumChange;
};

// Speed level and altitude limits of the drone.
class DronPhysics : public IDronPhysics {
  public:
    SenderEvent<DronPhysicsChangedArgs>& OnDronPhysicsChange() override {
        return onDronPhysicsChange;
    }
    DronPhysicsChangedArgs GetPhysics() const override {
        return DronPhysicsChangedArgs(jetMaxVelocity);
    }
    bool AddMaxSpeed(int amount) override;

    int JetMaxVelocity() const { return jetMaxVelocity; }
    // Raises the physics event but checks no range; AddMaxSpeed does that first.
    void JetMaxVelocity(int value);
    int JetMinAltitude() const { return jetMinAltitude; }
    // The altitude setters raise no event, so a reader has to ask for the current value.
    void JetMinAltitude(int value) { jetMinAltitude = value; }
    int JetMaxAltitude() const { return jetMaxAltitude; }
    void JetMaxAltitude(int value) { jetMaxAltitude = value; }

    int jetMaxVelocity = 1;
    int jetMinAltitude = 1;
    // JetView compares the drone's world height with this before it applies lift.
    int jetMaxAltitude = 10;

  private:
    SenderEvent<DronPhysicsChangedArgs> onDronPhysicsChange;
};

// Passengers delivered over all time.
class DronAchievments {
  public:
    int TotalPassengers() const { return totalPassengers; }
    void TotalPassengers(int value) { totalPassengers = value; }
    int totalPassengers = 0;
};

}  // namespace DronData
