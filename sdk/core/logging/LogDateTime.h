#pragma once
// Date-times of the log: the local clock and the platform's default text form of a date-time
// ("MM/dd/yyyy HH:mm:ss", always 19 characters), written and read back.
#include <optional>
#include <string>

namespace RovaLogging {

struct LogDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // The current local date-time.
    static LogDateTime Now();
    // Reads "MM/dd/yyyy HH:mm:ss", or "yyyy-MM-dd HH:mm:ss" (also with a "T" between date and
    // time); none for any other text or an impossible date or time.
    static std::optional<LogDateTime> Parse(const std::string& text);
    // The default text form, "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;

    bool operator==(const LogDateTime&) const = default;
};

}  // namespace RovaLogging
