/*
 * Stores the next release of a periodic bonus under its reward's id, so items with the same id
 * share one date. AddTime writes through the ReleaseDate setter, so scheduling a period also
 * notifies the date's listeners.
 */
#include "bonus/items/ConsumableBonusItem.h"

#include "bonus/time/DateTimePrefs.h"

namespace GameDev::DailyBonusManager {

platform::TimeSpan BonusDuration::DurationAsTimeSpan() const {
    switch (periodType) {
        case TimePeriod::Seconds:
            return platform::TimeSpan::FromSeconds(period);
        case TimePeriod::Minutes:
            return platform::TimeSpan::FromMinutes(period);
        case TimePeriod::Hours:
            return platform::TimeSpan::FromHours(period);
        case TimePeriod::Days:
            return platform::TimeSpan::FromDays(period);
    }
    // Reached only by a value outside the four units; the period is then zero.
    return {};
}

platform::DateTime ConsumableBonusItem::ReleaseDate() const {
    if (!reward) return platform::DateTime::MinValue();
    return DateTimePrefs::GetDateTime(START_DATE_KEY + reward->id, platform::DateTime::MinValue());
}

void ConsumableBonusItem::ReleaseDate(const platform::DateTime& value) {
    // An unchanged date skips the write but still raises the event below; without a reward nothing
    // is stored.
    if (reward && ReleaseDate() != value)
        DateTimePrefs::SetDateTime(START_DATE_KEY + reward->id, value);
    ChangeReleaseDate();
}

void ConsumableBonusItem::AddTime(const platform::DateTime& now) {
    ReleaseDate(now + bonusDuration.DurationAsTimeSpan());
}

}  // namespace GameDev::DailyBonusManager
