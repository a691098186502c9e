#pragma once
// A periodic bonus: due at its release date, then due again one period after each payment.
// The release date is kept in the settings store under "StartDate" + the reward's id.
#include <memory>

#include "bonus/items/AbstractBonusItem.h"
#include "bonus/items/BonusReward.h"

namespace GameDev::DailyBonusManager {

enum class TimePeriod { Seconds, Minutes, Hours, Days };

struct BonusDuration {
    TimePeriod periodType = TimePeriod::Days;
    int period = 1;
    // period in its unit.
    platform::TimeSpan DurationAsTimeSpan() const;
};

class ConsumableBonusItem : public AbstractBonusItem {
  public:
    static constexpr const char* START_DATE_KEY = "StartDate";

    const BonusDuration& Duration() const { return bonusDuration; }
    // The saved release date; the earliest moment when nothing is saved or there is no reward,
    // so a new bonus is due at once.
    platform::DateTime ReleaseDate() const override;
    // Saves the date when it differs from the saved one, then raises onChangeReleaseDate.
    void ReleaseDate(const platform::DateTime& value) override;
    // Schedules the next release one duration after now.
    void AddTime(const platform::DateTime& now);

    BonusDuration bonusDuration;
    std::shared_ptr<BonusReward> reward;
};

}  // namespace GameDev::DailyBonusManager
