#pragma once
// The world-clock service's answer. Only currentDateTime is used; the rest is kept as received.
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/DateTime.h"

struct ServerTime {
    std::string id;
    std::string currentDateTime;
    std::string utcOffset;
    bool isDayLightSavingsTime = false;
    std::string dayOfTheWeek;
    std::string timeZoneName;
    std::string currentFileTime;
    std::string ordinalDate;
    std::string serviceResponse;

    // The answer read from body; nothing when body is not a JSON object. Members of another
    // kind than expected are read as empty.
    static std::optional<ServerTime> FromJson(std::string_view body);
    // currentDateTime as a moment in UTC; nothing when it is missing or not a date-time.
    std::optional<platform::DateTime> CurrentUtc() const;
};
