/*
 * Turns fractional counts of units into ticks by way of seconds, so rounding to milliseconds
 * happens in one place.
 */
#include "platform/base/TimeSpan.h"

#include <cmath>

namespace platform {

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // 1.5 gives 1500 ms, then 15,000,000 ticks.
    return TimeSpan(static_cast<std::int64_t>(std::llround(seconds * 1000.0)) *
                    TicksPerMillisecond);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromSeconds(minutes * 60.0);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromSeconds(hours * 3600.0);
}
TimeSpan TimeSpan::FromDays(double days) {
    return FromSeconds(days * 86400.0);
}

}  // namespace platform
