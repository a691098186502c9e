/*
 * Formats dates, remaining times and reward amounts as fixed-layout texts for display, keeping no
 * state.
 */
#include "bonus/views/BonusTexts.h"

#include <cstdio>

namespace GameDev::DailyBonusManager {

std::string ReleaseDateText(const platform::DateTime& date) {
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", date.Month(), date.Day(),
                  date.Year(), date.Hour(), date.Minute(), date.Second());
    return text;
}

std::string RemainingTimeText(const platform::TimeSpan& left) {
    char text[64];
    // Two digits are a minimum: 1 day, 2 hours, 3 minutes and 4 seconds give "01d 02h 03m 04s",
    // while 100 days give "100d".
    std::snprintf(text, sizeof text, "%02dd %02dh %02dm %02ds", left.Days(), left.Hours(),
                  left.Minutes(), left.Seconds());
    return text;
}

std::string RewardText(int amount) {
    return "+" + std::to_string(amount);
}

}  // namespace GameDev::DailyBonusManager
