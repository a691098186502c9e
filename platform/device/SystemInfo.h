#pragma once
// Facts about the device the game runs on: installed memory and the user's language.
#include <string_view>

#include "platform/device/SystemLanguage.h"

namespace platform {

class SystemInfo {
  public:
    // Installed memory in megabytes (from /proc/meminfo, read once), 0 when unknown.
    static int systemMemorySize();
    // Replaces the reported memory size (tests, device profiles).
    static void systemMemorySize(int megabytes);
    // The user's language from LC_ALL, LC_MESSAGES or LANG (first one set), read once.
    static SystemLanguage systemLanguage();
    // Replaces the reported language (tests, debug settings).
    static void systemLanguage(SystemLanguage language);

    // The MemTotal line of a /proc/meminfo text in megabytes; 0 when there is none.
    static int ParseMemTotalMegabytes(std::string_view meminfo);
    // Drops the overrides and cached readings, so the next call reads the device again.
    static void Reset();
};

}  // namespace platform
