/*
 * Changes the drone's numbers and tells listeners. The Add methods and ChangeRatingFor check the
 * range first and then go through a setter, which stores the value and raises the event with a
 * fresh record. Coins take their own path: ChangeCoinsFor works on the live balance and raises one
 * of two events, for a change made or a change refused.
 */
#include "game/drone/DronStats.h"

#include <cstdint>

#include "platform/core/Debug.h"

namespace DronData {

DronStatsChangedArgs DronStats::GetStats() const {
    return DronStatsChangedArgs(color, starRating, capacity, comfort);
}

// Not const, because reading the balance may set it up on the first call.
CoinsSumChangedArgs DronStats::GetCoins() {
    return CoinsSumChangedArgs(Coins(), nullptr);
}

// A negative _coins means the balance was not taken yet. After the first read, later writes to
// `coins` no longer reach it.
int DronStats::Coins() {
    if (_coins < 0) _coins = coins;
    return _coins;
}

void DronStats::ChangeCoinsFor(int amount, QuesterPtr quester) {
    platform::Debug::Log("-----");
    platform::Debug::Log("Coins = " + std::to_string(Coins()));
    platform::Debug::Log("Amount = " + std::to_string(amount));
    platform::Debug::Log("-----");
    // Widen before adding so that a huge payment cannot wrap the balance around.
    long long next = static_cast<long long>(Coins()) + amount;
    // With a balance of 400 and an amount of -450, next is -50: nothing is stored, and the
    // listener gets 400 with the quester that asked.
    if (next < 0) {
        onUnableCoinSumChange.Invoke(this, CoinsSumChangedArgs(Coins(), quester));
        return;
    }
    if (next > INT32_MAX) {
        platform::Debug::LogWarning("Coin balance would overflow; change refused");
        onUnableCoinSumChange.Invoke(this, CoinsSumChangedArgs(Coins(), quester));
        return;
    }
    // Stored before the event is raised, so a listener that calls Coins() already reads the new
    // balance.
    _coins = static_cast<int>(next);
    onCoinsSumChanged.Invoke(this, CoinsSumChangedArgs(_coins, quester));
}

void DronStats::ChangeRatingFor(float amount) {
    float r = starRating + amount;
    // A rating of 4.9 raised by 0.2 stays at 4.9 and raises no event; it is not cut to 5.0.
    if (!(r >= minStarValue && r <= maxStarValue)) return;  // NaN is in no range
    StarRating(r);
}

bool DronStats::AddCapacity(int amount) {
    int n = capacity + amount;
    if (n < minValue || n > maxValue) return false;
    Capasity(n);
    return true;
}

bool DronStats::AddComfort(int amount) {
    int n = comfort + amount;
    if (n < minValue || n > maxValue) return false;
    Comfort(n);
    return true;
}

void DronStats::RaiseStatsChanged() {
    onDronStatsChanged.Invoke(this, GetStats());
}

void DronStats::Color(std::shared_ptr<DronColor> value) {
    color = std::move(value);
    RaiseStatsChanged();
}
void DronStats::StarRating(float value) {
    starRating = value;
    RaiseStatsChanged();
}
void DronStats::Capasity(int value) {
    capacity = value;
    RaiseStatsChanged();
}
void DronStats::Comfort(int value) {
    comfort = value;
    RaiseStatsChanged();
}

bool DronPhysics::AddMaxSpeed(int amount) {
    int n = jetMaxVelocity + amount;
    if (n < DronStats::minValue || n > DronStats::maxValue) return false;
    JetMaxVelocity(n);
    return true;
}

void DronPhysics::JetMaxVelocity(int value) {
    jetMaxVelocity = value;
    onDronPhysicsChange.Invoke(this, DronPhysicsChangedArgs(value));
}

}  // namespace DronData
