#pragma once
// The garage's bonuses on server time: a daily coin bonus that pays itself each day of the world
// clock, and a gift of coins granted once on a date the remote configuration may move. Both pay
// through the drone's data and save it; without a world-clock answer neither pays.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform
namespace DronData {
class DronData;
}
namespace GameDev::DailyBonusManager {
class ConsumableBonusHandler;
class ConsumableBonusItem;
class DatedBonusItem;
}  // namespace GameDev::DailyBonusManager

namespace content {

// Reward ids and amounts of the two bonuses (the release date of the gift is the content's
// until the remote configuration names one under "offers" / "config" / "Contents" / GIFT_ID).
inline constexpr const char* DAILY_BONUS_ID = "daily_coins";
inline constexpr int DAILY_BONUS_COINS = 100;
inline constexpr const char* GIFT_ID = "gift_coins";
inline constexpr int GIFT_COINS = 250;
inline constexpr const char* GIFT_DATE = "01/08/2027 00:00";

// Lives on the "Bonuses" object of the city: owns the two bonuses and pays their rewards.
class CityBonuses : public platform::Component {
  public:
    // Pays the rewards into data from now on.
    void Bind(DronData::DronData* data);
    // The state line's "bonus" value: {"nextDaily": the next release in UTC or null before the
    // world clock answered, "paid": daily bonuses paid in this run}; without bonuses (before the
    // city is built) null and 0.
    static std::string StateJson(const CityBonuses* bonuses);
    // Daily bonuses paid since the city was built.
    int paid() const { return paid_; }

    // Hides the waiting line and shows the countdown once the world clock has answered.
    void Update() override;

    std::shared_ptr<GameDev::DailyBonusManager::ConsumableBonusItem> daily;
    std::shared_ptr<GameDev::DailyBonusManager::DatedBonusItem> gift;
    platform::Ref<GameDev::DailyBonusManager::ConsumableBonusHandler> dailyHandler;
    // Shown until the world clock answers: no bonus without it.
    platform::GameObject* waitingLine = nullptr;
    platform::GameObject* clockLines = nullptr;

  private:
    void Pay(int coins, bool isDaily);
    platform::Ref<DronData::DronData> data_;
    int paid_ = 0;
};

// Makes the world-clock manager of the launch, unless one exists: it asks once.
void StartWorldClock();
// The bonuses' object with their handlers, and their panel on the garage canvas.
CityBonuses* BuildBonuses(platform::GameObject* garageCanvas, DronData::DronData* data);

}  // namespace content
