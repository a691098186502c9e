#pragma once
// One date-time kept in the settings store as seven integers (key + ".year", ".month", ".day",
// ".hour", ".minute", ".second", ".millisecond"), so each part can be read and mended alone.
#include <string>

#include "platform/base/DateTime.h"

class DateTimePrefs {
  public:
    // The stored moment (UTC); each missing part is taken from defaultValue. Parts that do not
    // make a calendar date together are logged and give defaultValue.
    static platform::DateTime GetDateTime(const std::string& key,
                                          const platform::DateTime& defaultValue);
    // Stores the seven parts and flushes the store.
    static void SetDateTime(const std::string& key, const platform::DateTime& value);
};
