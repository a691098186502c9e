#pragma once
// The time a bonus handler runs on: a moment it took (the service time, or the device's UTC time
// until the service answers) advanced by the real time since, so the device's clock never counts.
#include "platform/base/DateTime.h"
#include "platform/core/Time.h"

namespace GameDev::DailyBonusManager {

// Real seconds since the start, at full precision.
inline double RealSecondsNow() {
    return platform::Time::realtimeSinceStartupAsDouble();
}

// taken advanced by the real time since takenAt (real seconds since the start).
inline platform::DateTime AdvancedByRealTime(const platform::DateTime& taken, double takenAt) {
    return taken + platform::TimeSpan::FromSeconds(RealSecondsNow() - takenAt);
}

}  // namespace GameDev::DailyBonusManager
