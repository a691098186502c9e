/*
 * Turns profile details into a JSON log line, with the birthday brought to one form whatever order
 * the network writes it in. FB and VK split their text into integers and hand year, month and day
 * to StoreBirthday, which checks the date and derives the age. SetNativeSDK then logs whatever has
 * been stored, so the setters must run before it.
 */
#include "sdk/events/policy/RovaSocialAPI.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/base/DateTime.h"
#include "sdk/core/RovaJSON.h"
#include "sdk/events/EventsLogger.h"
#include "sdk/events/bridges/NativeBridge.h"

namespace RovaEvents {

namespace {

// The non-empty parts of text between separators, each read as an integer; none when a part
// is not one.
std::optional<std::vector<int>> IntegerParts(const std::string& text, char separator) {
    std::vector<int> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        // Empty parts are skipped, not read as zero: "/10/02/" split at '/' gives 10 and 2.
        if (end > start) {
            int value = 0;
            const char* first = text.data() + start;
            const char* last = text.data() + end;
            // from_chars does not accept a leading plus, so it is stepped over first.
            if (*first == '+') ++first;
            const auto [ptr, ec] = std::from_chars(first, last, value);
            // One bad part rejects the whole text: a lone "+", a number too large for int, or
            // trailing characters as in "12a".
            if (first == last || ec != std::errc() || ptr != last) return std::nullopt;
            parts.push_back(value);
        }
        start = end + 1;
    }
    return parts;
}

std::string Padded(int value, int width) {
    char buffer[16];
    // Pads with leading zeros, 2 at width 2 becoming "02"; a longer number is not cut to the
    // width.
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

}  // namespace

RovaSocialAPI& RovaSocialAPI::SetGender(const char* value) {
    gender = value ? value : "";
    return *this;
}

RovaSocialAPI& RovaSocialAPI::SetMaritalStatus(const char* value) {
    maritalStatus = value ? value : "";
    return *this;
}

void RovaSocialAPI::ClearBirthday() {
    birthday.clear();
    age.clear();
}

void RovaSocialAPI::StoreBirthday(int year, int month, int day, bool withYear) {
    // Cleared first so that no earlier birthday or age survives a failed attempt. Without a year,
    // 02/29 is stored as "0000:02:29" and age stays empty.
    ClearBirthday();
    try {
        // Without a year the day is checked against a leap year, so 02/29 stays possible.
        const platform::DateTime date(withYear ? year : 2000, month, day);
        birthday = (withYear ? Padded(year, 4) : std::string("0000")) + ":" + Padded(month, 2) +
                   ":" + Padded(day, 2);
        if (withYear) {
            const double days = (platform::DateTime::Now() - date).TotalDays();
            // Age is rounded down from average years of 365.25 days: 3,700 days / 365.25 is about
            // 10.13, stored as "10".
            age = std::to_string(static_cast<long long>(std::floor(days / 365.25)));
        }
    } catch (const std::exception&) {
        ClearBirthday();
    }
}

FB& FB::SetBirthday(const std::string& text) {
    const auto parts = IntegerParts(text, '/');
    // Parts are month, day, year, so "10/02/2000" is stored as "2000:10:02"; parts after the third
    // are ignored.
    if (parts && parts->size() >= 3)
        StoreBirthday((*parts)[2], (*parts)[0], (*parts)[1], true);
    else if (parts && parts->size() == 2)
        StoreBirthday(0, (*parts)[0], (*parts)[1], false);
    else
        ClearBirthday();
    return *this;
}

VK& VK::SetBirthday(const std::string& text) {
    const auto parts = IntegerParts(text, '.');
    // Parts are day, month, year. Unlike FB, two parts are not enough and clear the birthday.
    if (parts && parts->size() >= 3)
        StoreBirthday((*parts)[2], (*parts)[1], (*parts)[0], true);
    else
        ClearBirthday();
    return *this;
}

void RovaSocialAPI::ConfigureFinished() {
    SetNativeSDK();
}

void RovaSocialAPI::SetNativeSDK() {
    // All four fields are written, unset ones as empty texts.
    const RovaUtils::JsonValue::Table profile{{"gender", gender},
                                              {"birthday", birthday},
                                              {"marital_status", maritalStatus},
                                              {"age", age}};
    Logger().Log("json social: " + RovaUtils::RovaJSON::JsonEncode(profile).value_or("{}"));
    // Debug mode stays on after this call; nothing in this class turns it off again.
    NativeBridge::SetDebugMode(true);
}

}  // namespace RovaEvents
