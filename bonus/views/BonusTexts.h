#pragma once
// Every text the bonus views write, in one place, so that they can be taken from a string table.
#include <string>

#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

namespace GameDev::DailyBonusManager {

// The release date: "MM/DD/YYYY hh:mm:ss" (month, day, year, hour, minute, second).
std::string ReleaseDateText(const platform::DateTime& date);
// The remaining time: "DDd HHh MMm SSs".
std::string RemainingTimeText(const platform::TimeSpan& left);
// The reward: "+" and the amount.
std::string RewardText(int amount);

}  // namespace GameDev::DailyBonusManager
