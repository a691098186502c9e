/*
 * Reports installed memory and the user's language, reading each from the system on first request
 * and keeping it. An override goes into the same slot as a reading, so it also prevents the read
 * until Reset empties both.
 */
#include "platform/device/SystemInfo.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/base/ClassState.h"
#include "platform/core/Debug.h"

namespace platform {

namespace {

struct State {
    // Empty means not read yet. A stored 0 means unknown and is kept too, so a failed read is
    // neither repeated nor logged again on each call.
    std::optional<int> memory;
    std::optional<SystemLanguage> language;
};
State& S() {
    static State s;
    return s;
}

int ReadMemory() {
    std::ifstream in("/proc/meminfo");
    if (!in) {
        Debug::LogWarning("SystemInfo: /proc/meminfo is not readable; memory size is unknown");
        return 0;
    }
    std::stringstream text;
    text << in.rdbuf();
    int mb = SystemInfo::ParseMemTotalMegabytes(text.str());
    if (mb == 0) Debug::LogWarning("SystemInfo: no MemTotal in /proc/meminfo");
    return mb;
}

SystemLanguage ReadLanguage() {
    // POSIX precedence for the language of messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. The first non-empty one decides, even if its language
        // is not recognized.
        if (value && *value) return LanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

}  // namespace

int SystemInfo::systemMemorySize() {
    auto& s = S();
    if (!s.memory) s.memory = ReadMemory();
    return *s.memory;
}

void SystemInfo::systemMemorySize(int megabytes) {
    S().memory = megabytes;
}

SystemLanguage SystemInfo::systemLanguage() {
    auto& s = S();
    if (!s.language) s.language = ReadLanguage();
    return *s.language;
}

void SystemInfo::systemLanguage(SystemLanguage language) {
    S().language = language;
}

int SystemInfo::ParseMemTotalMegabytes(std::string_view meminfo) {
    constexpr std::string_view key = "MemTotal:";
    std::size_t at = meminfo.find(key);
    // Accepts the key only at the start of the text or of a line, so a longer name ending in it is
    // skipped.
    while (at != std::string_view::npos && at != 0 && meminfo[at - 1] != '\n')
        at = meminfo.find(key, at + 1);
    if (at == std::string_view::npos) return 0;
    std::size_t p = at + key.size();
    while (p < meminfo.size() && (meminfo[p] == ' ' || meminfo[p] == '\t')) ++p;
    long long kb = 0;
    // from_chars does not skip blanks itself, hence the loop above. It stops after the digits, so
    // a trailing unit is ignored.
    auto [end, ec] = std::from_chars(meminfo.data() + p, meminfo.data() + meminfo.size(), kb);
    // A missing number, one too large for long long and a negative one all yield 0.
    if (ec != std::errc() || kb < 0) return 0;
    // Rounds down: 16384000 kB gives 16000, and anything below 1024 kB gives 0.
    long long mb = kb / 1024;
    // Limited to the largest 32-bit int so the cast cannot overflow.
    return mb > 0x7fffffff ? 0x7fffffff : static_cast<int>(mb);
}

void SystemInfo::Reset() {
    S() = State{};
}
[[maybe_unused]] const bool kSystemInfoStateRegistered =
    platform::ClassState::Register("SystemInfo", &SystemInfo::Reset);

}  // namespace platform
