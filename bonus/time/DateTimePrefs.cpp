/*
 * Splits a date-time into seven integer settings and rebuilds it from them. Both methods walk the
 * same suffix table by index, so reading and writing agree on the keys.
 */
#include "bonus/time/DateTimePrefs.h"

#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/prefs/Prefs.h"

namespace {

// The order must match the arrays in both methods and the DateTime constructor's arguments.
constexpr const char* kParts[] = {".year",   ".month",  ".day",        ".hour",
                                  ".minute", ".second", ".millisecond"};

}  // namespace

platform::DateTime DateTimePrefs::GetDateTime(const std::string& key,
                                              const platform::DateTime& defaultValue) {
    const int defaults[] = {defaultValue.Year(),       defaultValue.Month(),  defaultValue.Day(),
                            defaultValue.Hour(),       defaultValue.Minute(), defaultValue.Second(),
                            defaultValue.Millisecond()};
    int parts[7];
    // Defaults apply part by part: with only ".year" stored as 2024 and a default of 2020-05-06,
    // the date becomes 2024-05-06.
    for (int i = 0; i < 7; ++i) parts[i] = platform::Prefs::GetInt(key + kParts[i], defaults[i]);
    // Parts valid alone can clash, such as a stored month 2 with a default day 31.
    try {
        return platform::DateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5],
                                  parts[6], platform::DateTimeKind::Utc);
    } catch (const std::out_of_range&) {
        platform::Debug::LogError("DateTimePrefs: the parts stored under \"" + key +
                                  "\" make no date; the default is used");
        return defaultValue;
    }
}

void DateTimePrefs::SetDateTime(const std::string& key, const platform::DateTime& value) {
    // Parts are written without conversion but read back as UTC, so value must already be in UTC.
    const int parts[] = {value.Year(),   value.Month(),  value.Day(),        value.Hour(),
                         value.Minute(), value.Second(), value.Millisecond()};
    for (int i = 0; i < 7; ++i) platform::Prefs::SetInt(key + kParts[i], parts[i]);
    platform::Prefs::Save();
}
