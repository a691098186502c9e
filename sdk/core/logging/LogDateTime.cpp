/*
 * Turns the local clock into date-time fields, writes them as fixed-width text and reads such text
 * back. Parse chooses between two layouts by their separators, cuts out the numbers with Digits
 * and leaves the rejection of bad digits to the range checks at its end.
 */
#include "sdk/core/logging/LogDateTime.h"

#include <cstdio>
#include <ctime>

namespace RovaLogging {

namespace {

// Reads `count` digits at `at`; -1 when any of them is not a digit.
int Digits(const std::string& text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return -1;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool IsLeap(int year) {
    // By this rule 2000 is a leap year and 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

}  // namespace

LogDateTime LogDateTime::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::optional<LogDateTime> LogDateTime::Parse(const std::string& text) {
    // With the length fixed, the character positions used below all exist.
    if (text.size() != 19) return std::nullopt;
    LogDateTime t;
    if (text[2] == '/' && text[5] == '/' && text[10] == ' ') {
        t.month = Digits(text, 0, 2);
        t.day = Digits(text, 3, 2);
        t.year = Digits(text, 6, 4);
    } else if (text[4] == '-' && text[7] == '-' && (text[10] == ' ' || text[10] == 'T')) {
        t.year = Digits(text, 0, 4);
        t.month = Digits(text, 5, 2);
        t.day = Digits(text, 8, 2);
    } else {
        return std::nullopt;
    }
    if (text[13] != ':' || text[16] != ':') return std::nullopt;
    t.hour = Digits(text, 11, 2);
    t.minute = Digits(text, 14, 2);
    t.second = Digits(text, 17, 2);
    // A -1 from Digits fails here as well. The month is tested before DaysIn uses it as an index,
    // so the order matters. 02/29/2023 is refused because DaysIn gives 28.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysIn(t.year, t.month))
        return std::nullopt;
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    return t;
}

std::string LogDateTime::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour,
                  minute, second);
    return text;
}

}  // namespace RovaLogging
