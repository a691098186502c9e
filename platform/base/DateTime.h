#pragma once
// A calendar date and time of day (proleptic Gregorian, years 1–9999, 100-ns ticks) with the
// invariant-culture text forms the game and framework read and write.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/TimeSpan.h"

namespace platform {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
  public:
    // 0001-01-01 00:00:00, the earliest representable moment.
    constexpr DateTime() = default;
    // Throws std::out_of_range when a part is outside its calendar range.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range outside 0001-01-01 … 9999-12-31 23:59:59.9999999.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();
    // The current moment from the system clock, in UTC or in the local time zone.
    static DateTime UtcNow();
    static DateTime Now();

    // Parses the round-trip / ISO 8601 form ("2026-12-23T05:56:46.123-05:00", a trailing "Z",
    // or no zone) and the invariant general forms "MM/dd/yyyy HH:mm:ss" and "MM/dd/yyyy".
    // With a zone the result is converted to UTC; without one it stays Unspecified.
    static std::optional<DateTime> TryParse(std::string_view text);
    // Like TryParse, but throws std::invalid_argument with the offending text.
    static DateTime Parse(std::string_view text);
    // Parses exactly the custom format (specifiers yyyy, MM, M, dd, d, HH, H, mm, ss, fff and
    // literal characters); nothing else may remain.
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    // The same moment in UTC, reading Unspecified as local time.
    DateTime ToUniversalTime() const;

    // The invariant default form "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // A custom format with the specifiers listed at TryParseExact.
    std::string ToString(std::string_view format) const;
    // The round-trip form "yyyy-MM-ddTHH:mm:ss.fffffff" plus "Z" for UTC.
    std::string ToIsoString() const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
    // Moments compare by ticks alone, whatever their kind.
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

  private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace platform
