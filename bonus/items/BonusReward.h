#pragma once
// What a bonus gives: an item of the game's catalogue and an amount. The bonus only raises the
// delivery hook; the game decides what the item adds to the player.
#include <string>

#include "platform/core/Event.h"

namespace GameDev::DailyBonusManager {

struct BonusReward {
    std::string id;
    int amount = 0;
    // Raised with this reward each time the bonus pays it.
    platform::Event<const BonusReward&> onDeliver;

    void Deliver() const { onDeliver.Invoke(*this); }
};

}  // namespace GameDev::DailyBonusManager
