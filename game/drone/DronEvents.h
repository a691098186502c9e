/*
 * Carries drone values to listeners as records filled in the constructor and read through getters.
 * The same records also serve as return values of the stats, coins and physics queries, so one
 * type covers both asking and being told.
 */
#pragma once
// Argument records of the drone data's events, raised as (sender, arguments).
#include <memory>

#include "game/core/SenderEvent.h"
#include "game/drone/DronColor.h"
#include "game/drone/Questers.h"

namespace DronData {

class DronStatsChangedArgs {
  public:
    DronStatsChangedArgs(std::shared_ptr<DronColor> c, float rating, int cap, int comf)
        : color(std::move(c)), starRating(rating), capacity(cap), comfort(comf) {}
    // The reference lasts only as long as the record; copy the pointer to keep the colour longer.
    const std::shared_ptr<DronColor>& Color() const { return color; }
    float StarRating() const { return starRating; }
    int Capacity() const { return capacity; }
    int Comfort() const { return comfort; }

  private:
    std::shared_ptr<DronColor> color;
    float starRating;
    int capacity;
    int comfort;
};

class CoinsSumChangedArgs {
  public:
    CoinsSumChangedArgs(int c, QuesterPtr q) : coins(c), quester(std::move(q)) {}
    int Coins() const { return coins; }
    const QuesterPtr& Quester() const { return quester; }

  private:
    int coins;
    // May be null, for which IsQuester answers false whatever the tag.
    QuesterPtr quester;
};

class DronPhysicsChangedArgs {
  public:
    explicit DronPhysicsChangedArgs(int v) : maxVelocity(v) {}
    int MaxVelocity() const { return maxVelocity; }

  private:
    int maxVelocity;
};

}  // namespace DronData
